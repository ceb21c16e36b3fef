/*
 * Moves transforms to a new parent and sets layers, on one object or down its whole tree.
 */
#include "gameplay/util/scene_object_extention.h"

using namespace engine;

void SceneObjectExtention::CustomSetParent(Transform& trans, Transform* parent, bool reset, bool copy) {
    trans.SetParent(parent, !copy);
    if (!reset) return;
    // These are relative to the parent, so they are set after the move, which may rewrite them.
    trans.SetLocalPosition({});
    trans.SetLocalRotation({});
    trans.SetLocalScale(Vec3(1));
}

void SceneObjectExtention::SetLayer(SceneObject& go, int layerNumber, bool isRecursively) {
    go.SetLayer(layerNumber);
    if (!isRecursively) return;
    for (const Transform* child : go.GetTransform().Children()) SetLayer(child->Owner(), layerNumber, true);
}
