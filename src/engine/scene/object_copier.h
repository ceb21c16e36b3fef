#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class TypeInfo;

/// Copies hierarchies by the fields that their components list. The copies hang nowhere yet and have not
/// woken.
class ObjectCopier {
public:
    /// The copies go to `store`, or else to the world.
    explicit ObjectCopier(std::vector<std::unique_ptr<SceneObject>>* store = nullptr) : m_store(store) {}

    /// Throws `InvalidOperationError`, with nothing made, if a component's type is not registered.
    SceneObject& Copy(const SceneObject& root);
    /// Copies several hierarchies, which may refer to each other.
    std::vector<SceneObject*> Copy(std::span<const SceneObject* const> roots);

private:
    struct Pair {
        const Object* original;
        Object* copy;
    };

    static void RequireRegistered(const SceneObject& object);
    SceneObject& CopyTree(const SceneObject& original);
    void CopyValue(const TypeInfo& type, void* to, const void* from);
    void CopyContainer(const TypeInfo& type, void* to, const void* from);
    void RedirectReferences();

    std::vector<std::unique_ptr<SceneObject>>* m_store;
    std::vector<Pair> m_pairs;
    /// The references in the copies, which still lead to the originals.
    std::vector<AnyRef*> m_references;
};

}  // namespace engine
