/*
 * Makes RSA keys as XML text, and runs RSA and DES over whole buffers through OpenSSL. ToXml
 * writes keys and FromXml reads them by the same table of parts, which keeps the two in step.
 * RunRsa and RunDes each serve both directions, chosen by the OpenSSL functions passed in. Nothing
 * is kept between calls, so a key is parsed anew for each one.
 */
#include "framework/data/encrypt.h"

#include <algorithm>
#include <memory>

#include <fmt/core.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace {

using engine::Bytes;
using engine::ByteView;

constexpr size_t kRsaBits = 2048;
constexpr size_t kDesSize = 8;

// Makes an OpenSSL release function a deleter, so that objects are freed also when Require throws.
template <auto Free>
struct FreeWith {
    void operator()(auto* object) const { Free(object); }
};
using Number = std::unique_ptr<BIGNUM, FreeWith<BN_clear_free>>;
using Key = std::unique_ptr<EVP_PKEY, FreeWith<EVP_PKEY_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, FreeWith<EVP_PKEY_CTX_free>>;

struct KeyPart {
    const char* element;
    const char* parameter;
    /// Other readers of the XML form expect each number padded to its full size. 0 is the shortest form.
    size_t bits;
};

// The two public parts must stay first, as kPublicParts takes them from here.
constexpr KeyPart kPrivateParts[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, kRsaBits},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, 0},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, kRsaBits / 2},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, kRsaBits / 2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, kRsaBits / 2},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, kRsaBits / 2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, kRsaBits / 2},
    {"D", OSSL_PKEY_PARAM_RSA_D, kRsaBits},
};
constexpr auto kPublicParts = std::span(kPrivateParts).first<2>();

void Require(bool succeeded, std::string_view problem) {
    if (succeeded) return;
    // OpenSSL queues its errors per thread, and one left behind could be taken for the failure of
    // a later call.
    ERR_clear_error();
    throw CryptographicError(std::string(problem));
}

std::string ToBase64(ByteView bytes) {
    // Room for four letters per three bytes begun, and for the zero that EVP_EncodeBlock adds: 256
    // bytes need 344 + 1, and 256 / 3 * 4 + 5 is 345.
    Bytes text(bytes.size() / 3 * 4 + 5);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(engine::AsText(text));
}

Bytes FromBase64(std::string text) {
    std::erase_if(text, [](unsigned char letter) { return letter <= ' '; });
    Bytes bytes(text.size());
    const int size =
        EVP_DecodeBlock(bytes.data(), engine::AsBytes(text).data(), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes: for "AQ==" it returns 3, and 3 - 2 leaves the
    // one real byte. Its -1 for bad text and 0 for empty text both fail the check.
    const auto padding = std::ranges::count(text, '=');
    Require(size > padding, "A number of the key is not in base 64");
    bytes.resize(size - padding);
    return bytes;
}

std::string ToXml(const Key& key, std::span<const KeyPart> parts) {
    std::string elements;
    for (const KeyPart& part : parts) {
        // Given a null pointer, OpenSSL allocates the number, which `number` then owns.
        BIGNUM* fetched = nullptr;
        Require(EVP_PKEY_get_bn_param(key.get(), part.parameter, &fetched) == 1, "The key is incomplete");
        const Number number(fetched);
        // P fills 1024 / 8 = 128 bytes, with zeros in front if need be, while an exponent of 65537
        // takes just its 3 bytes, "AQAB".
        Bytes bytes(std::max<size_t>(part.bits / 8, BN_num_bytes(number.get())));
        BN_bn2binpad(number.get(), bytes.data(), static_cast<int>(bytes.size()));
        elements += fmt::format("<{0}>{1}</{0}>", part.element, ToBase64(bytes));
    }
    return fmt::format("<RSAKeyValue>{}</RSAKeyValue>", elements);
}

Number NumberIn(std::string_view xml, std::string_view element) {
    const std::string opening = fmt::format("<{}>", element);
    const size_t start = xml.find(opening);
    // Without the opening, `start` is npos and this search finds nothing either, so one check
    // covers both. The brackets keep P from matching DP.
    const size_t end = xml.find(fmt::format("</{}>", element), start);
    Require(end != std::string_view::npos, fmt::format("The key has no {}", element));
    const Bytes bytes = FromBase64(std::string(xml.substr(0, end).substr(start + opening.size())));
    return Number(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

Key FromXml(std::string_view xml, std::span<const KeyPart> parts) {
    const std::unique_ptr<OSSL_PARAM_BLD, FreeWith<OSSL_PARAM_BLD_free>> builder(OSSL_PARAM_BLD_new());
    // The builder holds only pointers until OSSL_PARAM_BLD_to_param, so the numbers must live that
    // long. Growth of the vector moves their owners, not the numbers.
    std::vector<Number> numbers;
    for (const KeyPart& part : parts) {
        OSSL_PARAM_BLD_push_BN(builder.get(), part.parameter,
                               numbers.emplace_back(NumberIn(xml, part.element)).get());
    }
    const std::unique_ptr<OSSL_PARAM, FreeWith<OSSL_PARAM_free>> parameters(
        OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    Require(EVP_PKEY_fromdata_init(context.get()) == 1 &&
                EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, parameters.get()) == 1,
            "The key is unusable");
    return Key(key);
}

Bytes RunRsa(ByteView data, const Key& key, decltype(EVP_PKEY_encrypt_init) begin,
             decltype(EVP_PKEY_encrypt) run) {
    const KeyContext context(EVP_PKEY_CTX_new(key.get(), nullptr));
    Bytes result(EVP_PKEY_get_size(key.get()));
    // Goes in as the room in `result` and comes back as the bytes written, which are fewer than
    // the key's size after a decryption.
    size_t size = result.size();
    // `begin` must come first, as the padding is set on the operation that it starts.
    Require(begin(context.get()) == 1 &&
                EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
                run(context.get(), result.data(), &size, data.data(), data.size()) == 1,
            "The data does not fit the key");
    result.resize(size);
    return result;
}

Bytes RunDes(ByteView data, ByteView key, ByteView vector, decltype(EVP_EncryptInit) begin) {
    Require(key.size() == kDesSize && vector.size() == kDesSize, "A DES key and vector have 8 bytes each");
    // Triple DES with one key three times is DES, and needs no legacy provider on the device.
    Bytes tripled;
    for (int i = 0; i < 3; ++i) tripled.insert(tripled.end(), key.begin(), key.end());

    const std::unique_ptr<EVP_CIPHER_CTX, FreeWith<EVP_CIPHER_CTX_free>> context(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 8 bytes, so one more block is enough: 10 bytes become 16, and 16 become
    // 24.
    Bytes result(data.size() + kDesSize);
    int body = 0;
    int tail = 0;
    // `begin` sets the direction that both EVP_Cipher calls follow. The final call handles the
    // padded last block, and writes behind the `body` bytes already there.
    Require(begin(context.get(), EVP_des_ede3_cbc(), tripled.data(), vector.data()) == 1 &&
                EVP_CipherUpdate(context.get(), result.data(), &body, data.data(),
                                 static_cast<int>(data.size())) == 1 &&
                EVP_CipherFinal_ex(context.get(), result.data() + body, &tail) == 1,
            "The data does not fit the key");
    result.resize(body + tail);
    return result;
}

}  // namespace

void Encrypt::RSAGenerateKey(std::string& privateKey, std::string& publicKey) {
    const Key key(EVP_RSA_gen(kRsaBits));
    Require(key != nullptr, "No key could be made");
    privateKey = ToXml(key, kPrivateParts);
    publicKey = ToXml(key, kPublicParts);
}

Bytes Encrypt::RSAEncrypt(ByteView data, std::string_view publicKey) {
    // The private text serves here too, since only Modulus and Exponent are looked up.
    return RunRsa(data, FromXml(publicKey, kPublicParts), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt);
}

Bytes Encrypt::RSADecrypt(ByteView data, std::string_view privateKey) {
    // The public text does not do here: NumberIn throws when it finds no P.
    return RunRsa(data, FromXml(privateKey, kPrivateParts), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt);
}

Bytes Encrypt::DESEncrypt(ByteView data, ByteView desrgbKey, ByteView desrgbIV) {
    return RunDes(data, desrgbKey, desrgbIV, EVP_EncryptInit);
}

Bytes Encrypt::DESDecrypt(ByteView data, ByteView desrgbKey, ByteView desrgbIV) {
    return RunDes(data, desrgbKey, desrgbIV, EVP_DecryptInit);
}
