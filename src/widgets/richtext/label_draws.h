#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "widgets/richtext/draw_object.h"

namespace QEL {

/// The draw objects of one label, found by type and key in constant time. From one build of its meshes to
/// the next it keeps those it used, and hands each out again for the same type and key, so that a label
/// that is built again as it was keeps its objects and their order. Main thread only.
class LabelDraws {
public:
    LabelDraws() = default;
    LabelDraws(const LabelDraws&) = delete;
    LabelDraws& operator=(const LabelDraws&) = delete;

    /// The one in use for that type and key. Else the last build's for them, or else one of the last build's
    /// that this one has not used yet, given a fresh start as if it had been given back and lent out again;
    /// else one from the factory.
    Draw& Get(engine::SceneObject& parent, DrawType type, const DrawKey& key);
    /// What is in use waits to be used again by the build that follows.
    void BeginBuild();
    /// Gives the factory what the build did not use again.
    void EndBuild();
    /// Gives the factory all.
    void FreeAll();

    /// In the order of their first use; those destroyed meanwhile are null.
    std::span<const engine::Ref<Draw>> InUse() const { return m_inUse; }

private:
    struct Use {
        bool operator==(const Use&) const = default;

        DrawType type;
        DrawKey key;
    };

    struct UseHash {
        size_t operator()(const Use& use) const;
    };

    struct Slot {
        engine::Ref<Draw> draw;
        uint64_t build = 0;  ///< The last that used it.
    };

    using Slots = std::unordered_map<Use, Slot, UseHash>;

    /// One of the last build's of that type that the present build has not used yet, taken from its key:
    /// handing it out again costs less than making one and destroying the other. The oldest first, so that
    /// a log whose first lines fell off gives their objects to its new ones. Null when there is none.
    engine::Ref<Draw> TakeSpare(DrawType type);
    /// Gives back those of `uses` that the present build has not used, from the last to the first, so that
    /// the factory lends them out again in their order.
    void Free(std::vector<Slots::value_type*>& uses);

    Slots m_slots;
    uint64_t m_build = 1;
    std::vector<engine::Ref<Draw>> m_inUse;
    std::vector<Slots::value_type*> m_uses;      ///< Those that the present build has used, in order.
    std::vector<Slots::value_type*> m_lastUses;  ///< Those of the last build, until the present one ends.
    /// For each type, where in `m_lastUses` to look for a spare.
    std::array<size_t, static_cast<size_t>(DrawType::Cartoon) + 1> m_spares{};
};

}  // namespace QEL
