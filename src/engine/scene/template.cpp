/*
 * Loads template and scene files through `SceneReader` and makes live copies of hierarchies. Each
 * instance is first copied, then placed if a position was given, and only then handed to
 * `Lifecycle::Enter`, so a waking component finds its object already in place. The overloads for
 * templates pass their root on to those for objects.
 */
#include "engine/scene/template.h"

#include "engine/core/errors.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_copier.h"
#include "engine/scene/scene_reader.h"

namespace engine {
namespace {

const SceneObject& RootOf(const Shared<Template>& original) {
    if (!original) throw ArgumentError("There is no template to instantiate");
    return original->Root();
}

SceneObject& CopyIntoWorld(const SceneObject& original) {
    // Copying sends no notices, so one copier and its buffers serve every call.
    static ObjectCopier copier;
    return copier.Copy(original);
}

}  // namespace

Shared<Template> Template::Read(const ResourceSource& source) {
    // If the reader throws, the partly filled result goes with this pointer and no caller sees it.
    auto result = std::make_shared<Template>();
    SceneReader(source, *result).ReadTemplate();
    return result;
}

Shared<SceneFile> SceneFile::Read(const ResourceSource& source) {
    auto result = std::make_shared<SceneFile>();
    SceneReader(source, *result).ReadScene();
    return result;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    SceneObject& copy = CopyIntoWorld(original);
    Lifecycle::Current().Enter(copy, parent);
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    SceneObject& copy = CopyIntoWorld(original);
    // The copy gets its parent only in `Enter`, so what is set here becomes its local placement
    // and has to be converted beforehand. Below an unturned, unscaled parent at (10, 0, 0), the
    // world position (12, 0, 0) is stored as (2, 0, 0).
    copy.GetTransform().SetPositionAndRotation(parent ? parent->InverseTransformPoint(position) : position,
                                               parent ? Inverse(parent->Rotation()) * rotation : rotation);
    Lifecycle::Current().Enter(copy, parent);
    return copy;
}

SceneObject& Instantiate(const Shared<Template>& original, Transform* parent) {
    return Instantiate(RootOf(original), parent);
}

SceneObject& Instantiate(const Shared<Template>& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    return Instantiate(RootOf(original), position, rotation, parent);
}

}  // namespace engine
