#include "net/sproto/sproto_type_serialize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/core.h>

#include "engine/core/little_endian.h"
#include "net/sproto/sproto_stream.h"
#include "net/sproto/sproto_type_base.h"

namespace {

constexpr int64_t kLargestInlineValue = 32'766;
constexpr int64_t kMostSkippedTags = 32'768;
constexpr uint16_t kDataPartWord = 0;

template <class T>
void WriteNumber(SprotoStream& stream, T value) {
    std::array<uint8_t, sizeof(T)> bytes;
    engine::StoreLittleEndian(bytes.data(), value);
    stream.Write(bytes);
}

/// Writes over bytes that were reserved earlier, and leaves the position alone.
template <class T>
void PatchNumber(SprotoStream& stream, int position, T value) {
    const int end = stream.Position();
    stream.Seek(position, SeekOrigin::Begin);
    WriteNumber(stream, value);
    stream.Seek(end, SeekOrigin::Begin);
}

template <class WriteContent>
void WriteWithLength(SprotoStream& stream, WriteContent writeContent) {
    const int start = stream.Seek(SprotoTypeSize::sizeof_length, SeekOrigin::Current);
    writeContent();
    PatchNumber(stream, start - SprotoTypeSize::sizeof_length,
                static_cast<uint32_t>(stream.Position() - start));
}

void WriteInteger(SprotoStream& stream, int64_t value, bool narrow) {
    narrow ? WriteNumber(stream, static_cast<int32_t>(value)) : WriteNumber(stream, value);
}

bool FitsNarrow(int64_t value) {
    return std::in_range<int32_t>(value);
}

int64_t ToFixedPoint(double value, double floor) {
    const double rounded = std::round(value * floor);
    if (!(rounded >= -0x1p63 && rounded < 0x1p63))
        SprotoTypeSize::error(fmt::format("invalid decimal ({})", value));
    return static_cast<int64_t>(rounded);
}

}  // namespace

template <class WriteContent>
void SprotoTypeSerialize::AddDataField(int tag, WriteContent writeContent) {
    AddField(tag, kDataPartWord);
    WriteWithLength(Stream(), writeContent);
}

void SprotoTypeSerialize::open(SprotoStream& stream) {
    m_stream = &stream;
    m_streamLifetime = stream.m_lifetime;
    m_start = stream.Position();
    m_wordCount = 0;
    m_lastTag = -1;
    stream.Seek(DataStart(), SeekOrigin::Begin);
}

int SprotoTypeSerialize::close() {
    SprotoStream& stream = Stream();
    m_streamLifetime.reset();
    PatchNumber(stream, m_start, static_cast<uint16_t>(m_wordCount));
    const int headerEnd =
        m_start + SprotoTypeSize::sizeof_header + m_wordCount * SprotoTypeSize::sizeof_field;
    stream.MoveUp(DataStart(), DataStart() - headerEnd);
    return stream.Position() - m_start;
}

void SprotoTypeSerialize::write_integer(int64_t value, int tag) {
    if (value >= 0 && value <= kLargestInlineValue)
        return AddField(tag, static_cast<uint16_t>((value + 1) * 2));
    AddDataField(tag, [&] { WriteInteger(Stream(), value, FitsNarrow(value)); });
}

void SprotoTypeSerialize::write_integer(const std::vector<int64_t>& list, int tag) {
    AddDataField(tag, [&] {
        if (list.empty()) return;
        const bool narrow = std::all_of(list.begin(), list.end(), FitsNarrow);
        Stream().WriteByte(narrow ? sizeof(int32_t) : sizeof(int64_t));
        for (const int64_t value : list) WriteInteger(Stream(), value, narrow);
    });
}

void SprotoTypeSerialize::write_decimal(double value, double floor, int tag) {
    write_integer(ToFixedPoint(value, floor), tag);
}

void SprotoTypeSerialize::write_decimal(const std::vector<double>& list, double floor, int tag) {
    std::vector<int64_t> integers;
    integers.reserve(list.size());
    for (const double value : list) integers.push_back(ToFixedPoint(value, floor));
    write_integer(integers, tag);
}

void SprotoTypeSerialize::write_boolean(bool value, int tag) {
    write_integer(value ? 1 : 0, tag);
}

void SprotoTypeSerialize::write_boolean(const std::vector<bool>& list, int tag) {
    AddDataField(tag, [&] {
        for (const bool value : list) Stream().WriteByte(value ? 1 : 0);
    });
}

void SprotoTypeSerialize::write_string(std::string_view text, int tag) {
    write_binary(engine::AsBytes(text), tag);
}

void SprotoTypeSerialize::write_string(const std::vector<std::string>& list, int tag) {
    AddDataField(tag, [&] {
        for (const std::string& text : list)
            WriteWithLength(Stream(), [&] { Stream().Write(engine::AsBytes(text)); });
    });
}

void SprotoTypeSerialize::write_binary(engine::ByteView bytes, int tag) {
    AddDataField(tag, [&] { Stream().Write(bytes); });
}

void SprotoTypeSerialize::write_binary(const std::vector<engine::Bytes>& list, int tag) {
    AddDataField(tag, [&] {
        for (const engine::Bytes& bytes : list) WriteWithLength(Stream(), [&] { Stream().Write(bytes); });
    });
}

void SprotoTypeSerialize::write_obj(SprotoTypeBase& message, int tag) {
    AddDataField(tag, [&] { WriteNested(message); });
}

void SprotoTypeSerialize::write_obj(const std::vector<std::shared_ptr<SprotoTypeBase>>& list, int tag) {
    AddDataField(tag, [&] {
        for (const auto& message : list) {
            if (!message) SprotoTypeSize::error("error array object.");
            WriteWithLength(Stream(), [&] { WriteNested(*message); });
        }
    });
}

SprotoStream& SprotoTypeSerialize::Stream() const {
    if (m_streamLifetime.expired()) SprotoTypeSize::error("the encoder is not open.");
    return *m_stream;
}

int SprotoTypeSerialize::DataStart() const {
    // Every field may need a second word, for the tags skipped in front of it.
    return m_start + SprotoTypeSize::sizeof_header + 2 * m_maxFieldCount * SprotoTypeSize::sizeof_field;
}

void SprotoTypeSerialize::AddField(int tag, uint16_t word) {
    const int64_t skipped = int64_t{tag} - m_lastTag - 1;
    if (skipped < 0 || skipped > kMostSkippedTags)
        SprotoTypeSize::error(fmt::format("invalid tag ({})", tag));
    if (skipped > 0) AddWord(static_cast<uint16_t>(skipped * 2 - 1));
    AddWord(word);
    m_lastTag = tag;
}

void SprotoTypeSerialize::AddWord(uint16_t word) {
    SprotoStream& stream = Stream();
    if (m_wordCount >= 2 * m_maxFieldCount) SprotoTypeSize::error("too many fields.");
    PatchNumber(stream, m_start + SprotoTypeSize::sizeof_header + m_wordCount * SprotoTypeSize::sizeof_field,
                word);
    ++m_wordCount;
}

void SprotoTypeSerialize::WriteNested(SprotoTypeBase& message) {
    SprotoStream& stream = Stream();
    if (stream.m_nesting >= SprotoTypeSize::kMaxNesting)
        SprotoTypeSize::error("object is nested too deeply.");
    ++stream.m_nesting;
    try {
        message.encode(stream);
    } catch (...) {
        --stream.m_nesting;
        throw;
    }
    --stream.m_nesting;
}
