/*
 * Hands a label its draw objects build by build, reusing those of the build before. `BeginBuild`
 * moves the current uses to `m_lastUses`, `Get` claims from them, and `EndBuild` frees what was
 * not claimed. A slot's `build` tells which build used it last.
 */
#include "widgets/richtext/label_draws.h"

#include "widgets/richtext/draw_factory.h"

namespace QEL {

namespace {

bool IsGone(const engine::Ref<Draw>& draw) {
    return !draw || draw->Owner().IsBeingDestroyed();
}

}  // namespace

Draw& LabelDraws::Get(engine::SceneObject& parent, DrawType type, const DrawKey& key) {
    Slots::value_type& use = *m_slots.try_emplace({type, key}).first;
    Slot& slot = use.second;
    const bool isInUse = slot.build == m_build, wasInUse = slot.build + 1 == m_build;
    if (isInUse && !IsGone(slot.draw)) return *slot.draw;
    // Best is the draw this key had last time, then a spare of the same type, and only then a new
    // one.
    if (wasInUse && !IsGone(slot.draw)) {
        DrawFactory::Renew(parent, *slot.draw);
    } else if (engine::Ref<Draw> spare = TakeSpare(type)) {
        slot.draw = std::move(spare);
        DrawFactory::Renew(parent, *slot.draw);
    } else {
        slot.draw = DrawFactory::Create(parent, type);
    }
    slot.draw->key = key;
    // A slot whose draw vanished during this build is listed already; listed twice, it would be
    // read after its erasure in `Free`.
    if (!isInUse) {
        slot.build = m_build;
        m_uses.push_back(&use);
    }
    m_inUse.push_back(slot.draw);
    return *slot.draw;
}

void LabelDraws::BeginBuild() {
    // Must come before the number rises, or draws still in use would look unclaimed.
    EndBuild();
    ++m_build;
    std::swap(m_uses, m_lastUses);
    m_uses.clear();
    m_inUse.clear();
    m_spares.fill(0);
}

void LabelDraws::EndBuild() {
    Free(m_lastUses);
}

void LabelDraws::FreeAll() {
    EndBuild();
    // Makes the current uses look old, so that `Free` does not skip them.
    ++m_build;
    Free(m_uses);
    m_inUse.clear();
}

size_t LabelDraws::UseHash::operator()(const Use& use) const {
    // Types run from 0 to 5, so times 7 keeps those with equal keys apart.
    return DrawKeyHash{}(use.key) * 7 + static_cast<size_t>(use.type);
}

engine::Ref<Draw> LabelDraws::TakeSpare(DrawType type) {
    // The search resumes where it stopped, as an entry passed over cannot become a spare later in
    // the build.
    size_t& next = m_spares.at(static_cast<size_t>(type));
    for (; next < m_lastUses.size(); ++next) {
        Slot& slot = m_lastUses[next]->second;
        if (slot.build == m_build || IsGone(slot.draw) || slot.draw->type() != type) continue;
        ++next;
        // Empties the old slot, or `Free` would give back a draw that is in use under another key.
        return std::exchange(slot.draw, nullptr);
    }
    return nullptr;
}

void LabelDraws::Free(std::vector<Slots::value_type*>& uses) {
    for (; !uses.empty(); uses.pop_back()) {
        Slots::value_type& use = *uses.back();
        if (use.second.build == m_build) continue;
        DrawFactory::Free(use.second.draw);
        m_slots.erase(use.first);
    }
}

}  // namespace QEL
