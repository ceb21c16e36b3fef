#pragma once

#include <string>
#include <string_view>

#include "engine/content/load_requests.h"

namespace engine {

/// The content that is part of the build and that no update replaces: the scenes of the build, the fonts, and
/// the folder "resources/". It is one bundle inside the package, which needs no other. Main thread only.
class BuiltInResources {
public:
    /// Where the bundle lies under the package's "assets/".
    static constexpr std::string_view kBundlePath = "bin/builtin.ry";

    /// Throws `FileNotFoundError` or `ContentError` when the package is missing or damaged.
    static void Open(const std::string& packageFile);
    static void Close();

    /// Takes the path from "resources/" without suffixes, such as "Audio/click". Null when there is none.
    static Shared<Resource> Load(std::string_view path);
    static ResourceRequest LoadAsync(std::string path);
    /// Takes an asset path, such as "fonts/default.font.json". Null when there is none.
    static Shared<Resource> LoadFile(std::string_view assetPath);

    template <class T>
    static Shared<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    template <class T>
    static Shared<T> LoadFile(std::string_view assetPath) {
        return std::dynamic_pointer_cast<T>(LoadFile(assetPath));
    }
};

}  // namespace engine
