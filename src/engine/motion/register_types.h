#pragma once

namespace engine {

/// Registers the animator and the format of animation sets.
void RegisterMotionTypes();

}  // namespace engine
