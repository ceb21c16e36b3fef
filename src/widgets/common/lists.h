#pragma once

#include <iterator>
#include <vector>

/// The handle or resource at `index`, or an empty one outside the list.
template <class Handle>
Handle ItemAt(const std::vector<Handle>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<size_t>(index)] : Handle();
}
