#include "framework/data/crypt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

#include <openssl/rand.h>

#include "engine/core/errors.h"
#include "engine/core/little_endian.h"
#include "engine/core/utf8.h"

namespace {

constexpr uint64_t kGenerator = 5;
constexpr size_t kNumberSize = sizeof(uint64_t);
constexpr size_t kMd5Steps = 64;

uint64_t NonZero(uint64_t number) {
    if (number == 0) throw engine::ArgumentError("Can't be 0");
    return number;
}

uint64_t Join(uint32_t low, uint32_t high) {
    return uint64_t{high} << 32 | low;
}

/// The 64 steps of RFC 1321 over a block that repeats four words.
class Md5Steps {
public:
    explicit Md5Steps(const std::array<uint32_t, 4>& words) {
        for (size_t i = 0; i < kMd5Steps; ++i) {
            const size_t round = i / 16;
            const uint32_t mixed[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
            const size_t word[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
            const uint32_t sum = a + mixed[round] + Crypt::k[i] + words[word[round] % words.size()];
            a = d;
            d = c;
            c = b;
            b += Crypt::LEFTROTATE(sum, Crypt::r[i]);
        }
    }

    uint32_t a = 0x67452301;
    uint32_t b = 0xefcdab89;
    uint32_t c = 0x98badcfe;
    uint32_t d = 0x10325476;
};

}  // namespace

const std::array<uint32_t, kMd5Steps> Crypt::k = [] {
    std::array<uint32_t, kMd5Steps> sines{};
    for (size_t i = 0; i < kMd5Steps; ++i) {
        sines[i] = static_cast<uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(i + 1))), 32));
    }
    return sines;
}();

const std::array<int, kMd5Steps> Crypt::r = [] {
    constexpr int kByRound[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    std::array<int, kMd5Steps> rotations{};
    for (size_t i = 0; i < kMd5Steps; ++i) rotations[i] = kByRound[i / 16][i % 4];
    return rotations;
}();

engine::Bytes Crypt::randomkey() {
    engine::Bytes key(kNumberSize);
    if (RAND_bytes(key.data(), kNumberSize) != 1) throw engine::Exception("The secure generator failed");
    if (std::accumulate(key.begin(), key.end(), 0, std::bit_xor()) == 0) key[0] |= 1;
    return key;
}

std::optional<engine::Bytes> Crypt::dhexchange(engine::ByteView x) {
    if (x.size() != kNumberSize) return std::nullopt;
    return push64(powmodp(kGenerator, read64(x)));
}

engine::Bytes Crypt::dhsecret(engine::ByteView prikey, engine::ByteView pubkey) {
    return push64(powmodp(NonZero(read64(prikey)), read64(pubkey)));
}

uint64_t Crypt::powmodp(uint64_t a, uint64_t b) {
    return pow_mod_p(a > P ? a % P : a, b);
}

uint64_t Crypt::pow_mod_p(uint64_t a, uint64_t b) {
    if (NonZero(b) == 1) return a;
    const uint64_t half = pow_mod_p(a, b >> 1);
    const uint64_t square = mul_mod_p(half, half);
    return b % 2 == 1 ? mul_mod_p(square, a) : square;
}

uint64_t Crypt::mul_mod_p(uint64_t a, uint64_t b) {
    const auto add = [](uint64_t x, uint64_t y) { return x >= P - y ? x - (P - y) : x + y; };
    uint64_t product = 0;
    for (a %= P; b != 0; b >>= 1, a = add(a, a)) {
        if (b % 2 == 1) product = add(product, a);
    }
    return product;
}

engine::Bytes Crypt::push64(uint64_t n) {
    engine::Bytes bytes;
    engine::AppendLittleEndian(bytes, n);
    return bytes;
}

uint64_t Crypt::read64(engine::ByteView bytes) {
    return bytes.size() == kNumberSize ? engine::LoadLittleEndian<uint64_t>(bytes.data()) : 0;
}

engine::Bytes Crypt::hmac64(engine::ByteView src, engine::ByteView key) {
    const uint64_t x = read64(src);
    const uint64_t y = read64(key);
    const Md5Steps state({static_cast<uint32_t>(x >> 32), static_cast<uint32_t>(x),
                          static_cast<uint32_t>(y >> 32), static_cast<uint32_t>(y)});
    return push64(Join(state.c ^ state.d, state.a ^ state.b));
}

engine::Bytes Crypt::hashkey(std::string_view key) {
    engine::Bytes hash(kNumberSize);
    Hash(key, static_cast<int>(engine::utf8::ToUtf16(key).size()), std::span(hash).first<kNumberSize>());
    return hash;
}

void Crypt::Hash(std::string_view str, int sz, std::span<uint8_t, 8> key) {
    const std::u16string units = engine::utf8::ToUtf16(str);
    if (std::cmp_greater(sz, units.size()))
        throw engine::ArgumentError("The text has fewer units than asked for");
    uint32_t first = 5381;
    uint32_t second = 1315423911;
    for (const char16_t unit : std::u16string_view(units).substr(0, static_cast<size_t>(std::max(sz, 0)))) {
        const uint32_t low = unit & 0xff;
        first = first * 33 + low;
        second ^= (second << 5) + low + (second >> 2);
    }
    engine::StoreLittleEndian(key.data(), Join(first, second));
}
