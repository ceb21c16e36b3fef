/*
 * Keeps the touching pairs of triggers and solids sorted by serial. `Update` tests the pairs in
 * which a side has moved, then merges the hits with the earlier visits into those that last and
 * those that ended. `SendNotices` comes afterwards and tells both sides of each pair.
 */
#include "engine/physics/trigger_tracker.h"

namespace engine {
namespace {

void SendInTrigger(SceneObject& object, Collider& other) {
    // This notice repeats with every sending while the visit lasts, so objects that do not listen
    // are passed over.
    if (Notices::HearsInTrigger(object)) Notices::InTrigger(object, other);
}

}  // namespace

void TriggerTracker::Update(std::span<ColliderProxy* const> triggers, std::span<ColliderProxy* const> solids,
                            const OverlapTester& overlaps) {
    FindVisits(triggers, solids, overlaps);
    MergeVisits();
    // The flags may be cleared only now, since `MergeVisits` reads them to tell a pair that parted
    // from one that was not tested.
    for (ColliderProxy* trigger : triggers) trigger->moved = false;
    for (const Candidate& candidate : m_movedSolids) candidate.solid->moved = false;
}

void TriggerTracker::SendNotices() const {
    // Endings go out first, so a solid that passes from one trigger to another hears of leaving
    // before entering.
    for (const Visit& visit : m_ended) Send(visit, Notices::TriggerLeft);
    for (const Visit& visit : m_visits) Send(visit, visit.isNew ? Notices::TriggerEntered : SendInTrigger);
}

void TriggerTracker::FindVisits(std::span<ColliderProxy* const> triggers,
                                std::span<ColliderProxy* const> solids, const OverlapTester& overlaps) {
    m_movedSolids.clear();
    for (ColliderProxy* solid : solids) {
        if (solid->moved) m_movedSolids.push_back({solid->bounds, solid});
    }
    // Both loops below follow the order of the serials, so the hits come out sorted, as
    // `MergeVisits` needs.
    m_found.clear();
    for (ColliderProxy* trigger : triggers) {
        const Bounds bounds = trigger->bounds;
        if (trigger->moved) {
            for (ColliderProxy* solid : solids) {
                if (Touch(bounds, solid->bounds)) TestVisit(*trigger, *solid, overlaps);
            }
        } else {
            for (const Candidate& candidate : m_movedSolids) {
                if (Touch(bounds, candidate.bounds)) TestVisit(*trigger, *candidate.solid, overlaps);
            }
        }
    }
}

void TriggerTracker::TestVisit(ColliderProxy& trigger, ColliderProxy& solid, const OverlapTester& overlaps) {
    // An object's own solid does not visit its own trigger.
    if (&trigger.collider.Owner() == &solid.collider.Owner() || !overlaps.Test(solid, trigger)) return;
    m_found.push_back({{trigger.collider, &trigger, trigger.serial}, {solid.collider, &solid, solid.serial}});
}

void TriggerTracker::MergeVisits() {
    m_previous.swap(m_visits);
    m_visits.clear();
    m_ended.clear();
    auto found = m_found.begin();
    // Walks two sorted lists side by side. With (1,5) and (2,3) before and (1,7) and (2,3) found,
    // (1,7) is new, (2,3) goes on, and (1,5) depends on whether a side has moved.
    for (const Visit& visit : m_previous) {
        while (found != m_found.end() && *found < visit) m_visits.push_back(*found++);
        // The loop above has passed all smaller hits, so a hit that is not greater is the same
        // pair.
        const bool foundAgain = found != m_found.end() && !(visit < *found);
        if (foundAgain) ++found;
        // A side that was switched off ends the visit without a notice. This must come before the
        // next line, because the proxy may be gone with its collider.
        if (!foundAgain && !visit.IsOn()) continue;
        // A pair at rest was not tested, so its absence from the hits means nothing and the visit
        // lasts.
        const bool goesOn = foundAgain || (!visit.trigger.proxy->moved && !visit.solid.proxy->moved);
        (goesOn ? m_visits : m_ended).push_back({visit.trigger, visit.solid, false});
    }
    // What is left sorts after every earlier visit, so appending keeps the order.
    m_visits.insert(m_visits.end(), found, m_found.end());
}

void TriggerTracker::Send(const Visit& visit, void (*notice)(SceneObject&, Collider&)) {
    // Any notice may switch off or destroy either side.
    if (visit.IsOn()) notice(visit.trigger.collider->Owner(), *visit.solid.collider);
    if (visit.IsOn()) notice(visit.solid.collider->Owner(), *visit.trigger.collider);
}

}  // namespace engine
