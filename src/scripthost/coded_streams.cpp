/*
 * Reads and writes protobuf fields, leaving varints and fixed-width values to the library. On
 * reading, a limit marks the end of the current message: an embedded one narrows it to its own
 * length and restores it afterwards, and a failed read becomes an exception in `Require`. On
 * writing, bytes are appended to one buffer, so an embedded message must know its size before its
 * content is written.
 */
#include "scripthost/coded_streams.h"

#include <bit>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace {

using Encoder = google::protobuf::io::CodedOutputStream;
using WireFormat = google::protobuf::internal::WireFormatLite;

void Require(bool wellFormed) {
    if (!wellFormed) throw InvalidMessageError("The message is cut short or malformed");
}

}  // namespace

CodedInputStream::CodedInputStream(engine::Bytes bytes) : m_bytes(std::move(bytes)) {
    const int size = static_cast<int>(m_bytes.size());
    // The stream reads `m_bytes` in place, so these must not change afterwards. Being declared
    // first, they also outlive it.
    m_stream = std::make_unique<google::protobuf::io::CodedInputStream>(m_bytes.data(), size);
    m_stream->PushLimit(size);
}

// Defined here because the header only declares the library's stream, and `unique_ptr` needs the
// full type to delete it.
CodedInputStream::~CodedInputStream() = default;

bool CodedInputStream::IsAtEnd() const {
    return m_stream->BytesUntilLimit() == 0;
}

uint32_t CodedInputStream::ReadTag() {
    // The library answers 0 both at the end and for a bad tag. Settling the end first lets field
    // number 0 count as malformed below.
    if (IsAtEnd()) return m_lastTag = 0;
    m_lastTag = m_stream->ReadTag();
    Require(WireFormat::GetTagFieldNumber(m_lastTag) != 0);
    return m_lastTag;
}

void CodedInputStream::SkipLastField() {
    Require(WireFormat::SkipField(m_stream.get(), m_lastTag));
}

uint64_t CodedInputStream::ReadUInt64() {
    uint64_t value = 0;
    Require(m_stream->ReadVarint64(&value));
    return value;
}

int64_t CodedInputStream::ReadSInt64() {
    // ZigZag alternates signs to keep small negatives short: 0, 1, 2, 3 decode to 0, -1, 1, -2.
    return WireFormat::ZigZagDecode64(ReadUInt64());
}

uint32_t CodedInputStream::ReadFixed32() {
    uint32_t value = 0;
    Require(m_stream->ReadLittleEndian32(&value));
    return value;
}

uint64_t CodedInputStream::ReadFixed64() {
    uint64_t value = 0;
    Require(m_stream->ReadLittleEndian64(&value));
    return value;
}

float CodedInputStream::ReadFloat() {
    return std::bit_cast<float>(ReadFixed32());
}

double CodedInputStream::ReadDouble() {
    return std::bit_cast<double>(ReadFixed64());
}

int CodedInputStream::ReadLength() {
    const uint64_t length = ReadUInt64();
    // Checked before the cast and before anything is read: with 5 bytes left, a length of 6
    // throws. What passes fits an `int`.
    Require(length <= static_cast<uint64_t>(m_stream->BytesUntilLimit()));
    return static_cast<int>(length);
}

std::string CodedInputStream::ReadString() {
    std::string text;
    Require(m_stream->ReadString(&text, ReadLength()));
    return text;
}

void CodedInputStream::ReadMessage(IMessage& message) {
    const auto [outerLimit, depthLeft] = m_stream->IncrementRecursionDepthAndPushLimit(ReadLength());
    // The library's nesting budget drops below zero when messages lie too deep, which stops the
    // recursion.
    Require(depthLeft >= 0);
    message.MergeFrom(*this);
    // The message has to use up its whole length, or the outer one would go on reading in the
    // middle of it.
    Require(IsAtEnd());
    m_stream->PopLimit(outerLimit);
    m_stream->DecrementRecursionDepth();
}

uint8_t* CodedOutputStream::Extend(int count) {
    m_bytes.resize(m_bytes.size() + static_cast<size_t>(count));
    // The pointer holds only until the buffer grows again, so callers fill the room at once.
    return m_bytes.data() + m_bytes.size() - count;
}

int CodedOutputStream::ComputeUInt64Size(uint64_t value) {
    return static_cast<int>(Encoder::VarintSize64(value));
}

void CodedOutputStream::WriteUInt64(uint64_t value) {
    // Seven bits go into each byte: 300 takes two, AC 02.
    Encoder::WriteVarint64ToArray(value, Extend(ComputeUInt64Size(value)));
}

void CodedOutputStream::WriteFixed32(uint32_t value) {
    Encoder::WriteLittleEndian32ToArray(value, Extend(sizeof value));
}

void CodedOutputStream::WriteFixed64(uint64_t value) {
    Encoder::WriteLittleEndian64ToArray(value, Extend(sizeof value));
}

void CodedOutputStream::WriteFloat(float value) {
    WriteFixed32(std::bit_cast<uint32_t>(value));
}

void CodedOutputStream::WriteDouble(double value) {
    WriteFixed64(std::bit_cast<uint64_t>(value));
}

void CodedOutputStream::WriteBytes(engine::ByteView bytes) {
    WriteUInt64(bytes.size());
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void CodedOutputStream::WriteMessage(IMessage& message) {
    const auto size = static_cast<size_t>(message.CalculateSize());
    WriteUInt64(size);
    const size_t start = m_bytes.size();
    message.WriteTo(*this);
    // The length is already in the buffer, so a wrong one would make a reader misplace every field
    // that follows.
    if (m_bytes.size() - start != size)
        throw engine::InvalidOperationError("A message wrote another size than it calculated");
}
