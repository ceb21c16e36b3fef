#pragma once

#include <memory>
#include <span>

#include "framework/data/byte_stream.h"
#include "net/sproto/sproto_type_size.h"

/// The buffer that messages are encoded into. It doubles as needed, up to `encode_max_size`.
class SprotoStream {
public:
    SprotoStream() = default;
    SprotoStream(const SprotoStream&) = delete;
    SprotoStream& operator=(const SprotoStream&) = delete;

    int Position() const { return m_position; }
    /// The whole capacity, written or not.
    const engine::Bytes& Buffer() const { return m_buffer; }
    /// The bytes in front of the position.
    engine::ByteView Written() const { return std::span(m_buffer).first(m_position); }

    /// Moves the position, and answers it. `End` counts from the end of the capacity.
    int Seek(int offset, SeekOrigin origin);
    void Read(std::span<uint8_t> target);
    void Write(engine::ByteView bytes);
    void WriteByte(uint8_t byte) { Write({&byte, 1}); }
    /// Moves what was written from `position` on by `count` bytes towards the start, and the position too.
    void MoveUp(int position, int count);

    uint8_t Get(int index) const;
    void Set(int index, uint8_t byte);

private:
    friend class SprotoTypeSerialize;

    void Reserve(int64_t size);

    engine::Bytes m_buffer = engine::Bytes(128);
    int m_position = 0;
    int m_nesting = 0;  ///< Messages that are being written inside the outermost one.
    /// Encoders watch this, since a script may leave one open for longer than its stream lives.
    const std::shared_ptr<void> m_lifetime = std::make_shared<char>();
};
