#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class KcpCommand : uint8_t { Data = 81, Ack = 82, WindowQuery = 83, WindowAnswer = 84 };

/// The little-endian header in front of each segment of a KCP datagram.
struct KcpHeader {
    static constexpr size_t kSize = 24;

    /// Reads the header from the first `kSize` bytes. The command may be none of the known ones.
    static KcpHeader Read(std::span<const uint8_t, kSize> bytes);
    void AppendTo(std::vector<uint8_t>& datagram) const;

    uint32_t conversation = 0;
    KcpCommand command = KcpCommand::Data;
    uint8_t fragmentsLeft = 0;  ///< Segments of the same message that follow this one.
    uint16_t window = 0;        ///< The sender's free receive window, in segments.
    uint32_t timeStamp = 0;     ///< An acknowledgement echoes that of its segment.
    uint32_t sequence = 0;
    uint32_t nextExpected = 0;  ///< The sender has every segment below this one.
    uint32_t length = 0;        ///< Bytes of data behind the header.
};

/// How far `later` lies beyond `earlier` on a counter that wraps; negative when it lies before it.
constexpr int32_t WrappedDistance(uint32_t later, uint32_t earlier) {
    return static_cast<int32_t>(later - earlier);
}

}  // namespace engine
