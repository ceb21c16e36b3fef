/*
 * Feeds bytes into one OpenSSL digest context and turns the result into text: construct, call
 * `Add` as often as needed, then `Finish` once.
 */
#include "framework/data/md5.h"

#include <array>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/errors.h"

Md5::Md5() : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) != 1) {
        throw engine::InvalidOperationError("The system offers no MD5 digest");
    }
}

std::string Md5::Of(engine::ByteView bytes) {
    Md5 digest;
    digest.Add(bytes);
    return digest.Finish();
}

void Md5::Add(engine::ByteView bytes) {
    EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    std::array<uint8_t, 16> digest{};
    EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
    // The format applies to each byte, so 10 becomes "0a" and the 16 bytes give 32 characters.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}
