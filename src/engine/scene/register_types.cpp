/*
 * Pairs the endings .scene.json and .template.json with the functions that read such resources.
 */
#include "engine/scene/register_types.h"

#include "engine/scene/template.h"

namespace engine {

void RegisterSceneTypes() {
    RegisterResourceFormat({".scene.json", SceneFile::Read});
    RegisterResourceFormat({".template.json", Template::Read});
}

}  // namespace engine
