#pragma once

#include <string>
#include <string_view>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

/// A key or a cipher text that the cipher refuses.
class CryptographicError : public engine::Exception {
public:
    using Exception::Exception;
};

/// RSA and chained DES for scripts. An RSA key is the XML text "<RSAKeyValue>", whose elements hold the
/// numbers in base 64. Failures throw `CryptographicError`.
class Encrypt {
public:
    /// Makes a 2048-bit pair.
    static void RSAGenerateKey(std::string& privateKey, std::string& publicKey);
    /// One block with PKCS#1 version 1.5 padding, so `data` must be 11 bytes shorter than the key.
    static engine::Bytes RSAEncrypt(engine::ByteView data, std::string_view publicKey);
    static engine::Bytes RSADecrypt(engine::ByteView data, std::string_view privateKey);

    /// CBC with PKCS#7 padding. The key and the vector have 8 bytes each.
    static engine::Bytes DESEncrypt(engine::ByteView data, engine::ByteView desrgbKey,
                                    engine::ByteView desrgbIV);
    static engine::Bytes DESDecrypt(engine::ByteView data, engine::ByteView desrgbKey,
                                    engine::ByteView desrgbIV);
};
