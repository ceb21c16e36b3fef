#pragma once

#include "engine/scene/transform.h"
#include "framework/core/base_evt_manager.h"
#include "gameplay/skills/evt_info.h"

/// `kSpawnFX`, `kShakeScreen` and `kStopFrame` come with a `RoleEditInfo`, the others with the transform of
/// the character. `kDestroyFX` is never published.
enum class RoleEditEvtEnum {
    kNone,
    kSpawnFX,
    kDestroyFX,
    kStartTrans,
    kEndTrans,
    kShakeScreen,
    kStopFrame,
    kAtkTime
};
void Describe(engine::EnumBuilder<RoleEditEvtEnum>& type);

struct RoleEditInfo {
    EvtInfo info;
    engine::Ref<engine::Transform> parent;  ///< The effect root.
    engine::Ref<engine::Transform> self;    ///< The character.
};

// For listeners that pass an event on.
struct EvtCrossserArg2 {
    EvtInfo evtInfo;
    engine::Ref<engine::Transform> trans;
};
struct EvtCrossserArg3 {
    EvtInfo evtInfo;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> self;
};

/// The bus of skill events. Its ids are the names of the enumeration's members.
class RoleEditEventManager : public Zol::BaseEvtManager<RoleEditEventManager> {
public:
    static bool AddEvtListener(RoleEditEvtEnum evtId, const Zol::ObjEvtCallback& callback);
    static bool RemoveEvtListener(RoleEditEvtEnum evtId, const Zol::ObjEvtCallback& callback);
    static bool DispatchEvt(RoleEditEvtEnum evtId, const engine::Value& args);
};
