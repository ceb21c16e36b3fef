#pragma once

#include <memory>

#include "engine/core/bytes.h"

enum class SeekOrigin { Begin, Current, End };

/// The position that a seek asks for in a stream of that length; it may lie outside.
int64_t SeekTarget(int offset, SeekOrigin origin, int64_t position, int64_t length);

/// A read-only stream over bytes of its own.
class ByteStream {
public:
    explicit ByteStream(engine::Bytes bytes) : m_bytes(std::move(bytes)) {}

    int Length() const { return static_cast<int>(m_bytes.size()); }
    int Position() const { return m_position; }
    /// Answers the new position. Throws `engine::ArgumentError` for one outside the stream.
    int Seek(int offset, SeekOrigin origin = SeekOrigin::Begin);

    /// Fills as much of `target` as there are bytes left for, and answers that count.
    int Read(std::span<uint8_t> target);
    /// -1 at the end.
    int ReadByte();
    /// Every byte, wherever the position is.
    const engine::Bytes& ToArray() const { return m_bytes; }

private:
    engine::Bytes m_bytes;
    int m_position = 0;
};

/// Converts between streams and bytes.
class StreamByteHelper {
public:
    /// As many bytes as the stream is long: those from its position on, then zeros. Rewinds the stream.
    static engine::Bytes StreamToBytes(ByteStream& stream);
    static std::shared_ptr<ByteStream> BytesToStream(engine::Bytes bytes);
};
