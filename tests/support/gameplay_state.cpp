// The gameplay's process-wide state, which no test is to leave changed.

#include "gameplay/skills/role_edit_event_manager.h"
#include "gameplay/skills/skill_event_edit.h"
#include "support/bus_state.h"

namespace {

const bool kBusIsKept = support::KeepListenersOf<RoleEditEventManager>();

/// What the timelines of one test's skill files were is no matter to the next.
struct Timelines : SkillEventEdit {
    static bool Keep() { return support::KeepValuesOf(s_evtsDic, s_noEvts); }
};

const bool kTimelinesAreKept = Timelines::Keep();

}  // namespace
