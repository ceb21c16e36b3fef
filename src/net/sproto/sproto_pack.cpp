/*
 * Shrinks data by leaving out zero bytes, and restores it. Each group of eight becomes a mask,
 * whose bit i says that byte i is not zero, followed by the non-zero bytes. A full mask opens a
 * run instead: a counter, then whole groups as they are.
 */
#include "net/sproto/sproto_pack.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace {

constexpr size_t kGroupSize = 8;
constexpr uint8_t kRunMark = 0xff;
/// A group with this many non-zero bytes costs less inside an open run than ending the run would.
constexpr int kDenseEnoughForRun = 6;
constexpr uint8_t kMostGroupsAfterFirst = 255;

using Group = std::array<uint8_t, kGroupSize>;

// A short tail is filled up with zeros, so 10 bytes pack as two groups and unpack to 16.
Group GroupAt(engine::ByteView data, size_t start) {
    Group group{};
    std::copy_n(&data[start], std::min(kGroupSize, data.size() - start), group.begin());
    return group;
}

uint8_t NonZeroMask(const Group& group) {
    unsigned mask = 0;
    // The group 0 5 0 0 0 0 0 1 sets bits 1 and 7, giving 0x82, and packs to 82 05 01.
    for (size_t i = 0; i < kGroupSize; ++i) mask |= unsigned{group[i] != 0} << i;
    return static_cast<uint8_t>(mask);
}

engine::ByteView Take(engine::ByteView& data, size_t count) {
    if (count > data.size()) SprotoTypeSize::error("invalid unpack stream.");
    const auto taken = data.first(count);
    data = data.subspan(count);
    return taken;
}

}  // namespace

engine::Bytes SprotoPack::pack(engine::ByteView data) {
    engine::Bytes packed;
    packed.reserve(data.size());
    std::optional<size_t> runCounter;  // Where the open run counts its groups.
    for (size_t start = 0; start < data.size(); start += kGroupSize) {
        const Group group = GroupAt(data, start);
        const uint8_t mask = NonZeroMask(group);
        // Six non-zero bytes take eight in the run and seven outside, but reopening a run costs
        // two more. A full counter ends the run.
        if (runCounter && packed[*runCounter] < kMostGroupsAfterFirst &&
            std::popcount(mask) >= kDenseEnoughForRun) {
            ++packed[*runCounter];
        } else if (mask == kRunMark) {
            // The counter leaves out the first group, so 0 stands for one group and 255 for 256.
            packed.insert(packed.end(), {kRunMark, 0});
            runCounter = packed.size() - 1;
        } else {
            packed.push_back(mask);
            runCounter.reset();
        }
        for (const uint8_t byte : group) {
            // A run keeps its zeros, because `unpack` copies eight bytes for each of its groups.
            if (runCounter || byte != 0) packed.push_back(byte);
        }
    }
    return packed;
}

engine::Bytes SprotoPack::unpack(engine::ByteView data) {
    engine::Bytes unpacked;
    while (!data.empty()) {
        const uint8_t mask = Take(data, 1)[0];
        if (mask == kRunMark) {
            const size_t groups = Take(data, 1)[0] + 1u;
            const auto run = Take(data, groups * kGroupSize);
            unpacked.insert(unpacked.end(), run.begin(), run.end());
            continue;
        }
        // A clear bit yields a zero without consuming input.
        for (size_t i = 0; i < kGroupSize; ++i)
            unpacked.push_back((mask >> i & 1) != 0 ? Take(data, 1)[0] : 0);
    }
    return unpacked;
}
