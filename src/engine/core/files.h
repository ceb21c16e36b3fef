#pragma once

#include <string>

#include "engine/core/bytes.h"

namespace engine {

/// Throws `FileNotFoundError` or `IoError`, naming the file and the reason.
Bytes ReadFile(const std::string& path);

/// Replaces the file as `ReplacementFile` does.
void WriteFile(const std::string& path, ByteView bytes);

/// A file that is written beside its destination and renamed when complete, so that the destination is always
/// whole. Missing folders are made. Without `Commit` the destination stays as it was. Failures throw
/// `IoError`.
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
    /// Always the same name, so that what a killed process left is taken over by the next try.
    std::string m_draft;
    int m_descriptor = -1;
    bool m_committed = false;
};

}  // namespace engine
