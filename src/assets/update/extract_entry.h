#pragma once

#include <span>
#include <string>

#include "engine/content/zip_reader.h"

/// Writes an entry's data, through `buffer`, to a plain file that replaces `target` only once it is complete.
/// Throws when the data is damaged, the file cannot be written, or the application is quitting.
void ExtractEntry(engine::ZipReader& archive, const engine::ZipEntry& entry, const std::string& target,
                  std::span<uint8_t> buffer);
