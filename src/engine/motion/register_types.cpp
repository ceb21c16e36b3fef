/*
 * Makes both components that play an `AnimationSet` known to the engine, together with the reader
 * for `.animations.json` resources.
 */
#include "engine/motion/register_types.h"

#include "engine/motion/animator.h"
#include "engine/motion/skeleton_animation.h"
#include "engine/scene/component_type.h"

namespace engine {

void RegisterMotionTypes() {
    RegisterComponents<Animator, SkeletonAnimation>();
    RegisterResourceFormat({.suffix = ".animations.json", .decode = AnimationSet::Read});
}

}  // namespace engine
