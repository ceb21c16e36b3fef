/*
 * Lists the two fields of a stored listener and attaches a check that some component of its target
 * has the named method.
 */
#include "engine/scene/scene_event.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/scene/component_type.h"

namespace engine {
namespace {

void CheckMethodExists(const EventBinding& binding) {
    if (!binding.target) throw ArgumentError("a listener needs a target");
    for (const auto& component : binding.target->Components()) {
        // One component with the method is enough; a target without components ends in the throw
        // below.
        if (component->Type()->info.FindMethod(binding.method)) return;
    }
    throw ArgumentError(fmt::format("\"{}\" has no method \"{}\"", binding.target->Name(), binding.method));
}

}  // namespace

void EventBinding::Describe(TypeBuilder<EventBinding>& type) {
    type.Field("target", &EventBinding::target)
        .Field("method", &EventBinding::method)
        .Check(CheckMethodExists);
}

}  // namespace engine
