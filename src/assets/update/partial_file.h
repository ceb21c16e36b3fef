#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/bytes.h"

/// A download in progress, beside its target: the bytes so far, then a tail that says how many there are and
/// how many will come. It is valid between any two writes, so the next run of the program can go on with it.
/// It is held, as `engine::RemoveIfAbandoned` expects, from when it is taken up to go on with or first
/// written until it is complete, restarted or closed; two downloads of one file may hold it side by side.
/// Failures throw `IoError`.
class PartialFile {
public:
    /// Marks a scratch file, whose name no manifest key can give a file (see `engine::IsScratchName`).
    static constexpr const char* kSuffix = "\\download";
    static constexpr size_t MaxRead = 8192;
    /// The marker, then the total and the written count as little-endian 64-bit numbers.
    static constexpr size_t FileTailLength = 20;
    static constexpr std::array<uint8_t, 4> VerifyCode{'P', 'A', 'R', 'T'};

    /// Whether the file at `path` is a valid partial file, also one of an earlier build, which had the same
    /// tail under the name of the target followed by ".download".
    static bool IsPartial(const std::string& path);

    /// Takes up a valid partial file of `target`, and holds it from then, or deletes any other and begins
    /// anew.
    explicit PartialFile(std::string target);
    ~PartialFile() { Close(); }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    int64_t Total() const { return m_total; }
    int64_t Written() const { return m_written; }

    /// Deletes what there is, and expects a file of `total` bytes from its beginning.
    void Restart(int64_t total);
    /// Takes at most `MaxRead` bytes.
    void Append(engine::ByteView piece);
    /// Cuts the tail off and renames the file to its target.
    void Complete();

private:
    void Open();
    void Close();
    [[noreturn]] void Fail() const;

    std::string m_target;
    std::string m_path;
    int m_descriptor = -1;
    int64_t m_total = 0;
    int64_t m_written = 0;
    std::array<uint8_t, MaxRead + FileTailLength> m_buffer;
};
