/*
 * Compares the cipher, key exchange and hash helpers with results obtained another way: OpenSSL's
 * own routines or fixed known values. Noise supplies repeatable keys and texts, Padded builds the
 * padding by hand and ReferenceDes encrypts the whole blocks, so an expected ciphertext is
 * ReferenceDes over a Padded text. The RSA test reads the exported key numbers back through
 * NumberIn and undoes the encryption with plain big-number arithmetic. The file codec test also
 * rewrites a file named "image" in the working directory.
 */
#include "framework/data/crypt.h"

#include <algorithm>
#include <array>
#include <memory>
#include <regex>

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/evp.h>

#include "engine/core/files.h"
#include "framework/data/encrypt.h"
#include "framework/data/file_helper.h"

namespace {

using engine::AsBytes;
using engine::Bytes;
using engine::ToBytes;

// The seed steps modulo 2^32 and the top byte of each step is kept, so equal seeds give equal
// bytes and a failing case can be repeated.
Bytes Noise(size_t size, uint32_t seed) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = (seed = seed * 1664525 + 1013904223) >> 24;
    return bytes;
}

/// Whole blocks through OpenSSL, whose triple DES with one key three times is DES.
Bytes ReferenceDes(const Bytes& key, Bytes blocks) {
    // Triple DES encrypts, decrypts and encrypts again. With one key in all three places the
    // second stage undoes the first, which leaves a single encryption.
    Bytes tripled;
    for (int i = 0; i < 3; ++i) tripled.insert(tripled.end(), key.begin(), key.end());
    const std::shared_ptr<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int size = 0;
    EVP_EncryptInit(context.get(), EVP_des_ede3_ecb(), tripled.data(), nullptr);
    // Works in place and has no final call, so OpenSSL adds no padding of its own. The input must
    // be a multiple of 8 bytes, or its tail would stay unencrypted.
    EVP_EncryptUpdate(context.get(), blocks.data(), &size, blocks.data(), static_cast<int>(blocks.size()));
    return blocks;
}

// The 0x80 marker is added even to a text that already fills its blocks: 7 bytes grow to 8, but 8
// bytes grow to 16.
Bytes Padded(Bytes text) {
    text.push_back(0x80);
    text.resize((text.size() + 7) / 8 * 8);
    return text;
}

TEST(Crypt, DesAgreesWithOpenSslForEveryPaddingLength) {
    for (uint32_t length = 0; length < 100; ++length) {
        const Bytes key = Noise(8, length);
        // The complement gives the text another seed than the key, which would otherwise share its
        // first bytes.
        const Bytes text = Noise(length, ~length);
        const Bytes encoded = Crypt::desencode(key, text);
        ASSERT_EQ(encoded, ReferenceDes(key, Padded(text)));
        ASSERT_EQ(Crypt::desdecode(key, encoded), text);
    }
    EXPECT_EQ(Crypt::SB1[3], 0x01010404u);
}

TEST(Crypt, DecodingKeepsWhatIsNoPaddingAndRefusesBrokenBlocks) {
    const Bytes key = Noise(8, 1);
    // Neither text ends in padding. The first has no 0x80 before its final zero. In the second the
    // 0x80 closes the block before the last, and counting it would make 9 bytes of padding where 8
    // is the most.
    for (const Bytes& text :
         {Bytes{1, 2, 3, 4, 5, 6, 7, 0}, Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        EXPECT_EQ(Crypt::desdecode(key, ReferenceDes(key, text)), text);
    }
    // Twelve bytes are no whole number of blocks, and even an empty text encodes to 8 bytes. Both
    // inputs are answered with a single zero byte instead of an exception.
    EXPECT_EQ(Crypt::desdecode(key, Bytes(12)), Bytes{0});
    EXPECT_EQ(Crypt::desdecode(key, {}), Bytes{0});
}

TEST(Crypt, KeyExchangeMatchesKnownPowers) {
    EXPECT_EQ(Crypt::dhexchange(Crypt::push64(0x0123456789abcdef)), Crypt::push64(0x445fea74f4a7a181));
    EXPECT_EQ(Crypt::dhsecret(Crypt::push64(~uint64_t{0}), Crypt::push64(0xfedcba9876543210)),
              Crypt::push64(0x497e906426415480));
    // dhexchange tells its bad inputs apart: a wrong length gives nullopt, eight zero bytes throw.
    // dhsecret throws for both.
    EXPECT_EQ(Crypt::dhexchange(Bytes(7, 1)), std::nullopt);
    EXPECT_THROW(Crypt::dhexchange(Bytes(8)), engine::ArgumentError);
    EXPECT_THROW(Crypt::dhsecret(Bytes(7, 1), Bytes(8, 1)), engine::ArgumentError);
    EXPECT_THROW(Crypt::dhsecret(Bytes(8, 1), Bytes(8)), engine::ArgumentError);
    EXPECT_NE(Crypt::randomkey(), Crypt::randomkey());
}

TEST(Crypt, HashesMatchKnownValues) {
    EXPECT_EQ(Crypt::hashkey("abc"), Crypt::push64(0x1a9b17a1'0b885c8b));
    // The low byte of each UTF-16 unit is what gets hashed: U+4E61 is cut to 0x61, the letter "a".
    EXPECT_EQ(Crypt::hashkey("\u4e61"), Crypt::hashkey("a"));
    // U+1F600 is the units D83D and DE00, whose low bytes are "=" and a zero.
    EXPECT_EQ(Crypt::hashkey("a\U0001F600"), Crypt::hashkey(std::string("a=\0", 3)));
    std::array<uint8_t, 8> firstUnits;
    // The count is in UTF-16 units, so 1 takes just the first half of the emoji, D83D, and leaves
    // the "b" out. The emoji alone has two units, which is why a count of 3 is refused below.
    Crypt::Hash("\U0001F600b", 1, firstUnits);
    EXPECT_EQ(Bytes(firstUnits.begin(), firstUnits.end()), Crypt::hashkey("="));
    EXPECT_THROW(Crypt::Hash("\U0001F600", 3, firstUnits), engine::ArgumentError);
    EXPECT_EQ(Crypt::hmac64(AsBytes("12345678"), AsBytes("abcdefgh")), Crypt::push64(0x7a027a54a9fd9fac));
    EXPECT_EQ(Crypt::hmac64(AsBytes("short"), AsBytes("abcdefgh")),
              Crypt::hmac64(Bytes(8), AsBytes("abcdefgh")));
}

TEST(FileCodec, EncodesImagesWithTheAllZeroSchedule) {
    const Bytes image = ToBytes("MZ and the bytecode");
    const Bytes encoded = FileHelper::FileEncode(image);
    EXPECT_EQ(encoded, ReferenceDes(Bytes(8), Padded(image)));
    EXPECT_EQ(FileHelper::FileDecode(encoded), image);
    // Bytes that begin with "MZ" come back unchanged. "MY" goes on to be decoded and fails as a
    // broken block, while a single byte is too short for the two-letter check and throws.
    EXPECT_EQ(FileHelper::FileDecode(image), image);
    EXPECT_EQ(FileHelper::FileDecode(AsBytes("MY")), Bytes{0});
    EXPECT_THROW(FileHelper::FileDecode(AsBytes("M")), engine::ArgumentError);

    engine::WriteFile("image", image);
    // The second pass meets a file that is already encoded and must leave it so, which makes
    // encoding in place repeatable.
    for (int pass = 0; pass < 2; ++pass) {
        FileHelper::FileEncode(std::string("image"));
        EXPECT_EQ(engine::ReadFile("image"), encoded);
    }
}

std::shared_ptr<BIGNUM> NumberIn(const std::string& xml, const std::string& element) {
    std::smatch match;
    // The bracket right after the name keeps "D" from matching a longer element name that starts
    // with the same letter.
    std::regex_search(xml, match, std::regex("<" + element + ">([^<]*)<"));
    const std::string text = match[1];
    Bytes bytes(text.size());
    // EVP_DecodeBlock reports three bytes for every four characters and counts each "=" as a zero
    // byte. "AQ==" gives 3, and taking off its two "=" leaves the one real byte.
    const int size = EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size()));
    return {BN_bin2bn(bytes.data(), size - static_cast<int>(std::ranges::count(text, '=')), nullptr),
            BN_free};
}

TEST(Encrypt, RsaOutputIsAPaddedBlockUnderTheExportedNumbers) {
    std::string privateKey, publicKey;
    Encrypt::RSAGenerateKey(privateKey, publicKey);
    const Bytes cipher = Encrypt::RSAEncrypt(AsBytes("stockade"), publicKey);
    EXPECT_EQ(Encrypt::RSADecrypt(cipher, privateKey), ToBytes("stockade"));

    const std::shared_ptr<BIGNUM> number(BN_bin2bn(cipher.data(), static_cast<int>(cipher.size()), nullptr),
                                         BN_free);
    const std::shared_ptr<BN_CTX> context(BN_CTX_new(), BN_CTX_free);
    // Raising the ciphertext to D modulo the modulus decrypts it but leaves the padding on, so the
    // block can be examined.
    BN_mod_exp(number.get(), number.get(), NumberIn(privateKey, "D").get(),
               NumberIn(publicKey, "Modulus").get(), context.get());
    Bytes block(cipher.size());
    // A number drops its leading zeros, so the block is filled up to the full width to bring back
    // the zero byte it starts with.
    BN_bn2binpad(number.get(), block.data(), static_cast<int>(block.size()));
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of a literal with a zero in it. As a plain C string it would
    // end at that zero and match anything.
    EXPECT_TRUE(engine::AsText(block).starts_with("\0\2"sv));
    EXPECT_TRUE(engine::AsText(block).ends_with("\0stockade"sv));

    EXPECT_THROW(Encrypt::RSADecrypt(cipher, publicKey), CryptographicError);
    // This padding takes at least 11 bytes, so 246 bytes of text would need a block of 257.
    EXPECT_THROW(Encrypt::RSAEncrypt(Bytes(246), publicKey), CryptographicError);
    EXPECT_THROW(Encrypt::RSAEncrypt(Bytes(1), "<Modulus>?</Modulus>"), CryptographicError);
}

TEST(Encrypt, ChainedDesMatchesThePublishedExample) {
    const Bytes key{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    const Bytes vector{0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
    const Bytes text = ToBytes("Now is the time ");
    Bytes cipher = Encrypt::DESEncrypt(text, key, vector);
    EXPECT_EQ(Encrypt::DESDecrypt(cipher, key, vector), text);
    // The 16 bytes of text fill two blocks, so the padding takes a third. It is cut off before the
    // comparison with the published two blocks.
    ASSERT_EQ(cipher.size(), 24);
    cipher.resize(16);
    EXPECT_EQ(cipher, (Bytes{0xe5, 0xc7, 0xcd, 0xde, 0x87, 0x2b, 0xf2, 0x7c, 0x43, 0xe9, 0x34, 0x00, 0x8c,
                             0x38, 0x9c, 0x0f}));
    // Without the third block the text's final space, 0x20, stands where the padding length should
    // be, and that is no valid length.
    EXPECT_THROW(Encrypt::DESDecrypt(cipher, key, vector), CryptographicError);
    EXPECT_THROW(Encrypt::DESEncrypt(text, Bytes(7), vector), CryptographicError);
}

}  // namespace
