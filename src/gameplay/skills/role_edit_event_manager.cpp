/*
 * Translates the members of the skill event enumeration into the string ids of the bus, so that
 * adding, removing and dispatching agree on one name for each event.
 */
#include "gameplay/skills/role_edit_event_manager.h"

#include <array>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"

namespace {

// The order must follow the enumeration, whose numbers index this array: `kAtkTime` is 7 and finds
// the eighth name.
constexpr std::array kNames{"kNone",     "kSpawnFX",     "kDestroyFX", "kStartTrans",
                            "kEndTrans", "kShakeScreen", "kStopFrame", "kAtkTime"};

std::string_view NameOf(RoleEditEvtEnum evtId) {
    // A negative number wraps to a huge index, so one comparison catches both ends.
    const auto index = static_cast<size_t>(evtId);
    if (index >= kNames.size()) throw engine::ArgumentError("There is no such skill event");
    return kNames[index];
}

}  // namespace

void Describe(engine::EnumBuilder<RoleEditEvtEnum>& type) {
    for (size_t i = 0; i < kNames.size(); ++i) type.Member(kNames[i], static_cast<RoleEditEvtEnum>(i));
}

bool RoleEditEventManager::AddEvtListener(RoleEditEvtEnum evtId, const Zol::ObjEvtCallback& callback) {
    return AddEventCallback(NameOf(evtId), callback);
}

bool RoleEditEventManager::RemoveEvtListener(RoleEditEvtEnum evtId, const Zol::ObjEvtCallback& callback) {
    return RemoveEvent(NameOf(evtId), callback);
}

bool RoleEditEventManager::DispatchEvt(RoleEditEvtEnum evtId, const engine::Value& args) {
    return TriggerEvent(NameOf(evtId), args);
}
