/*
 * Converts a segment header between its fields and its 24 bytes on the wire, the same way on any
 * host because each number goes through the little-endian helpers.
 */
#include "engine/net/kcp_segment.h"

#include "engine/core/little_endian.h"

namespace engine {

KcpHeader KcpHeader::Read(std::span<const uint8_t, kSize> bytes) {
    return {
        .conversation = LoadLittleEndian<uint32_t>(&bytes[0]),
        .command = static_cast<KcpCommand>(bytes[4]),
        .fragmentsLeft = bytes[5],
        .window = LoadLittleEndian<uint16_t>(&bytes[6]),
        .timeStamp = LoadLittleEndian<uint32_t>(&bytes[8]),
        .sequence = LoadLittleEndian<uint32_t>(&bytes[12]),
        .nextExpected = LoadLittleEndian<uint32_t>(&bytes[16]),
        .length = LoadLittleEndian<uint32_t>(&bytes[20]),
    };
}

// Appends in the order of the offsets in `Read`: 4, 1, 1, 2 and four times 4 bytes, together
// `kSize`. A change of order or width has to be made in both.
void KcpHeader::AppendTo(std::vector<uint8_t>& datagram) const {
    AppendLittleEndian(datagram, conversation);
    AppendLittleEndian(datagram, static_cast<uint8_t>(command));
    AppendLittleEndian(datagram, fragmentsLeft);
    AppendLittleEndian(datagram, window);
    AppendLittleEndian(datagram, timeStamp);
    AppendLittleEndian(datagram, sequence);
    AppendLittleEndian(datagram, nextExpected);
    AppendLittleEndian(datagram, length);
}

}  // namespace engine
