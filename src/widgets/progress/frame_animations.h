#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Plays a sequence of sprites on an image.
class RyFrameImg final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyFrameImg>& type);

    /// Counts the sprites. Until then `Play` stays on the first; `playOnAwake` does both.
    void SetUp() { m_frameLength = static_cast<int>(sprites.size()); }
    void Play() { m_isPlaying = true; }
    void Pause() { m_isPlaying = false; }
    /// Goes back to the first sprite.
    void Stop();
    /// The step of one frame.
    void DrawAnimation();

    float fps = 15;
    bool playOnAwake = false;
    std::vector<engine::Shared<engine::Sprite>> sprites;
    engine::Ref<engine::Image> img;  ///< That of its own object, once it has started.
    bool playOnce = false;

private:
    void WhenStarted() override;
    void EveryFrame() override;
    void ShowSprite();

    float m_curTime = 0;
    int m_frameLength = 0;
    int m_curIndex = 0;
    bool m_isPlaying = false;
};

/// Reveals a row of objects one after another, over and over, like the dots after "Loading".
class RyObjLoopShow final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyObjLoopShow>& type);

    void StartPlayImg();
    /// Leaves all of them shown.
    void StopPlayImg();
    /// Shows the objects up to `index`, and hides the rest.
    void SetObjShow(int index);

    std::vector<engine::Ref<engine::SceneObject>> objTab;
    int loopTimes = 15;  ///< Frames a step.
    bool isStart = false;

private:
    void EveryFrame() override;
    int Count() const { return static_cast<int>(objTab.size()); }

    int m_index = 0;
    int64_t m_frames = 0;
};
