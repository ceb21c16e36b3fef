#pragma once

#include "support/kept_state.h"

namespace support {

/// Has the listeners of an event bus, such as `Zol::CrossCtxEvtManager`, saved before each test and put back
/// after it: so that neither a test nor the scripts or components that it ran leave one behind.
template <class Bus>
bool KeepListenersOf() {
    struct Tables : Bus {
        static std::function<void()> Save() {
            return [plain = Tables::s_eventList, withArgument = Tables::s_objEventList] {
                Tables::s_eventList = plain;
                Tables::s_objEventList = withArgument;
            };
        }
    };
    return KeepAroundEachTest(&Tables::Save);
}

}  // namespace support
