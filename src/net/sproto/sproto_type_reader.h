#pragma once

#include <memory>
#include <span>

#include "net/sproto/sproto_type_size.h"

/// A cursor over a range of a shared buffer. It fails with "invalid pos." rather than leave the range.
class SprotoTypeReader {
public:
    SprotoTypeReader() = default;
    SprotoTypeReader(std::shared_ptr<const engine::Bytes> buffer, int offset, int size);

    /// Reads the `size` bytes from `offset` on.
    void Init(std::shared_ptr<const engine::Bytes> buffer, int offset, int size);

    /// Counted from the first byte of the range, as `Seek` is.
    int Position() const { return m_position - m_begin; }
    int Length() const { return m_end - m_begin; }
    int Remaining() const { return m_end - m_position; }
    const std::shared_ptr<const engine::Bytes>& Buffer() const { return m_buffer; }
    /// The position counted from the start of the buffer.
    int Offset() const { return m_position; }

    void Seek(int position);
    uint8_t ReadByte() { return Take(1)[0]; }
    void Read(std::span<uint8_t> target);
    /// Moves past the next `count` bytes, and answers them.
    engine::ByteView Take(size_t count);
    /// Moves past the next `count` bytes, and answers a reader of the message they hold.
    SprotoTypeReader TakeNested(size_t count);

private:
    std::shared_ptr<const engine::Bytes> m_buffer;
    int m_begin = 0;
    int m_position = 0;
    int m_end = 0;
    int m_nesting = 0;
};
