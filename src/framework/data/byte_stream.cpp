#include "framework/data/byte_stream.h"

#include <algorithm>

#include "engine/core/errors.h"

int64_t SeekTarget(int offset, SeekOrigin origin, int64_t position, int64_t length) {
    switch (origin) {
        case SeekOrigin::Current: return position + offset;
        case SeekOrigin::End: return length + offset;
        default: return offset;
    }
}

int ByteStream::Seek(int offset, SeekOrigin origin) {
    const int64_t target = SeekTarget(offset, origin, m_position, Length());
    if (target < 0 || target > Length()) throw engine::ArgumentError("The position lies outside the stream");
    return m_position = static_cast<int>(target);
}

int ByteStream::Read(std::span<uint8_t> target) {
    const auto count = static_cast<int>(std::min<size_t>(target.size(), Length() - m_position));
    std::copy_n(m_bytes.begin() + m_position, count, target.begin());
    m_position += count;
    return count;
}

int ByteStream::ReadByte() {
    return m_position < Length() ? m_bytes[m_position++] : -1;
}

engine::Bytes StreamByteHelper::StreamToBytes(ByteStream& stream) {
    engine::Bytes bytes(stream.Length());
    stream.Read(bytes);
    stream.Seek(0);
    return bytes;
}

std::shared_ptr<ByteStream> StreamByteHelper::BytesToStream(engine::Bytes bytes) {
    return std::make_shared<ByteStream>(std::move(bytes));
}
