#pragma once

#include <cstdlib>

#include "engine/content/package_reader.h"
#include "framework/data/path_helper.h"
#include "pack/packer.h"
#include "support/files.h"
#include "support/world_test.h"

namespace support {

/// A world whose application package is made of a few sources. Link `packer`.
class PackageTest : public WorldTest {
protected:
    PackageTest() { setenv("STOCKADE_PACKAGE", "stockade.pkg", 1); }

    static pack::Files FilesOf(const Texts& texts) {
        pack::Files files;
        for (const auto& [path, text] : texts) files[path] = engine::ToBytes(text);
        return files;
    }

    /// Writes the package and its folder "update", and builds the search roots anew.
    static void WritePackage(const Texts& sources, int version = 1) {
        pack::Write(pack::Pack({.sources = FilesOf(sources), .version = version}), ".");
        engine::PackageReader::Close();
        PathHelper::Reload(EnumI18nType::kDefault);
    }

    /// The error lines of the engine and the messages of the log's errors since the last call.
    std::vector<std::string> TakeAllErrors() {
        std::vector<std::string> errors = console.TakeErrors();
        for (std::string& message : console.TakeLogErrors()) errors.push_back(std::move(message));
        return errors;
    }
};

}  // namespace support
