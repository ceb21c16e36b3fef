/*
 * Lets scripts play skeletal animations, listen for their completion and react to skill events.
 * BindSkeletons covers the animation component and its track entries. BindSkillEvents covers the
 * event manager, the record describing an event, and the animator wrapper.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "engine/motion/skeleton_animation.h"
#include "gameplay/skills/animator_wrapper.h"
#include "gameplay/skills/role_edit_event_manager.h"

using namespace engine;

namespace {

void BindSkeletons(ScriptApi& api) {
    using Listener = Delegate<void(TrackEntry&)>;
    api.Callback<void(TrackEntry*)>("TrackEntryAction");
    // Lambdas serve as members here by taking the instance as their first parameter. `completed`
    // is not exposed itself, so scripts add and remove listeners through the two methods.
    api.Class<TrackEntry>("TrackEntry")
        .Property("animationName", [](TrackEntry& self) { return self.Animation().name; })
        .Property("loop", &TrackEntry::Loop)
        .Property("trackTime", &TrackEntry::TrackTime)
        .Field("timeScale", &TrackEntry::timeScale)
        .Method("AddCompleted(listener)",
                [](TrackEntry& self, const Listener& listener) { self.completed.Add(listener); })
        .Method("RemoveCompleted(listener)",
                [](TrackEntry& self, const Listener& listener) { self.completed.Remove(listener); });
    // Tracks are addressed by the `track` argument, both when setting an animation and when asking
    // for the current entry.
    BindComponent<SkeletonAnimation>(api, "SkeletonAnimation")
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Method("SetAnimation(track, animation, loop)", &SkeletonAnimation::SetAnimation)
        .Method("Current(track)", &SkeletonAnimation::Current)
        .Method("ClearTracks", &SkeletonAnimation::ClearTracks)
        .Method("SetToSetupPose", &SkeletonAnimation::SetToSetupPose);
}

void BindSkillEvents(ScriptApi& api) {
    api.Enum<RoleEditEvtEnum>("RoleEditEvtEnum", TypeOf<RoleEditEvtEnum>());
    api.Namespace("RoleEditEventManager")
        .Function("AddEvtListener(id, listener)", &RoleEditEventManager::AddEvtListener)
        .Function("RemoveEvtListener(id, listener)", &RoleEditEventManager::RemoveEvtListener);
    // The record is flattened for scripts: `pos` reads what C++ reaches as `self.info.pos`. Every
    // entry is a lone getter, so scripts cannot write to the record. `posType` and `shakeLv` go
    // out as plain integers, so a script compares them with numbers. In the `self` entry, the
    // outer `self` is the lambda's parameter and the inner one is a member of the record.
    api.ValueClass<RoleEditInfo>("RoleEditInfo")
        .Property("parent", [](const RoleEditInfo& self) { return self.parent; })
        .Property("self", [](const RoleEditInfo& self) { return self.self; })
        .Property("posType", [](const RoleEditInfo& self) { return static_cast<int>(self.info.posType); })
        .Property("pos", [](const RoleEditInfo& self) { return self.info.pos; })
        .Property("rotate", [](const RoleEditInfo& self) { return self.info.rotate; })
        .Property("scale", [](const RoleEditInfo& self) { return self.info.scale; })
        .Property("fxIndex", [](const RoleEditInfo& self) { return self.info.fxIndex; })
        .Property("transTime", [](const RoleEditInfo& self) { return self.info.transTime; })
        .Property("skillId", [](const RoleEditInfo& self) { return self.info.skillId; })
        .Property("shakeLv", [](const RoleEditInfo& self) { return static_cast<int>(self.info.shakeLv); });
    BindComponent<AnimatorWrapper>(api, "AnimatorWrapper")
        .Method("PlayAni(aniName, isLoop)", &AnimatorWrapper::PlayAni)
        .Method("Pause", &AnimatorWrapper::Pause)
        .Method("Resume", &AnimatorWrapper::Resume)
        .Method("BindAniToEvt(aniName, id)", &AnimatorWrapper::BindAniToEvt)
        .Method("IsPlaying", &AnimatorWrapper::IsPlaying);
}

}  // namespace

void BindSkills(ScriptApi& api) {
    BindSkeletons(api);
    BindSkillEvents(api);
}
