#include "assets/update/partial_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/little_endian.h"
#include "framework/data/file_helper.h"

namespace {

constexpr size_t kTotalOffset = 4;
constexpr size_t kWrittenOffset = 12;

struct Tail {
    int64_t total = 0;
    int64_t written = 0;
};

/// None unless the file is a valid partial file.
std::optional<Tail> ReadTail(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const int64_t length =
        file.seekg(-static_cast<int64_t>(PartialFile::FileTailLength), std::ios::end).tellg();
    std::array<uint8_t, PartialFile::FileTailLength> bytes;
    if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    const Tail tail{engine::LoadLittleEndian<int64_t>(&bytes[kTotalOffset]),
                    engine::LoadLittleEndian<int64_t>(&bytes[kWrittenOffset])};
    const bool valid =
        std::equal(PartialFile::VerifyCode.begin(), PartialFile::VerifyCode.end(), bytes.begin()) &&
        tail.written < tail.total && tail.written == length;
    return valid ? std::optional(tail) : std::nullopt;
}

}  // namespace

bool PartialFile::IsPartial(const std::string& path) {
    return ReadTail(path).has_value();
}

PartialFile::PartialFile(std::string target) : m_target(std::move(target)), m_path(m_target + kSuffix) {
    // Held before its tail is read, so that no removal comes between what the tail says and the writes that
    // go on from there. One that cannot be held is of no use to go on with.
    m_descriptor = engine::OpenHeldScratch(m_path, false);
    if (const std::optional<Tail> tail = m_descriptor >= 0 ? ReadTail(m_path) : std::nullopt) {
        m_total = tail->total;
        m_written = tail->written;
        return;
    }
    try {
        Restart(0);
    } catch (...) {
        Close();
        throw;
    }
}

void PartialFile::Restart(int64_t total) {
    m_total = total;
    m_written = 0;
    // Before the lock goes, so that a file that another download makes anew under the name is not removed.
    FileHelper::DeleteFileSync(m_path);
    Close();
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
    if (ftruncate(m_descriptor, m_total) != 0) Fail();
    // Renamed while it is held, so that no one else removes it first.
    if (std::rename(m_path.c_str(), m_target.c_str()) != 0) Fail();
    if (close(std::exchange(m_descriptor, -1)) != 0) Fail();
}

void PartialFile::Open() {
    if (m_descriptor >= 0) return;
    m_descriptor = engine::OpenHeldScratch(m_path, true);
    if (m_descriptor < 0) Fail();
}

void PartialFile::Close() {
    if (m_descriptor >= 0) close(std::exchange(m_descriptor, -1));
}

void PartialFile::Fail() const {
    const std::string reason = std::generic_category().message(errno);
    throw engine::IoError("Cannot write " + m_path + ": " + reason);
}
