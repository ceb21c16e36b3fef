#include "assets/update/partial_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/little_endian.h"
#include "framework/data/file_helper.h"

namespace {

constexpr size_t kTotalOffset = 4;
constexpr size_t kWrittenOffset = 12;

}  // namespace

PartialFile::PartialFile(std::string target) : m_target(std::move(target)), m_path(m_target + kSuffix) {
    if (!ReadTail()) Restart(0);
}

bool PartialFile::ReadTail() {
    std::ifstream file(m_path, std::ios::binary);
    const int64_t length = file.seekg(-static_cast<int64_t>(FileTailLength), std::ios::end).tellg();
    if (!file.read(reinterpret_cast<char*>(m_buffer.data()), FileTailLength)) return false;
    m_total = engine::LoadLittleEndian<int64_t>(&m_buffer[kTotalOffset]);
    m_written = engine::LoadLittleEndian<int64_t>(&m_buffer[kWrittenOffset]);
    return std::equal(VerifyCode.begin(), VerifyCode.end(), m_buffer.begin()) && m_written < m_total &&
           m_written == length;
}

void PartialFile::Restart(int64_t total) {
    Close();
    m_total = total;
    m_written = 0;
    FileHelper::DeleteFileSync(m_path);
}

void PartialFile::Append(engine::ByteView piece) {
    if (piece.size() > MaxRead) throw engine::ArgumentError("A piece of a download is too long");
    Open();
    const int64_t written = m_written + std::ssize(piece);
    uint8_t* tail = std::ranges::copy(piece, m_buffer.data()).out;
    std::ranges::copy(VerifyCode, tail);
    engine::StoreLittleEndian(tail + kTotalOffset, m_total);
    engine::StoreLittleEndian(tail + kWrittenOffset, written);

    const size_t size = piece.size() + FileTailLength;
    for (size_t done = 0; done < size;) {
        const ssize_t count =
            pwrite(m_descriptor, &m_buffer[done], size - done, m_written + static_cast<off_t>(done));
        if (count < 0 && errno != EINTR) Fail();
        if (count > 0) done += static_cast<size_t>(count);
    }
    m_written = written;
}

void PartialFile::Complete() {
    Open();
    if (ftruncate(m_descriptor, m_total) != 0 || close(std::exchange(m_descriptor, -1)) != 0) Fail();
    if (std::rename(m_path.c_str(), m_target.c_str()) != 0) Fail();
}

void PartialFile::Open() {
    if (m_descriptor < 0)
        m_descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_descriptor < 0) Fail();
}

void PartialFile::Close() {
    if (m_descriptor >= 0) close(std::exchange(m_descriptor, -1));
}

void PartialFile::Fail() const {
    const std::string reason = std::generic_category().message(errno);
    throw engine::IoError("Cannot write " + m_path + ": " + reason);
}
