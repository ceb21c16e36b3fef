/*
 * Finds a response header by comparing names in lower case, so the first match in stored order
 * wins.
 */
#include "engine/net/http_exchange.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string_view HttpResponse::Header(std::string_view name) const {
    // A negative char would be undefined input for std::tolower.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    for (const auto& [key, value] : headers) {
        if (std::ranges::equal(key, name, {}, lower, lower)) return value;
    }
    return {};
}

}  // namespace engine
