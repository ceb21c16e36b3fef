#pragma once

#include <vector>

namespace engine {

/// Where the items of a list lie along its lanes: each goes to the end of the shortest. Places are worked out
/// only as far as they are asked for, and an item counts as long as the last measured until it is measured
/// itself.
class LaneLayout {
public:
    struct Slot {
        float End() const { return start + length; }

        int lane = 0;
        float start = 0;
        float length = 0;
        bool isMeasured = false;
    };

    /// Forgets all lengths.
    void Reset(int count, int lanes);
    /// Keeps the lengths of the items that remain.
    void SetCount(int count);
    int Count() const { return static_cast<int>(m_slots.size()); }
    int Lanes() const { return static_cast<int>(m_laneEnds.size()); }

    const Slot& At(int index);
    void SetLength(int index, float length);
    /// An item from which on all that reach past `position` are found. With several lanes it is never beyond
    /// the first unmeasured one, since a guessed length would put the later ones into the wrong lanes.
    int FirstCandidate(float position);
    /// The length of the whole, guessed for the part not placed yet.
    float Extent() const;

private:
    void PlaceNext();
    /// Takes back the places from that item on.
    void Unplace(int first);

    std::vector<Slot> m_slots;
    std::vector<float> m_laneEnds{0};
    int m_placed = 0;
    /// The items before this one are all measured.
    int m_firstUnmeasured = 0;
    float m_guess = 100;
    float m_longest = 0;
};

}  // namespace engine
