#include "framework/core/startup_steps.h"

#include "engine/core/errors.h"

namespace {

StartupSteps* s_current = nullptr;

}  // namespace

StartupSteps::StartupSteps() {
    if (s_current) throw engine::InvalidOperationError("There are start-up steps already");
    s_current = this;
}

StartupSteps::~StartupSteps() {
    s_current = nullptr;
}

StartupSteps& StartupSteps::Current() {
    if (!s_current) throw engine::InvalidOperationError("There are no start-up steps");
    return *s_current;
}
