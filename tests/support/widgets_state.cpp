// The widgets' process-wide state, which no test is to leave changed.

#include "support/kept_state.h"
#include "widgets/richtext/tools.h"

namespace {

using namespace QEL::Tools;

/// Tests stand in for the registry of the rich text, and choose its default font.
const bool kProvidersAreKept =
    support::KeepValuesOf(s_get_font, s_get_sprite, s_get_cartoon, s_get_cartoons, DefaultFont);

}  // namespace
