#pragma once

namespace engine {

/// Registers the format of fonts, and the canvases, graphics, layout components and controls.
void RegisterUiTypes();

}  // namespace engine
