#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math.h"

/// Finds the characters near a point without looking at the others. It cuts the ground into strips along X
/// and keeps each strip sorted, so a search is a few binary searches and a short walk. It knows characters by
/// number, at the positions they had when they were added.
class CharacterIndex {
public:
    void Clear() { m_entries.clear(); }
    void Add(size_t number, const engine::Vec3& position);
    /// Due after the last `Add` and before the first search.
    void Sort();

    /// Calls `visit(number, distance)` for everyone at most `range` away, in no particular order.
    template <class Visit>
    void ForEachWithin(const engine::Vec3& center, float range, Visit visit) const {
        const Key low = KeyOf(center - (range + kSlack));
        const Key high = KeyOf(center + (range + kSlack));
        for (Iterator at = Seek(m_entries.begin(), low);
             at != m_entries.end() && at->key.strip <= high.strip;) {
            if (at->key.x < low.x) {
                at = Seek(at, {at->key.strip, low.x});
            } else if (at->key.x > high.x) {
                at = Seek(at + 1, {at->key.strip + 1, low.x});
            } else {
                const float distance = glm::distance(center, at->position);
                if (distance <= range) visit(at->number, distance);
                ++at;
            }
        }
    }

private:
    static constexpr float kStripDepth = 4;
    /// Keeps rounding from shutting out someone who is exactly in range.
    static constexpr float kSlack = 0.01f;

    struct Key {
        float strip;
        float x;

        bool operator<(const Key& other) const {
            return strip != other.strip ? strip < other.strip : x < other.x;
        }
    };

    struct Entry {
        Key key;
        engine::Vec3 position;
        size_t number;
    };

    using Iterator = std::vector<Entry>::const_iterator;

    static Key KeyOf(const engine::Vec3& position) {
        return {std::floor(position.z / kStripDepth), position.x};
    }
    Iterator Seek(Iterator from, const Key& key) const;

    std::vector<Entry> m_entries;
};
