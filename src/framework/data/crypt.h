#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/bytes.h"

/// The small primitives behind the file codec and the scripts' key exchange. They are kept for the formats
/// that use them, and are too weak to guard a secret. Stateless, so any thread may call them.
class Crypt {
public:
    using Block = std::span<const uint8_t, 8>;
    /// A DES key schedule: two words for each round.
    using Schedule = std::array<uint32_t, 32>;
    using SpBox = std::array<uint32_t, 64>;
    using NibbleTable = std::array<uint32_t, 16>;

    /// The sine constants and the rotations of the MD5 steps.
    static const std::array<uint32_t, 64> k;
    static const std::array<int, 64> r;
    /// Each DES S-box joined with the permutation that follows it.
    static const SpBox &SB1, &SB2, &SB3, &SB4, &SB5, &SB6, &SB7, &SB8;
    /// A nibble with each of its bits in a byte of its own: the lowest in the lowest byte, or in the highest.
    static const NibbleTable LHs, RHs;

    /// The prime of the key exchange, 2^64 - 59.
    static constexpr uint64_t P = 0xffffffffffffffc5;

    /// DES block by block, after padding with 0x80 and zeros. A key that is not 8 bytes long stands for the
    /// all-zero schedule, which encoded files depend on.
    static engine::Bytes desencode(engine::ByteView key, engine::ByteView text);
    /// Answers one zero byte for a text that is empty or not made of whole blocks.
    static engine::Bytes desdecode(engine::ByteView key, engine::ByteView text);
    /// Leaves the schedule as it is unless the key has 8 bytes.
    static void des_key(engine::ByteView key, Schedule& schedule);
    static void des_main_ks(Schedule& schedule, Block key);
    /// `input` and `output` may be the same block.
    static void des_crypt(const Schedule& schedule, Block input, std::span<uint8_t, 8> output);

    /// Eight bytes from the system's secure generator, never all zero.
    static engine::Bytes randomkey();
    /// 5^x mod `P`; none unless `x` has 8 bytes. Throws `ArgumentError` for zero.
    static std::optional<engine::Bytes> dhexchange(engine::ByteView x);
    /// prikey^pubkey mod `P`. Throws `ArgumentError` when either is zero or not 8 bytes long.
    static engine::Bytes dhsecret(engine::ByteView prikey, engine::ByteView pubkey);
    static uint64_t powmodp(uint64_t a, uint64_t b);
    /// Throws `ArgumentError` when `b` is zero.
    static uint64_t pow_mod_p(uint64_t a, uint64_t b);
    static uint64_t mul_mod_p(uint64_t a, uint64_t b);
    /// The number as 8 little-endian bytes.
    static engine::Bytes push64(uint64_t n);
    /// The number that 8 little-endian bytes hold; zero for any other length.
    static uint64_t read64(engine::ByteView bytes);

    /// An 8-byte code from one pass of the MD5 steps over both 8-byte arguments.
    static engine::Bytes hmac64(engine::ByteView src, engine::ByteView key);
    static engine::Bytes hashkey(std::string_view key);
    /// Hashes the low bytes of the first `sz` UTF-16 units into `key`. Throws `ArgumentError` when there are
    /// fewer.
    static void Hash(std::string_view str, int sz, std::span<uint8_t, 8> key);
    static uint32_t LEFTROTATE(uint32_t x, int c) { return std::rotl(x, c); }

    // Between the two permutations both halves are kept rotated left by one bit.
    static void DES_IP(uint32_t& left, uint32_t& right);
    static void DES_FP(uint32_t& left, uint32_t& right);
    static void DES_ROUND(const uint32_t* roundKey, uint32_t source, uint32_t& target);
    // Big-endian.
    static uint32_t GET_UINT32(std::span<const uint8_t, 4> bytes);
    static void PUT_UINT32(uint32_t word, std::span<uint8_t, 4> bytes);
};
