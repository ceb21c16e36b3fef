#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Keeps one shared copy of each text. Main thread only.
class UniqueString {
public:
    using Text = std::shared_ptr<const std::string>;

    /// The kept copy, made first if need be. Only a `removable` one is dropped by `Clear`. None gives none.
    static Text Intern(std::optional<std::string_view> str, bool removable = true);
    /// The kept copy, or none.
    static Text IsInterned(std::optional<std::string_view> str);
    static void Clear();
};
