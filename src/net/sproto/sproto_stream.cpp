#include "net/sproto/sproto_stream.h"

#include <algorithm>

#include <fmt/core.h>

int SprotoStream::Seek(int offset, SeekOrigin origin) {
    const int64_t position = SeekTarget(offset, origin, m_position, std::ssize(m_buffer));
    if (position < 0) SprotoTypeSize::error("invalid pos.");
    Reserve(position);
    return m_position = static_cast<int>(position);
}

void SprotoStream::Read(std::span<uint8_t> target) {
    if (std::ssize(target) > std::ssize(m_buffer) - m_position) SprotoTypeSize::error("invalid pos.");
    std::copy_n(m_buffer.begin() + m_position, target.size(), target.begin());
    m_position += static_cast<int>(target.size());
}

void SprotoStream::Write(engine::ByteView bytes) {
    Reserve(m_position + std::ssize(bytes));
    std::copy(bytes.begin(), bytes.end(), m_buffer.begin() + m_position);
    m_position += static_cast<int>(bytes.size());
}

void SprotoStream::MoveUp(int position, int count) {
    if (count <= 0) return;
    if (position < count || position > m_position) SprotoTypeSize::error("invalid pos.");
    std::copy(m_buffer.begin() + position, m_buffer.begin() + m_position,
              m_buffer.begin() + (position - count));
    m_position -= count;
}

uint8_t SprotoStream::Get(int index) const {
    if (index < 0 || index >= std::ssize(m_buffer))
        SprotoTypeSize::error(fmt::format("invalid idx:{} @get", index));
    return m_buffer[index];
}

void SprotoStream::Set(int index, uint8_t byte) {
    if (index < 0 || index >= std::ssize(m_buffer))
        SprotoTypeSize::error(fmt::format("invalid idx:{} @set", index));
    m_buffer[index] = byte;
}

void SprotoStream::Reserve(int64_t size) {
    int64_t capacity = std::ssize(m_buffer);
    while (capacity < size) capacity *= 2;
    if (capacity >= SprotoTypeSize::encode_max_size) {
        SprotoTypeSize::error(fmt::format("object is too large (>{})", SprotoTypeSize::encode_max_size));
    }
    m_buffer.resize(capacity);
}
