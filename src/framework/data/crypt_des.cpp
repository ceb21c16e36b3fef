// The DES half of `Crypt`, after FIPS 46-3, whose tables count bits from 1 at the most significant one.

#include <algorithm>

#include "framework/data/crypt.h"

namespace {

constexpr size_t kBlockSize = 8;
constexpr size_t kRounds = 16;
constexpr uint8_t kPaddingMark = 0x80;

// clang-format off
constexpr uint8_t kPermutedChoice2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kKeyShifts[kRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kPermutation[] = {
    16,  7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};
/// The four rows of each S-box, with one hexadecimal digit for each column.
constexpr uint64_t kSBoxes[8][4] = {
    {0xe4d12fb83a6c5907, 0x0f74e2d1a6cb9538, 0x41e8d62bfc973a50, 0xfc8249175b3ea06d},
    {0xf18e6b34972dc05a, 0x3d47f28ec01a69b5, 0x0e7ba4d158c6932f, 0xd8a13f42b67c05e9},
    {0xa09e63f51dc7b428, 0xd709346a285ecbf1, 0xd6498f30b12c5ae7, 0x1ad069874fe3b52c},
    {0x7de3069a1285bc4f, 0xd8b56f03472c1ae9, 0xa690cb7df13e5284, 0x3f06a1d8945bc72e},
    {0x2c417ab6853fd0e9, 0xeb2c47d150fa3986, 0x421bad78f9c5630e, 0xb8c71e2d6f09a453},
    {0xc1af92680d34e75b, 0xaf427c9561de0b38, 0x9ef528c3704a1db6, 0x432c95fabe17608d},
    {0x4b2ef08d3c975a61, 0xd0b7491ae35c2f86, 0x14bdc37eaf680592, 0x6bd814a7950fe23c},
    {0xd2846fb1a93e50c7, 0x1fd8a374c56b0e92, 0x7b419ce206adf358, 0x21e74a8dfc90356b}};
// clang-format on

constexpr uint64_t Permute(uint64_t bits, int width, std::span<const uint8_t> table) {
    uint64_t result = 0;
    for (const uint8_t position : table) result = result << 1 | (bits >> (width - position) & 1);
    return result;
}

constexpr auto kSpBoxes = [] {
    std::array<Crypt::SpBox, 8> boxes{};
    for (size_t box = 0; box < boxes.size(); ++box) {
        for (size_t input = 0; input < 64; ++input) {
            const size_t row = (input >> 4 & 2) | (input & 1);
            const size_t column = input >> 1 & 15;
            const uint64_t output = kSBoxes[box][row] >> (60 - 4 * column) & 15;
            boxes[box][input] =
                std::rotl(static_cast<uint32_t>(Permute(output << (28 - 4 * box), 32, kPermutation)), 1);
        }
    }
    return boxes;
}();

constexpr uint64_t kHalfKeyMask = (1 << 28) - 1;

constexpr Crypt::NibbleTable SpreadNibbles(bool reversed) {
    Crypt::NibbleTable table{};
    for (uint32_t nibble = 0; nibble < table.size(); ++nibble) {
        for (int bit = 0; bit < 4; ++bit) {
            table[nibble] |= (nibble >> bit & 1) << 8 * (reversed ? 3 - bit : bit);
        }
    }
    return table;
}

/// The key's two halves of 28 bits. With its bytes as rows, the first half is its columns 1 to 4 and the
/// second its columns 7 to 4, each read from the last row up. They share column 4.
uint64_t PermutedChoice1(Crypt::Block key) {
    uint64_t first = 0;
    uint64_t second = 0;
    for (size_t row = 0; row < key.size(); ++row) {
        first |= Crypt::LHs[key[row] >> 4] << row;
        second |= Crypt::RHs[key[row] >> 1 & 15] << row;
    }
    return first >> 4 << 28 | second >> 8 << 4 | (second & 15);
}

uint64_t RotateHalfKey(uint64_t half, int shift) {
    return (half << shift | half >> (28 - shift)) & kHalfKeyMask;
}

/// The six key bits of every second S-box from `firstBox` on, one box to a byte.
uint32_t KeyWord(uint64_t roundKey, int firstBox) {
    uint32_t word = 0;
    for (int box = firstBox; box < 8; box += 2) word = word << 8 | (roundKey >> (42 - 6 * box) & 63);
    return word;
}

uint32_t Substitute(uint32_t word, size_t firstBox) {
    return kSpBoxes[firstBox][word >> 24 & 63] ^ kSpBoxes[firstBox + 2][word >> 16 & 63] ^
           kSpBoxes[firstBox + 4][word >> 8 & 63] ^ kSpBoxes[firstBox + 6][word & 63];
}

/// Exchanges the bits of `low` under `mask` with those of `high` that lie `distance` further up.
void SwapBits(uint32_t& high, uint32_t& low, int distance, uint32_t mask) {
    const uint32_t difference = (high >> distance ^ low) & mask;
    low ^= difference;
    high ^= difference << distance;
}

Crypt::Schedule ScheduleOf(engine::ByteView key) {
    Crypt::Schedule schedule{};
    Crypt::des_key(key, schedule);
    return schedule;
}

Crypt::Schedule Reversed(Crypt::Schedule schedule) {
    std::ranges::reverse(schedule);
    for (size_t i = 0; i < schedule.size(); i += 2) std::swap(schedule[i], schedule[i + 1]);
    return schedule;
}

void CryptBlocks(const Crypt::Schedule& schedule, engine::Bytes& bytes) {
    for (size_t at = 0; at < bytes.size(); at += kBlockSize) {
        const auto block = std::span(bytes).subspan(at).first<kBlockSize>();
        Crypt::des_crypt(schedule, block, block);
    }
}

void RemovePadding(engine::Bytes& bytes) {
    const auto lastBlockEnd = bytes.rbegin() + kBlockSize;
    const auto mark = std::find_if(bytes.rbegin(), lastBlockEnd, [](uint8_t byte) { return byte != 0; });
    if (mark != lastBlockEnd && *mark == kPaddingMark) bytes.erase(std::next(mark).base(), bytes.end());
}

}  // namespace

const Crypt::SpBox& Crypt::SB1 = kSpBoxes[0];
const Crypt::SpBox& Crypt::SB2 = kSpBoxes[1];
const Crypt::SpBox& Crypt::SB3 = kSpBoxes[2];
const Crypt::SpBox& Crypt::SB4 = kSpBoxes[3];
const Crypt::SpBox& Crypt::SB5 = kSpBoxes[4];
const Crypt::SpBox& Crypt::SB6 = kSpBoxes[5];
const Crypt::SpBox& Crypt::SB7 = kSpBoxes[6];
const Crypt::SpBox& Crypt::SB8 = kSpBoxes[7];
const Crypt::NibbleTable Crypt::LHs = SpreadNibbles(false);
const Crypt::NibbleTable Crypt::RHs = SpreadNibbles(true);

engine::Bytes Crypt::desencode(engine::ByteView key, engine::ByteView text) {
    engine::Bytes bytes((text.size() / kBlockSize + 1) * kBlockSize);
    *std::ranges::copy(text, bytes.begin()).out = kPaddingMark;
    CryptBlocks(ScheduleOf(key), bytes);
    return bytes;
}

engine::Bytes Crypt::desdecode(engine::ByteView key, engine::ByteView text) {
    if (text.empty() || text.size() % kBlockSize != 0) return {0};
    engine::Bytes bytes(text.begin(), text.end());
    CryptBlocks(Reversed(ScheduleOf(key)), bytes);
    RemovePadding(bytes);
    return bytes;
}

void Crypt::des_key(engine::ByteView key, Schedule& schedule) {
    if (key.size() == kBlockSize) des_main_ks(schedule, key.first<kBlockSize>());
}

void Crypt::des_main_ks(Schedule& schedule, Block key) {
    uint64_t halves = PermutedChoice1(key);
    for (size_t round = 0; round < kRounds; ++round) {
        const int shift = kKeyShifts[round];
        halves = RotateHalfKey(halves >> 28, shift) << 28 | RotateHalfKey(halves & kHalfKeyMask, shift);
        const uint64_t roundKey = Permute(halves, 56, kPermutedChoice2);
        schedule[2 * round] = KeyWord(roundKey, 1);
        schedule[2 * round + 1] = KeyWord(roundKey, 0);
    }
}

void Crypt::des_crypt(const Schedule& schedule, Block input, std::span<uint8_t, 8> output) {
    uint32_t left = GET_UINT32(input.first<4>());
    uint32_t right = GET_UINT32(input.last<4>());
    DES_IP(left, right);
    for (size_t word = 0; word < schedule.size(); word += 4) {
        DES_ROUND(&schedule[word], right, left);
        DES_ROUND(&schedule[word + 2], left, right);
    }
    std::swap(left, right);
    DES_FP(left, right);
    PUT_UINT32(left, output.first<4>());
    PUT_UINT32(right, output.last<4>());
}

void Crypt::DES_IP(uint32_t& left, uint32_t& right) {
    SwapBits(left, right, 4, 0x0f0f0f0f);
    SwapBits(left, right, 16, 0x0000ffff);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(right, left, 8, 0x00ff00ff);
    SwapBits(left, right, 1, 0x55555555);
    left = std::rotl(left, 1);
    right = std::rotl(right, 1);
}

void Crypt::DES_FP(uint32_t& left, uint32_t& right) {
    left = std::rotr(left, 1);
    right = std::rotr(right, 1);
    SwapBits(left, right, 1, 0x55555555);
    SwapBits(right, left, 8, 0x00ff00ff);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(left, right, 16, 0x0000ffff);
    SwapBits(left, right, 4, 0x0f0f0f0f);
}

void Crypt::DES_ROUND(const uint32_t* roundKey, uint32_t source, uint32_t& target) {
    target ^= Substitute(roundKey[0] ^ source, 1) ^ Substitute(roundKey[1] ^ std::rotr(source, 4), 0);
}

uint32_t Crypt::GET_UINT32(std::span<const uint8_t, 4> bytes) {
    uint32_t word = 0;
    for (const uint8_t byte : bytes) word = word << 8 | byte;
    return word;
}

void Crypt::PUT_UINT32(uint32_t word, std::span<uint8_t, 4> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}
