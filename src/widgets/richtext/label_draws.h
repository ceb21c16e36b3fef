#pragma once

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

    /// The one in use for that type and key. Else the last build's, given a fresh start as if it had been
    /// given back and lent out again; else one from the factory.
    Draw& Get(engine::SceneObject& parent, DrawType type, const DrawKey& key);
    /// What is in use waits to be used again by the build that follows.
    void BeginBuild();
    /// Gives the factory what the build did not use again.
    void EndBuild();
    /// Gives the factory all.
    void FreeAll();

    /// In the order of their first use; those destroyed meanwhile are null.
    std::span<const engine::Ref<Draw>> InUse() const { return m_used.draws; }

private:
    struct Use {
        bool operator==(const Use&) const = default;

        DrawType type;
        DrawKey key;
    };

    struct UseHash {
        size_t operator()(const Use& use) const;
    };

    struct Table {
        /// Null when there is none, or when it has been destroyed.
        Draw* Find(const Use& use) const;
        void Add(const Use& use, Draw& draw);
        /// Frees them from the last to the first, so that the factory lends them out again in their order.
        void Free();

        std::vector<engine::Ref<Draw>> draws;
        std::unordered_map<Use, size_t, UseHash> index;  ///< Into `draws`.
    };

    Table m_used;
    Table m_spare;
};

}  // namespace QEL
