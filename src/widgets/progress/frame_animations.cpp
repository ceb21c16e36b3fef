#include "widgets/progress/frame_animations.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "widgets/common/lists.h"

using namespace engine;

void RyFrameImg::Describe(TypeBuilder<RyFrameImg>& type) {
    type.Base<Component>()
        .Field("fps", &RyFrameImg::fps)
        .Field("playOnAwake", &RyFrameImg::playOnAwake)
        .Field("sprites", &RyFrameImg::sprites)
        .Field("img", &RyFrameImg::img)
        .Field("playOnce", &RyFrameImg::playOnce)
        .Method("SetUp", &RyFrameImg::SetUp)
        .Method("Play", &RyFrameImg::Play)
        .Method("Pause", &RyFrameImg::Pause)
        .Method("Stop", &RyFrameImg::Stop);
}

void RyFrameImg::WhenStarted() {
    if (const Ref<Image> own = GetComponent<Image>()) img = own;
    if (!playOnAwake) return;
    SetUp();
    Play();
}

void RyFrameImg::EveryFrame() {
    if (m_isPlaying) DrawAnimation();
}

void RyFrameImg::Stop() {
    m_isPlaying = false;
    m_curIndex = 0;
    ShowSprite();
}

void RyFrameImg::DrawAnimation() {
    ShowSprite();
    if (m_curIndex >= m_frameLength || fps <= 0) return;
    m_curTime += Time::Delta();
    if (m_curTime < 1 / fps) return;
    m_curTime = 0;
    m_curIndex = (m_curIndex + 1) % m_frameLength;
    if (m_curIndex == 0 && playOnce) Stop();
}

void RyFrameImg::ShowSprite() {
    if (!img) img = GetComponent<Image>();
    if (const Shared<Sprite> sprite = ItemAt(sprites, m_curIndex)) img->SetSprite(sprite);
}

void RyObjLoopShow::Describe(TypeBuilder<RyObjLoopShow>& type) {
    type.Base<Component>()
        .Field("objTab", &RyObjLoopShow::objTab)
        .Field("loopTimes", &RyObjLoopShow::loopTimes)
        .Field("isStart", &RyObjLoopShow::isStart)
        .Method("StartPlayImg", &RyObjLoopShow::StartPlayImg)
        .Method("StopPlayImg", &RyObjLoopShow::StopPlayImg);
}

void RyObjLoopShow::StartPlayImg() {
    isStart = true;
    m_index = 0;
    SetObjShow(m_index);
}

void RyObjLoopShow::StopPlayImg() {
    isStart = false;
    SetObjShow(Count());
}

void RyObjLoopShow::SetObjShow(int index) {
    for (int i = 0; i < Count(); ++i) {
        if (const Ref<SceneObject> object = ItemAt(objTab, i)) object->SetActive(i <= index);
    }
}

void RyObjLoopShow::EveryFrame() {
    if (!isStart || loopTimes <= 0 || ++m_frames % loopTimes != 0) return;
    if (++m_index >= Count()) m_index = 0;
    SetObjShow(m_index);
}
