#include "gameplay/level/character_index.h"

void CharacterIndex::Add(size_t number, const engine::Vec3& position) {
    // A position that is not a number is in nobody's range, and has no place in the order.
    if (!std::isnan(position.x + position.z)) m_entries.push_back({KeyOf(position), position, number});
}

void CharacterIndex::Sort() {
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

CharacterIndex::Iterator CharacterIndex::Seek(Iterator from, const Key& key) const {
    return std::partition_point(from, m_entries.end(), [&](const Entry& entry) { return entry.key < key; });
}
