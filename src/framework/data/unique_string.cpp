/*
 * Interns texts in two pools, of which `Clear` empties one, and searches both before it makes a
 * copy.
 */
#include "framework/data/unique_string.h"

#include <unordered_map>

namespace {

/// Each key views the text that it maps to.
using Pool = std::unordered_map<std::string_view, UniqueString::Text>;

Pool s_permanent;
Pool s_removable;

}  // namespace

UniqueString::Text UniqueString::Intern(std::optional<std::string_view> str, bool removable) {
    Text kept = IsInterned(str);
    if (kept || !str) return kept;
    // The pool's key has to view this copy, because the characters behind `str` may not outlive
    // the call.
    kept = std::make_shared<const std::string>(*str);
    (removable ? s_removable : s_permanent).emplace(*kept, kept);
    return kept;
}

UniqueString::Text UniqueString::IsInterned(std::optional<std::string_view> str) {
    if (!str) return nullptr;
    for (const Pool* pool : {&s_permanent, &s_removable}) {
        if (const auto found = pool->find(*str); found != pool->end()) return found->second;
    }
    return nullptr;
}

void UniqueString::Clear() {
    // Texts still held elsewhere live on, but the next `Intern` makes a new copy.
    s_removable.clear();
}
