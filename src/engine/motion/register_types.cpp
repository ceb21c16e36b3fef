#include "engine/motion/register_types.h"

#include "engine/motion/animator.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterMotionTypes() {
    RegisterComponent<Animator>();
    RegisterResourceFormat({.suffix = ".animations.json", .decode = AnimationSet::Read});
}

}  // namespace engine
