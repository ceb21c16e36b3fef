#pragma once

#include "engine/core/errors.h"

namespace engine {

/// A script failed while it ran. The message reads "file:line: problem", followed by the calls that led
/// there.
class ScriptError : public Exception {
public:
    using Exception::Exception;
};

/// Scripts did not compile. The message has one line "file:line:column: problem" for each mistake.
class ScriptCompileError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
