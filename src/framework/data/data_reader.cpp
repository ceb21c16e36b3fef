/*
 * Decodes a binary table from front to back out of bytes held in memory. Each value passes through
 * Take, which checks the size and moves the position; arrays first check the whole count, then
 * read their elements the same way. A sub-reader from BeginStruct narrows only the bound and
 * shares the position, so its reads move the parent too, and readers must be used in the order of
 * the data.
 */
#include "framework/data/data_reader.h"

#include <algorithm>
#include <bit>

#include <fmt/core.h>

#include "engine/core/little_endian.h"
#include "engine/core/utf8.h"

struct DataReader::Stream {
    engine::Bytes bytes;
    int64_t position = 0;
};

DataReader::DataReader(engine::Bytes stream)
    : m_stream(std::make_shared<Stream>(Stream{std::move(stream)})),
      m_boundPos(std::ssize(m_stream->bytes)) {}

DataReader::DataReader(engine::Bytes stream, int64_t boundpos) : DataReader(std::move(stream)) {
    // Not cut to the number of bytes, which is why ConsumeData checks against those separately.
    m_boundPos = boundpos;
}

DataReader::DataReader(const DataReader& reader, int64_t boundpos)
    : m_stream(reader.m_stream), m_boundPos(std::min(boundpos, reader.m_boundPos)) {}

int64_t DataReader::Position() const {
    return m_stream->position;
}

bool DataReader::IsDataEnough(int64_t size) const {
    // Taking the position from the bound, rather than adding `size` to it, cannot overflow however
    // large a size the table claims.
    return size >= 0 && Position() <= m_boundPos && size <= m_boundPos - Position();
}

void DataReader::ConsumeData(int64_t size) const {
    if (!IsDataEnough(size)) FailBound(size);
    if (size > std::ssize(m_stream->bytes) - Position()) {
        throw DataBoundError("The data ends before its bound");
    }
}

void DataReader::FailBound(int64_t size) const {
    throw DataBoundError(
        fmt::format("Out of struct bound pos:{0}/{1} need size:{2}", Position(), m_boundPos, size));
}

engine::ByteView DataReader::Take(int64_t size) {
    ConsumeData(size);
    m_stream->position += size;
    return engine::ByteView(m_stream->bytes).subspan(Position() - size, size);
}

template <class Read>
auto DataReader::ReadArray(int length, int64_t leastElementSize, Read read) {
    // A count of 1,000,000 with 100 bytes left asks for 4,000,000 bytes of 32-bit values, and
    // throws before the reserve. A negative count makes a negative size, which throws too.
    ConsumeData(length * leastElementSize);
    std::vector<std::invoke_result_t<Read, DataReader&>> elements;
    elements.reserve(length);
    for (int i = 0; i < length; ++i) elements.push_back(std::invoke(read, *this));
    return elements;
}

template <class Row>
std::vector<Row> DataReader::ReadRows(int length, Row (DataReader::*readRow)(int)) {
    // A row takes at least the 4 bytes of its own count, and an empty row is just that.
    return ReadArray(length, sizeInt32,
                     [readRow](DataReader& self) { return (self.*readRow)(self.ReadInt32()); });
}

bool DataReader::ReadHeader() {
    // A text that differs leaves the version unread. Data too short for either value throws
    // instead of answering false.
    return ReadString() == kHeaderText && ReadInt32() == CombineFileVersion;
}

int32_t DataReader::ReadTag() {
    // One to three bytes left also count as the end, and stay unread.
    return IsDataEnough(sizeInt32) ? ReadInt32() : -1;
}

int32_t DataReader::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

uint32_t DataReader::ReadUInt32() {
    return engine::LoadLittleEndian<uint32_t>(Take(sizeUInt32).data());
}

int64_t DataReader::ReadInt64() {
    return static_cast<int64_t>(ReadUInt64());
}

uint64_t DataReader::ReadUInt64() {
    return engine::LoadLittleEndian<uint64_t>(Take(sizeUInt64).data());
}

float DataReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

bool DataReader::ReadBool() {
    return Take(sizeBool).front() != 0;
}

std::string DataReader::ReadString() {
    // The length counts bytes, not characters, and a negative one throws in Take.
    return engine::utf8::Repair(engine::AsText(Take(ReadInt32())));
}

std::vector<int32_t> DataReader::ReadInt32Array(int length) {
    return ReadArray(length, sizeInt32, &DataReader::ReadInt32);
}

std::vector<uint32_t> DataReader::ReadUInt32Array(int length) {
    return ReadArray(length, sizeUInt32, &DataReader::ReadUInt32);
}

std::vector<int64_t> DataReader::ReadInt64Array(int length) {
    return ReadArray(length, sizeInt64, &DataReader::ReadInt64);
}

std::vector<uint64_t> DataReader::ReadUInt64Array(int length) {
    return ReadArray(length, sizeUInt64, &DataReader::ReadUInt64);
}

std::vector<float> DataReader::ReadFloatArray(int length) {
    return ReadArray(length, sizeFloat, &DataReader::ReadFloat);
}

std::vector<bool> DataReader::ReadBoolArray(int length) {
    return ReadArray(length, sizeBool, &DataReader::ReadBool);
}

std::vector<std::string> DataReader::ReadStringArray(int length) {
    // Only the 4-byte length of each string can be checked ahead; ReadString checks the letters.
    return ReadArray(length, sizeInt32, &DataReader::ReadString);
}

std::vector<std::vector<int32_t>> DataReader::ReadInt32Array2(int length) {
    return ReadRows(length, &DataReader::ReadInt32Array);
}

std::vector<std::vector<int64_t>> DataReader::ReadInt64Array2(int length) {
    return ReadRows(length, &DataReader::ReadInt64Array);
}

std::vector<std::vector<bool>> DataReader::ReadBoolArray2(int length) {
    return ReadRows(length, &DataReader::ReadBoolArray);
}

std::vector<std::vector<std::string>> DataReader::ReadStringArray2(int length) {
    return ReadRows(length, &DataReader::ReadStringArray);
}

DataReader DataReader::BeginStruct() {
    const int32_t size = ReadInt32();
    if (size < 0) FailBound(size);
    // The size counts from behind itself: read at position 10, a size of 20 bounds the fields at
    // 34, or at this reader's own bound if that is nearer.
    return {*this, Position() + size};
}
