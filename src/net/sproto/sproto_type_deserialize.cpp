#include "net/sproto/sproto_type_deserialize.h"

#include <utility>

#include <fmt/core.h>

#include "engine/core/little_endian.h"
#include "net/sproto/sproto_type_base.h"

namespace {

template <class T>
T ReadNumber(SprotoTypeReader& reader) {
    return engine::LoadLittleEndian<T>(reader.Take(sizeof(T)).data());
}

bool IsIntegerWidth(uint32_t width) {
    return width == sizeof(int32_t) || width == sizeof(int64_t);
}

int64_t LoadInteger(engine::ByteView bytes) {
    if (bytes.size() == sizeof(int32_t)) return engine::LoadLittleEndian<int32_t>(bytes.data());
    return engine::LoadLittleEndian<int64_t>(bytes.data());
}

template <class Container>
Container CopyOf(engine::ByteView bytes) {
    return Container(bytes.begin(), bytes.end());
}

SprotoTypeDeserialize::Message Decode(const SprotoTypeReader& reader, const std::string& fullname) {
    SprotoTypeDeserialize::Message message = SprotoTypeBase::Create(fullname);
    message->init(reader);
    return message;
}

}  // namespace

/// Reads a list whose elements each have a length in front; `readElement` consumes that many bytes.
template <class ReadElement>
auto SprotoTypeDeserialize::ReadSizedElements(ReadElement readElement) {
    std::vector<decltype(readElement(0))> list;
    for (uint32_t left = ReadDataLength(); left > 0;) {
        if (left < SprotoTypeSize::sizeof_length) SprotoTypeSize::error("error array size.");
        left -= SprotoTypeSize::sizeof_length;
        const auto length = ReadNumber<uint32_t>(m_data);
        if (length > left) SprotoTypeSize::error("error array object.");
        left -= length;
        list.push_back(readElement(length));
    }
    return list;
}

void SprotoTypeDeserialize::init(engine::ByteView data, int offset) {
    if (offset < 0 || !std::in_range<int>(data.size())) SprotoTypeSize::error("invalid pos.");
    init({std::make_shared<engine::Bytes>(data.begin(), data.end()), offset,
          static_cast<int>(data.size()) - offset});
}

void SprotoTypeDeserialize::init(const SprotoTypeReader& reader) {
    m_data = reader;
    clear();
    const int wordBytes = ReadNumber<uint16_t>(m_data) * SprotoTypeSize::sizeof_field;
    m_data.Take(wordBytes);
    m_words.Init(m_data.Buffer(), m_data.Offset() - wordBytes, wordBytes);
}

void SprotoTypeDeserialize::clear() {
    m_words = {};
    m_data.Seek(0);
    m_tag = -1;
    m_value = -1;
}

int SprotoTypeDeserialize::read_tag() {
    while (m_words.Remaining() > 0) {
        const auto word = ReadNumber<uint16_t>(m_words);
        if (word % 2 == 1) {
            m_tag += (word + 1) / 2;
            continue;
        }
        m_value = word / 2 - 1;
        return ++m_tag;
    }
    return -1;
}

void SprotoTypeDeserialize::read_unknow_data() {
    if (m_value < 0) m_data.Take(ReadDataLength());
}

int64_t SprotoTypeDeserialize::read_integer() {
    if (m_value >= 0) return m_value;
    const auto width = ReadNumber<uint32_t>(m_data);
    if (!IsIntegerWidth(width)) SprotoTypeSize::error(fmt::format("read invalid integer size ({})", width));
    return LoadInteger(m_data.Take(width));
}

std::vector<int64_t> SprotoTypeDeserialize::read_integer_list() {
    const uint32_t length = ReadDataLength();
    if (length == 0) return {};
    const uint8_t width = m_data.ReadByte();
    const uint32_t size = length - 1;
    if (!IsIntegerWidth(width)) SprotoTypeSize::error(fmt::format("error intlen({})", width));
    if (size % width != 0)
        SprotoTypeSize::error(fmt::format("error array size({})@sizeof(Uint{})", size, width * 8));

    std::vector<int64_t> list(size / width);
    for (int64_t& value : list) value = LoadInteger(m_data.Take(width));
    return list;
}

double SprotoTypeDeserialize::read_decimal(double floor) {
    return static_cast<double>(read_integer()) / floor;
}

std::vector<double> SprotoTypeDeserialize::read_decimal_list(double floor) {
    std::vector<double> list;
    for (const int64_t value : read_integer_list()) list.push_back(static_cast<double>(value) / floor);
    return list;
}

bool SprotoTypeDeserialize::read_boolean() const {
    if (m_value < 0) SprotoTypeSize::error("read invalid boolean.");
    return m_value != 0;
}

std::vector<bool> SprotoTypeDeserialize::read_boolean_list() {
    return CopyOf<std::vector<bool>>(m_data.Take(ReadDataLength()));
}

std::string SprotoTypeDeserialize::read_string() {
    return CopyOf<std::string>(m_data.Take(ReadDataLength()));
}

std::vector<std::string> SprotoTypeDeserialize::read_string_list() {
    return ReadSizedElements([this](uint32_t length) { return CopyOf<std::string>(m_data.Take(length)); });
}

engine::Bytes SprotoTypeDeserialize::read_binary() {
    return CopyOf<engine::Bytes>(m_data.Take(ReadDataLength()));
}

std::vector<engine::Bytes> SprotoTypeDeserialize::read_binary_list() {
    return ReadSizedElements([this](uint32_t length) { return CopyOf<engine::Bytes>(m_data.Take(length)); });
}

SprotoTypeDeserialize::Message SprotoTypeDeserialize::read_obj(const std::string& fullname) {
    return Decode(m_data.TakeNested(ReadDataLength()), fullname);
}

std::vector<SprotoTypeDeserialize::Message> SprotoTypeDeserialize::read_obj_list(
    const std::string& fullname) {
    return ReadSizedElements([&](uint32_t length) { return Decode(m_data.TakeNested(length), fullname); });
}

uint32_t SprotoTypeDeserialize::ReadDataLength() {
    if (m_value >= 0) SprotoTypeSize::error("invalid array value.");
    const auto length = ReadNumber<uint32_t>(m_data);
    if (std::cmp_greater(length, m_data.Remaining())) SprotoTypeSize::error("invalid pos.");
    return length;
}
