#pragma once

#include <functional>
#include <tuple>

namespace support {

/// Saves one part of the process-wide state, and answers what puts it back as it was.
using SaveState = std::function<std::function<void()>()>;

/// Has that part saved before each test and put back after it, so that no test leaves it changed, whatever
/// the test or its fixture forgets. The test support of a layer calls it from the initialiser of a static
/// object, for the state that the layer's code keeps.
bool KeepAroundEachTest(SaveState save);

/// The same for the values of these variables.
template <class... T>
bool KeepValuesOf(T&... variables) {
    return KeepAroundEachTest([&variables...] {
        return std::function<void()>(
            [&variables..., saved = std::tuple<T...>(variables...)] { std::tie(variables...) = saved; });
    });
}

/// Has `tidy` called after each test: for state whose start is known, and which cannot be read.
bool TidyAfterEachTest(std::function<void()> tidy);

/// What main calls before each test. The answer puts back every part, the last saved first.
std::function<void()> SaveKeptState();

}  // namespace support
