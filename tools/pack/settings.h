#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/bytes.h"

namespace pack {

/// Builds the files under "Settings/" from the sources in `folder`, and answers them by their path in the
/// package. `overrides` are added to the table "Setting", or replace its rows. A faulty source throws
/// `ContentError`.
std::map<std::string, engine::Bytes> BuildSettings(const std::filesystem::path& folder,
                                                   const std::map<std::string, std::string>& overrides);

}  // namespace pack
