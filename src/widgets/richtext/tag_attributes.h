#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace QEL {

/// The attributes of one tag, such as "n=star w=20". It points into the text it was given. A getter answers
/// `fallback` for an attribute that is missing or unreadable.
class TagAttributes {
public:
    /// A space where a name is due is logged, and the rest of the text is dropped.
    void Add(std::string_view text);
    void Release() { d_attrs.clear(); }

    bool exists(std::string_view name) const { return Find(name).has_value(); }
    std::string_view getValueAsString(std::string_view name, std::string_view fallback = {}) const;
    int getValueAsInteger(std::string_view name, int fallback) const;
    float getValueAsFloat(std::string_view name, float fallback) const;
    /// Reads "true" or "false" in any case, or an integer.
    bool getValueAsBool(std::string_view name, bool fallback) const;
    /// Reads bare hexadecimal digits; white when they are too few.
    engine::Color getValueAsColor(std::string_view name, const engine::Color& fallback) const;

private:
    /// The last of that name.
    std::optional<std::string_view> Find(std::string_view name) const;

    std::vector<std::pair<std::string_view, std::string_view>> d_attrs;
};

}  // namespace QEL
