#pragma once

#include <optional>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

/// A message on the wire: a 16-bit size of what follows it, a 16-bit id and the body, all little-endian.
struct Frame {
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kMaxBodySize = 65'533;

    /// Throws `engine::ArgumentError` for a body that is too long.
    engine::Bytes Pack() const;

    uint16_t messageId = 0;
    engine::ByteView body;
};

/// Bytes that are no frame. Nothing behind them can be trusted.
class FrameError : public engine::Exception {
public:
    using Exception::Exception;
};

/// Cuts frames out of a stream of bytes, however that arrives in pieces.
class FrameReader {
public:
    /// What a size field of 0 means. A size of 1 is always invalid.
    enum class ZeroSize { Invalid, EmptyBody };

    explicit FrameReader(ZeroSize zeroSize = ZeroSize::Invalid) : m_zeroSize(zeroSize) {}

    void Append(engine::ByteView bytes);
    /// The next frame once it is complete; its body holds until `Append`. Throws `FrameError`.
    std::optional<Frame> Next();

private:
    ZeroSize m_zeroSize;
    engine::Bytes m_bytes;
    size_t m_readIndex = 0;
};
