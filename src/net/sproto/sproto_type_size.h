#pragma once

#include <string>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

/// A message that cannot be encoded, or bytes that are no message.
class SprotoError : public engine::Exception {
public:
    using Exception::Exception;
};

/// The sizes and limits of the sproto encoding, in bytes.
struct SprotoTypeSize {
    static constexpr int sizeof_header = 2;
    static constexpr int sizeof_length = 4;
    static constexpr int sizeof_field = 2;
    static constexpr int encode_max_size = 0x1000000;
    /// How deep messages may lie inside each other. It keeps hostile input from exhausting the stack.
    static constexpr int kMaxNesting = 32;

    [[noreturn]] static void error(const std::string& text) { throw SprotoError(text); }
};
