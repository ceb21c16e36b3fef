#pragma once

#include <string>
#include <vector>

#include "engine/core/bytes.h"

namespace engine {

/// Builds a zip archive in memory. The same entries in the same order give the same bytes, whenever and
/// wherever it runs.
class ZipWriter {
public:
    enum class Method { Store, Deflate };

    void AddFile(std::string name, Bytes content, Method method = Method::Deflate);
    /// `name` ends with "/".
    void AddFolder(std::string name) { AddFile(std::move(name), {}, Method::Store); }

    /// The archive, which needs at least one entry. Throws `ArgumentError` for a name that is used twice.
    Bytes Finish() const;

private:
    struct Entry {
        std::string name;
        Bytes content;
        Method method;
    };

    std::vector<Entry> m_entries;
};

}  // namespace engine
