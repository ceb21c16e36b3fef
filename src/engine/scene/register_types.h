#pragma once

namespace engine {

/// Registers the formats of scenes and templates.
void RegisterSceneTypes();

}  // namespace engine
