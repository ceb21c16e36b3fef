#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.h"

namespace engine {

/// A compiled script assembly, as docs/formats/script_image.md lays it out.
struct ScriptImage {
    /// Throws `ContentError` for a wrong mark, version or checksum, so that the interpreter never reads
    /// damaged bytecode.
    static ScriptImage Parse(ByteView bytes);
    Bytes Serialize() const;

    /// What bytecode does not keep: the attributes of each field that has some, by "Full.Type.field".
    std::map<std::string, std::vector<std::string>> attributes;
    Bytes bytecode;
};

}  // namespace engine
