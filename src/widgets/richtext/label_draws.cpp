#include "widgets/richtext/label_draws.h"

#include "widgets/richtext/draw_factory.h"

namespace QEL {

using engine::Ref;

Draw& LabelDraws::Get(engine::SceneObject& parent, DrawType type, const DrawKey& key) {
    const Use use{type, key};
    if (Draw* draw = m_used.Find(use)) return *draw;
    Draw* draw = m_spare.Find(use);
    if (draw) {
        m_spare.draws[m_spare.index.extract(use).mapped()] = nullptr;
        DrawFactory::Renew(parent, *draw);
    } else {
        draw = &*DrawFactory::Create(parent, type);
    }
    draw->key = key;
    m_used.Add(use, *draw);
    return *draw;
}

void LabelDraws::BeginBuild() {
    m_spare.Free();
    std::swap(m_used, m_spare);
}

void LabelDraws::EndBuild() {
    m_spare.Free();
}

void LabelDraws::FreeAll() {
    m_spare.Free();
    m_used.Free();
}

size_t LabelDraws::UseHash::operator()(const Use& use) const {
    return DrawKeyHash{}(use.key) * 7 + static_cast<size_t>(use.type);
}

Draw* LabelDraws::Table::Find(const Use& use) const {
    const auto found = index.find(use);
    if (found == index.end()) return nullptr;
    const Ref<Draw>& draw = draws[found->second];
    return draw && !draw->Owner().IsBeingDestroyed() ? &*draw : nullptr;
}

void LabelDraws::Table::Add(const Use& use, Draw& draw) {
    index.insert_or_assign(use, draws.size());
    draws.emplace_back(draw);
}

void LabelDraws::Table::Free() {
    for (; !draws.empty(); draws.pop_back()) DrawFactory::Free(draws.back());
    index.clear();
}

}  // namespace QEL
