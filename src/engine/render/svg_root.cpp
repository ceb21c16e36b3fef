/*
 * Reads numbers from the attributes of a text's first svg tag by plain search, without parsing the
 * XML. The constructor keeps a view of the opening tag, from which Value cuts an attribute's text
 * and Numbers converts it.
 */
#include "engine/render/svg_root.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/errors.h"

namespace engine {

SvgRoot::SvgRoot(std::string_view text) {
    const size_t start = text.find("<svg");
    if (start == text.npos || text.find("</svg>", start) == text.npos) {
        throw ArgumentError("expected an <svg> element and its end");
    }
    m_tag = text.substr(start, text.find('>', start) - start);
}

std::string_view SvgRoot::Value(std::string_view name) const {
    const std::string key = std::string(name) + "=";
    // Starts at 1 so that a character precedes each match. It must be a space, or "width=" would
    // be found within "stroke-width=".
    for (size_t at = m_tag.find(key, 1); at != m_tag.npos; at = m_tag.find(key, at + 1)) {
        const std::string_view quoted = m_tag.substr(at + key.size());
        if (!std::isspace(static_cast<unsigned char>(m_tag[at - 1])) || quoted.empty()) continue;
        return quoted.substr(1, quoted.find(quoted[0], 1) - 1);
    }
    return {};
}

std::vector<float> SvgRoot::Numbers(std::string_view name) const {
    std::vector<float> numbers;
    std::string_view rest = Value(name);
    while (!rest.empty()) {
        float number = 0;
        const auto read = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // Ends at the first thing that is no number: "100%" gives 100 and stops at the sign.
        if (read.ec != std::errc()) break;
        numbers.push_back(number);
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" ,", read.ptr - rest.data())));
    }
    return numbers;
}

float SvgRoot::Number(std::string_view name, float otherwise) const {
    const std::vector<float> numbers = Numbers(name);
    return numbers.empty() ? otherwise : numbers[0];
}

}  // namespace engine
