#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/resource.h"
#include "engine/scene/component.h"

namespace engine {

/// Objects that belong to no scene and never wake. They are there to be copied.
class Prototypes : public Resource {
public:
    std::span<const SceneObject* const> Roots() const { return m_roots; }

private:
    friend class SceneReader;

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<const SceneObject*> m_roots;
};

/// One hierarchy to make instances of, from a file "name.template.json".
class Template final : public Prototypes {
public:
    /// Throws `ContentError`.
    static Shared<Template> Read(const ResourceSource& source);

    const SceneObject& Root() const { return *Roots().front(); }
};

/// The objects of a scene, from a file "name.scene.json". Reading it checks all that loading could trip over.
class SceneFile final : public Prototypes {
public:
    /// Throws `ContentError`.
    static Shared<SceneFile> Read(const ResourceSource& source);
};

// Each of these copies a hierarchy, a template's or a live one, into the active scene or below `parent`, and
// then wakes the copy. References within the original lead to their copies. A null template throws
// `ArgumentError`.

SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const Shared<Template>& original, Transform* parent = nullptr);
/// Places the copy in the world before it wakes.
SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);
SceneObject& Instantiate(const Shared<Template>& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

}  // namespace engine
