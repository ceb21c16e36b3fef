#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// The numeric attributes of an SVG file's root element. The text must outlive it.
class SvgRoot {
public:
    /// Throws `ArgumentError` for a text without a whole root element.
    explicit SvgRoot(std::string_view text);

    /// Those that the attribute begins with; none if it is missing.
    std::vector<float> Numbers(std::string_view name) const;
    float Number(std::string_view name, float otherwise) const;

private:
    std::string_view Value(std::string_view name) const;

    std::string_view m_tag;
};

}  // namespace engine
