/*
 * Packs messages into length-prefixed frames and cuts them back out of a byte stream. After each
 * Append, Next is called until it returns nothing. The bodies it returns are views into the
 * reader's buffer, so they must be used or copied before more bytes are appended.
 */
#include "net/channels/frame.h"

#include <utility>

#include <fmt/core.h>

#include "engine/core/little_endian.h"

namespace {

/// The size field counts the id with the body.
constexpr size_t kIdSize = sizeof(Frame::messageId);

}  // namespace

engine::Bytes Frame::Pack() const {
    if (body.size() > kMaxBodySize) {
        throw engine::ArgumentError(fmt::format("A body of {} bytes is too long for a frame", body.size()));
    }
    engine::Bytes bytes;
    bytes.reserve(kHeaderSize + body.size());
    // A 3-byte body gives size 5 and 7 bytes in all; the longest body gives 65535, the most that
    // 16 bits hold.
    engine::AppendLittleEndian(bytes, static_cast<uint16_t>(kIdSize + body.size()));
    engine::AppendLittleEndian(bytes, messageId);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

void FrameReader::Append(engine::ByteView bytes) {
    // Frames already read are dropped only here, which keeps their bodies valid until now.
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<ptrdiff_t>(std::exchange(m_readIndex, 0)));
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

std::optional<Frame> FrameReader::Next() {
    const engine::ByteView unread = engine::ByteView(m_bytes).subspan(m_readIndex);
    if (unread.size() < Frame::kHeaderSize) return std::nullopt;
    size_t size = engine::LoadLittleEndian<uint16_t>(&unread[0]);
    if (size == 0 && m_zeroSize == ZeroSize::EmptyBody) size = kIdSize;
    if (size < kIdSize) throw FrameError(fmt::format("A frame cannot have the size {}", size));

    const size_t bodySize = size - kIdSize;
    // The read index has not moved yet, so an incomplete frame is read again from its header.
    if (unread.size() < Frame::kHeaderSize + bodySize) return std::nullopt;
    m_readIndex += Frame::kHeaderSize + bodySize;
    return Frame{engine::LoadLittleEndian<uint16_t>(&unread[2]),
                 unread.subspan(Frame::kHeaderSize, bodySize)};
}
