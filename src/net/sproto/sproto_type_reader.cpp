#include "net/sproto/sproto_type_reader.h"

#include <algorithm>
#include <utility>

namespace {

void RequireInRange(bool inRange) {
    if (!inRange) SprotoTypeSize::error("invalid pos.");
}

}  // namespace

SprotoTypeReader::SprotoTypeReader(std::shared_ptr<const engine::Bytes> buffer, int offset, int size) {
    Init(std::move(buffer), offset, size);
}

void SprotoTypeReader::Init(std::shared_ptr<const engine::Bytes> buffer, int offset, int size) {
    RequireInRange(buffer && offset >= 0 && size >= 0 && size <= std::ssize(*buffer) - offset);
    m_buffer = std::move(buffer);
    m_begin = m_position = offset;
    m_end = offset + size;
    m_nesting = 0;
}

void SprotoTypeReader::Seek(int position) {
    RequireInRange(position >= 0 && position <= Length());
    m_position = m_begin + position;
}

void SprotoTypeReader::Read(std::span<uint8_t> target) {
    const engine::ByteView bytes = Take(target.size());
    std::copy(bytes.begin(), bytes.end(), target.begin());
}

engine::ByteView SprotoTypeReader::Take(size_t count) {
    RequireInRange(std::cmp_less_equal(count, Remaining()));
    if (count == 0) return {};
    const int first = std::exchange(m_position, m_position + static_cast<int>(count));
    return std::span(*m_buffer).subspan(first, count);
}

SprotoTypeReader SprotoTypeReader::TakeNested(size_t count) {
    if (m_nesting >= SprotoTypeSize::kMaxNesting) SprotoTypeSize::error("object is nested too deeply.");
    const int first = m_position;
    Take(count);
    SprotoTypeReader nested(m_buffer, first, m_position - first);
    nested.m_nesting = m_nesting + 1;
    return nested;
}
