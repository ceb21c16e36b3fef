/*
 * Prints a line on the level's state at certain events, and folds the state of each frame into one
 * hash. The events set the start time and the last result that the lines use, while `AddFrame`
 * works apart from them. Equal values in equal order give equal hashes.
 */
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
    // The listeners hold `this`, so the record has to stay at its address while they are
    // registered.
    CrossCtxEvtManager::AddEvtListener(CrossConst::LEVEL_START, {this, &LevelRecord::OnLevelStart});
    CrossCtxEvtManager::AddEvtListener(CrossConst::REFRESH_WAVE_CD, {this, &LevelRecord::OnCountdown});
    CrossCtxEvtManager::AddEvtListener(CrossConst::LEVEL_RESULT, {this, &LevelRecord::OnResult});
}

void LevelRecord::OnLevelStart(const Value& /*none*/) {
    m_lastResult = kRunning;
    m_startTime = Time::Now();
}

void LevelRecord::OnResult(const Value& result) {
    ++m_resultCount;
    m_lastResult = result.As<int>() == LevelMgr::kWon ? "won" : "lost";
    PrintState(m_lastResult);
}

void LevelRecord::OnCountdown(const Value& share) {
    // Shares from 0 upwards print nothing.
    if (share.As<float>() < 0) PrintState("wave");
}

void LevelRecord::PrintState(std::string_view occasion) const {
    const LevelMgr& level = *LevelMgr::Instance();
    // Without a player there is nothing to print, though a result has been counted by then.
    if (!level.Player()) return;
    const CharacterAttributes& player = level.Player()->Attributes();
    fmt::print("{:4} at {:3.0f} s: hp={:.0f} coins={} friends={} buildings={} enemies={}\n", occasion,
               Time::Now() - m_startTime, player.curHP, player.coin, level.TotalFriends(),
               level.Buildings().size(), level.TotalMonsters());
}

/// FNV-1a over the value's bytes.
template <class T>
void LevelRecord::Mix(const T& value) {
    // Takes the raw bytes, so a type with padding would bring stray values into the hash.
    for (const std::byte byte : std::as_bytes(std::span(&value, 1))) {
        m_hash = (m_hash ^ std::to_integer<uint64_t>(byte)) * 0x100000001b3;
    }
}

void LevelRecord::AddFrame() {
    const Ref<LevelMgr> level = LevelMgr::Instance();
    // Frames without a level leave the hash as it is.
    if (!level) return;
    // The order of the characters counts as well as their values.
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
