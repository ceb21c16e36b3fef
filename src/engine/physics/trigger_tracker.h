#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/overlap_tester.h"

namespace engine {

/// Knows which solids are in which triggers, and sends the notices that `Collider` promises. Only pairs of
/// which one side has moved are tested again.
class TriggerTracker {
public:
    /// Takes fresh proxies in the order of their serials. Sends nothing.
    void Update(std::span<ColliderProxy* const> triggers, std::span<ColliderProxy* const> solids,
                const OverlapTester& overlaps);
    /// Reports what the last `Update` found.
    void SendNotices() const;

private:
    struct Side {
        Ref<Collider> collider;  ///< The proxy lives as long as this.
        const ColliderProxy* proxy;
        uint64_t serial;

        /// Whether it has been on all the time.
        bool IsOn() const { return collider && proxy->serial == serial; }
    };

    struct Visit {
        Side trigger, solid;
        bool isNew = true;

        bool IsOn() const { return trigger.IsOn() && solid.IsOn(); }
        bool operator<(const Visit& other) const {
            return std::pair(trigger.serial, solid.serial) <
                   std::pair(other.trigger.serial, other.solid.serial);
        }
    };

    struct Candidate {
        Bounds bounds;
        ColliderProxy* solid;
    };

    void FindVisits(std::span<ColliderProxy* const> triggers, std::span<ColliderProxy* const> solids,
                    const OverlapTester& overlaps);
    void TestVisit(ColliderProxy& trigger, ColliderProxy& solid, const OverlapTester& overlaps);
    void MergeVisits();
    static void Send(const Visit& visit, void (*notice)(SceneObject&, Collider&));

    // All in order.
    std::vector<Visit> m_visits;
    std::vector<Visit> m_ended;
    std::vector<Visit> m_found;
    std::vector<Visit> m_previous;
    std::vector<Candidate> m_movedSolids;
};

}  // namespace engine
