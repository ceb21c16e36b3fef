#include "playtest/level_record.h"

#include <span>

#include <fmt/core.h>

#include "framework/core/event_buses.h"
#include "gameplay/buildings/building.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/placement.h"

using namespace engine;
using Zol::CrossCtxEvtManager;

namespace playtest {

LevelRecord::LevelRecord() {
    CrossCtxEvtManager::AddEvtListener(CrossConst::LEVEL_START, {this, &LevelRecord::OnLevelStart});
    CrossCtxEvtManager::AddEvtListener(CrossConst::LEVEL_RESULT, {this, &LevelRecord::OnResult});
}

void LevelRecord::OnLevelStart(const Value& /*none*/) {
    m_lastResult = kRunning;
    m_startTime = Time::Now();
}

void LevelRecord::OnResult(const Value& result) {
    ++m_resultCount;
    m_lastResult = result.As<int>() == LevelMgr::kWon ? "won" : "lost";
    const LevelMgr& level = *LevelMgr::Instance();
    fmt::print("round {}: {} after {:.0f} s with {:.0f} HP, {} friends, {} buildings and {} enemies\n",
               m_resultCount, m_lastResult, Time::Now() - m_startTime,
               level.Player() ? level.Player()->Attributes().curHP : 0, level.TotalFriends(),
               level.Buildings().size(), level.TotalMonsters());
}

/// FNV-1a over the value's bytes.
template <class T>
void LevelRecord::Mix(const T& value) {
    for (const std::byte byte : std::as_bytes(std::span(&value, 1))) {
        m_hash = (m_hash ^ std::to_integer<uint64_t>(byte)) * 0x100000001b3;
    }
}

void LevelRecord::AddFrame() {
    const Ref<LevelMgr> level = LevelMgr::Instance();
    if (!level) return;
    for (const Ref<AICharacter>& character : level->Characters()) {
        Mix(PositionOf(*character));
        Mix(character->GetTransform().Rotation());
        Mix(character->State());
        Mix(character->Attributes().curHP);
        Mix(character->Attributes().coin);
    }
    for (const Ref<Building>& building : level->Buildings()) Mix(building->CurHP());
    Mix(level->Crocks().size());
}

}  // namespace playtest
