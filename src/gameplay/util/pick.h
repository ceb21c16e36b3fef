#pragma once

#include <vector>

#include "engine/core/random.h"

/// One of the choices, of which there must be some.
template <class T>
const T& PickRandom(const std::vector<T>& choices) {
    return choices.at(
        static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(choices.size()))));
}
