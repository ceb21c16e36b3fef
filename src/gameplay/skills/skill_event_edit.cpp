/*
 * Loads, records, saves and plays the timeline of a skill. `ReadEvtFromFile` fills `evtInfos` from
 * the shared cache or through the routine `Load`; `LocalStep` then picks what is due and hands it
 * to `Fire`, which moves or freezes the character or publishes on the bus. `m_isTriggers` holds
 * indexes into `evtInfos`, so replacing the list must go with a reset of the marks. The recording
 * methods append to the same list at the time posed last.
 */
#include "gameplay/skills/skill_event_edit.h"

#include <istream>
#include <iterator>
#include <ostream>

#include <fmt/core.h>

#include "engine/content/package_reader.h"
#include "engine/content/url_request.h"
#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider.h"
#include "framework/core/log.h"
#include "framework/core/ry_timer.h"
#include "framework/data/path_helper.h"
#include "gameplay/skills/role_edit_event_manager.h"

using namespace engine;

namespace {

constexpr const char* kMarkerName = "SphereCollider";
constexpr float kMarkerScale = 0.2f;

/// Empty for a skill without a file.
std::string FindFile(int id) {
    const std::string name = fmt::format("ExternalRes/Config/Evt/{}.ry", id);
    const std::string path = PathHelper::FullPathForFileName(name).FullPath;
    // A path equal to the name that was asked for is taken to mean that no file was found.
    return path == name ? "" : path;
}

std::string UrlOf(const std::string& path) {
    return path.find(UrlRequest::kFileScheme) != std::string::npos ? path : UrlRequest::kFileScheme + path;
}

void AppendActiveBelow(const Transform& parent, std::vector<Transform*>& found) {
    for (Transform* child : parent.Children()) {
        // An inactive object hides its whole subtree, even children that are active themselves.
        // Parents are listed before their children.
        if (!child->Owner().ActiveSelf()) continue;
        found.push_back(child);
        AppendActiveBelow(*child, found);
    }
}

std::vector<Transform*> ActiveBelow(const Transform& root) {
    // The list is complete before a caller sees it, so `ClearOtherSpheres` can destroy objects
    // without disturbing the walk.
    std::vector<Transform*> found;
    AppendActiveBelow(root, found);
    return found;
}

}  // namespace

void SkillEventEdit::Describe(TypeBuilder<SkillEventEdit>& type) {
    type.Base<BaseEdit>()
        .Field("evtInfos", &SkillEventEdit::evtInfos)
        .Field("editEvt", &SkillEventEdit::editEvt)
        .Field("evtRoot", &SkillEventEdit::evtRoot)
        .Field("disableTrans", &SkillEventEdit::disableTrans)
        .Field("disableFX", &SkillEventEdit::disableFX)
        .Field("disableStopFrame", &SkillEventEdit::disableStopFrame)
        .Field("disableShakeScreen", &SkillEventEdit::disableShakeScreen)
        .Field("isTriggers", &SkillEventEdit::m_isTriggers);
}

void SkillEventEdit::WhenAwake() {
    BaseEdit::WhenAwake();
    // A root that is already set is kept, and debug drawing is then left as it was.
    if (evtRoot) return;
    调试模式 = true;
    evtRoot =
        SceneObject::Create("FXRoot", Target() ? &Target()->GetTransform() : &GetTransform()).GetTransform();
}

void SkillEventEdit::WhenDestroyed() {
    // The root may hang below the target's object rather than this one, so it would not reliably
    // go along with this component's object. A root that was set from outside is destroyed too.
    if (evtRoot) Destroy(evtRoot->Owner());
}

void SkillEventEdit::LocalStep(float time) {
    for (size_t i = 0; i < evtInfos.size(); ++i) {
        // The list need not be sorted, since recording appends in any order. With events at 0.5
        // and 0.2, a step to 0.3 fires only the second, and a later step to 0.6 fires the first.
        if (evtInfos[i].time > time || HasFired(i)) continue;
        // The mark is set before firing, so that a nested step cannot fire the event again. The
        // event is passed as a copy, because a listener may replace the list that holds it.
        m_isTriggers.push_back(static_cast<int>(i));
        // A listener may begin another skill. That replaces the list, and `time` is no longer its time.
        Fire(EvtInfo(evtInfos[i]));
        // The mark just set can be missing only if the marks were reset during `Fire`.
        if (!HasFired(i)) return;
    }
}

bool SkillEventEdit::HasFired(size_t index) const {
    return std::ranges::find(m_isTriggers, static_cast<int>(index)) != m_isTriggers.end();
}

void SkillEventEdit::Fire(const EvtInfo& event) {
    const auto publish = [&](RoleEditEvtEnum id) {
        RoleEditEventManager::DispatchEvt(id, Value::Of(RoleEditInfo{event, evtRoot, GetTransform()}));
    };
    switch (event.evtType) {
        case EnumEvtType::kTrans:
            if (!disableTrans) Move(event);
            break;
        case EnumEvtType::kFX:
            // An effect without a key is dropped silently.
            if (!disableFX && !event.fxIndex.empty()) publish(RoleEditEvtEnum::kSpawnFX);
            break;
        case EnumEvtType::kStopFrame:
            if (disableStopFrame) break;
            // In playback mode the freeze is left to the listeners; in edit mode the component
            // stops the animation itself.
            if (DisableEdit()) {
                publish(RoleEditEvtEnum::kStopFrame);
            } else {
                Freeze(event.transTime);
            }
            break;
        case EnumEvtType::kShakeScreen:
            if (!disableShakeScreen) publish(RoleEditEvtEnum::kShakeScreen);
            break;
        case EnumEvtType::kAtkEvt:
            // None of the disable switches covers the attack moment.
            RoleEditEventManager::DispatchEvt(RoleEditEvtEnum::kAtkTime, Ref(GetTransform()));
            break;
    }
}

void SkillEventEdit::Move(const EvtInfo& event) {
    const Ref<Transform> self = GetTransform();
    // The offset is in the character's own axes and is turned into world space once, when the
    // event fires: (0, 0, 2) moves it 2 units along its own Z axis, however it is turned. The
    // callbacks hold the transform and not this component.
    Tweens::MoveBy(*self, self->Rotation() * event.pos, event.transTime)
        .OnStart([self] { RoleEditEventManager::DispatchEvt(RoleEditEvtEnum::kStartTrans, self); })
        .OnComplete([self] { RoleEditEventManager::DispatchEvt(RoleEditEvtEnum::kEndTrans, self); });
}

void SkillEventEdit::Freeze(float seconds) {
    // With no animation on track 0 there is nothing to stop, and no timer is started.
    if (!Target() || !Target()->Current(0)) return;
    Target()->Current(0)->timeScale = 0;
    Zol::RyTimer::In(seconds, Zol::RyTimer::Callback(this, &SkillEventEdit::Thaw));
}

void SkillEventEdit::Thaw() {
    // The target and its entry are looked up again, as either may have changed since `Freeze`. The
    // speed becomes 1, whatever it was before.
    if (Target() && Target()->Current(0)) Target()->Current(0)->timeScale = 1;
}

void SkillEventEdit::ReadEvtFromFile(int id, LoadCallback callback) {
    // Clearing comes first, so that an older load cannot overwrite the new timeline later, and the
    // early exits leave an empty one.
    ClearTimeline();
    if (s_noEvts.contains(id)) return;
    if (const auto cached = s_evtsDic.find(id); cached != s_evtsDic.end()) {
        evtInfos = cached->second;
        if (callback) callback(evtInfos);
    } else if (const std::string path = FindFile(id); !path.empty()) {
        m_load = StartRoutine(*this, Load(id, UrlOf(path), std::move(callback)));
    } else {
        // Remembered for all components, so that the file is not searched for again.
        s_noEvts.insert(id);
    }
}

Routine SkillEventEdit::Load(int id, std::string url, LoadCallback callback) {
    // `url` and `callback` are taken by value because the routine outlives the call that starts
    // it; references could dangle after the first wait.
    UrlRequest request(url);
    while (!request.IsDone()) co_await Wait::NextFrame();
    const UrlRequest::Response response = request.Take();
    if (!response.error.empty()) {
        // The failure is not cached, neither as a timeline nor as a missing file, so the next
        // request tries again.
        Log::Error(response.error);
        co_return;
    }
    Log::QO(fmt::format("{}====>>>{}", url, AsText(response.bytes)));
    SetTimeline(EvtInfosStruct::Parse(AsText(response.bytes), url).evtInfos);
    // The cache gets its own copy before the callback runs, so later edits of `evtInfos` do not
    // reach it. If another component has cached this skill meanwhile, that entry stays.
    s_evtsDic.try_emplace(id, evtInfos);
    if (callback) callback(evtInfos);
}

void SkillEventEdit::ClearTimeline() {
    m_load.Stop();
    SetTimeline({});
}

void SkillEventEdit::SetTimeline(Timeline timeline) {
    evtInfos = std::move(timeline);
    ResetTrigger();
}

void SkillEventEdit::IELoadFile(int id) {
    const std::string path = FindFile(id);
    if (!path.empty()) SetTimeline(EvtInfosStruct::Parse(AsText(ReadContentFile(path)), path).evtInfos);
}

void SkillEventEdit::DeserializeEvtFile(std::istream& stream) {
    // Parsing finishes before `SetTimeline` is entered, so an exception leaves the old list and
    // its marks alone.
    SetTimeline(EvtInfosStruct::Parse(std::string(std::istreambuf_iterator<char>(stream), {})).evtInfos);
}

void SkillEventEdit::SerializeEvt(std::ostream& stream) const {
    // Flushing first brings write errors that a buffer would still hide into the stream's state.
    if (!(stream << EvtInfosStruct{evtInfos}.ToText() << std::flush))
        throw IoError("The skill's events could not be written");
}

EvtInfo& SkillEventEdit::Record(EnumEvtType type) {
    // The reference holds only until the next append, which may move the list's storage.
    return evtInfos.emplace_back(EvtInfo{.evtType = type, .time = _curTime, .skillId = 序列化id});
}

void SkillEventEdit::RecordEvt(EnumEvtType type, const std::string& /*fxIndex*/, float time) {
    if (type == EnumEvtType::kStopFrame || type == EnumEvtType::kAtkEvt) Record(type).transTime = time;
    if (type != EnumEvtType::kTrans) return;
    const Transform& character = Target()->GetTransform();
    EvtInfo& move = Record(type);
    move.pos = character.Position();
    move.rotate = character.EulerAngles();
    move.scale = character.LocalScale();
    move.transTime = time;
}

void SkillEventEdit::RecordFXData(EnumFXPosType type, const std::string& index) {
    for (const Transform* marker : ActiveBelow(*evtRoot)) {
        // Other objects may live below the root; a marker is known by its name alone, so renaming
        // one takes it out of the recording.
        if (marker->Owner().Name() != kMarkerName) continue;
        EvtInfo& effect = Record(EnumEvtType::kFX);
        effect.posType = type;
        effect.pos = marker->LocalPosition();
        effect.rotate = marker->LocalEulerAngles();
        effect.scale = marker->LocalScale();
        effect.fxIndex = index;
    }
}

void SkillEventEdit::RecordShakeScreenData(EnumShakeLevel lv) {
    Record(EnumEvtType::kShakeScreen).shakeLv = lv;
}

SceneObject& SkillEventEdit::AddSphereCollider() {
    SceneObject& marker = SceneObject::Create(kMarkerName, &*evtRoot);
    marker.GetTransform().SetLocalScale(Vec3(kMarkerScale));
    // A trigger reports overlaps without pushing bodies around, so a marker does not disturb the
    // scene.
    marker.AddComponent<SphereCollider>().SetIsTrigger(true);
    return marker;
}

void SkillEventEdit::ClearOtherSpheres() {
    for (const Transform* below : ActiveBelow(*evtRoot)) Destroy(below->Owner());
}

void SkillEventEdit::ParseRealTimeToNormal(float realTime) {
    // Half a second of a two-second animation gives 0.25. A duration of 0, as before the first
    // pose, gives 0 instead of a division by zero.
    动画进度 = curAniDuration != 0 ? realTime / curAniDuration : 0;
}
