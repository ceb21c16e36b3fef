#pragma once

#include <string>
#include <string_view>

#include "engine/core/bytes.h"

namespace engine {

/// Throws `FileNotFoundError` or `IoError`, naming the file and the reason.
Bytes ReadFile(const std::string& path);

/// Replaces the file as `ReplacementFile` does.
void WriteFile(const std::string& path, ByteView bytes);

/// Whether a file name holds the mark of the program's scratch files, a "\" followed by what the file is for.
/// No file that the program puts in place may have it, and no manifest key or archive entry can give a file
/// one, since those take "\" for the end of a folder's name or refuse it.
bool IsScratchName(std::string_view path);

/// A file that is written beside its destination and renamed when complete, so that the destination is always
/// whole. Missing folders are made. Without `Commit` the destination stays as it was. Failures throw
/// `IoError`.
///
/// The scratch file has a name that no other file has, and a writer holds it while it lives: two writers of
/// one destination each have their own, and one that a writer which is gone left behind is taken over by the
/// next.
class ReplacementFile {
public:
    explicit ReplacementFile(std::string destination);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(ByteView bytes);
    void Commit();

private:
    std::string m_destination;
    std::string m_scratch;
    int m_descriptor = -1;
    bool m_committed = false;
};

}  // namespace engine
