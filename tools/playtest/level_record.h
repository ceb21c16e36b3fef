#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/value.h"

namespace playtest {

/// Watches the levels of a run: prints how they stand at each wave and at the end, and folds their state in
/// every frame into one hash.
class LevelRecord : public engine::Object {
public:
    LevelRecord();

    void AddFrame();

    uint64_t Hash() const { return m_hash; }
    int ResultCount() const { return m_resultCount; }
    /// "won" or "lost", or "running" while the latest level has no result.
    std::string_view LastResult() const { return m_lastResult; }

private:
    static constexpr std::string_view kRunning = "running";

    void OnLevelStart(const engine::Value& none);
    void OnResult(const engine::Value& result);
    void OnCountdown(const engine::Value& share);
    void PrintState(std::string_view occasion) const;
    template <class T>
    void Mix(const T& value);

    uint64_t m_hash = 0xcbf29ce484222325;
    int m_resultCount = 0;
    std::string_view m_lastResult = kRunning;
    float m_startTime = 0;
};

}  // namespace playtest
