/*
 * Duplicates object hierarchies in two passes. The first makes the objects and components and
 * copies their field values, noting which copy belongs to which original and where the copies hold
 * references. The second turns references to copied originals towards their copies. It has to wait
 * for the whole first pass, since a reference may lead to an object that is copied later. The two
 * lists of notes are the state that both passes share.
 */
#include "engine/scene/object_copier.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/scene/component_type.h"
#include "engine/scene/lifecycle.h"

namespace engine {

SceneObject& ObjectCopier::Copy(const SceneObject& root) {
    RequireRegistered(root);
    SceneObject& copy = CopyTree(root);
    RedirectReferences();
    return copy;
}

// There is one redirection after the last tree, so that a reference from the first root into the
// second still finds its copy.
std::vector<SceneObject*> ObjectCopier::Copy(std::span<const SceneObject* const> roots) {
    for (const SceneObject* root : roots) RequireRegistered(*root);
    std::vector<SceneObject*> copies;
    for (const SceneObject* root : roots) copies.push_back(&CopyTree(*root));
    RedirectReferences();
    return copies;
}

// Runs before anything is made, because CopyTree uses each component's type without testing it for
// null.
void ObjectCopier::RequireRegistered(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        if (component.Type()) continue;
        throw InvalidOperationError(fmt::format("Cannot copy \"{}\": {} is not registered", object.Path(),
                                                ShortTypeName(typeid(component))));
    }
    for (const Transform* child : object.GetTransform().Children()) RequireRegistered(child->Owner());
}

SceneObject& ObjectCopier::CopyTree(const SceneObject& original) {
    auto made = std::make_unique<SceneObject>(original.Name());
    SceneObject& copy =
        m_store ? *m_store->emplace_back(std::move(made)) : Lifecycle::Current().Adopt(std::move(made));
    if (!original.Tag().empty()) copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    // The copy is in no scene yet, so this sets the flag without sending notices.
    copy.SetActive(original.ActiveSelf());

    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    m_pairs.push_back({&original, &copy});
    m_pairs.push_back({&from, &to});

    for (const auto& component : original.Components()) {
        const ComponentType& type = *component->Type();
        Component& added = Lifecycle::Attach(copy, type.create(), &type);
        // The casts to void pointers give the start of the complete object, which can differ from
        // the address of its Component base.
        CopyValue(type.info, dynamic_cast<void*>(&added), dynamic_cast<const void*>(component.get()));
        m_pairs.push_back({component.get(), &added});
    }
    for (const Transform* child : from.Children())
        Lifecycle::Link(CopyTree(child->Owner()).GetTransform(), to);
    return copy;
}

void ObjectCopier::CopyValue(const TypeInfo& type, void* to, const void* from) {
    if (type.CopyIfPlain(to, from)) return;
    if (type.Kind() == TypeKind::Reference) {
        auto& reference = *static_cast<AnyRef*>(to) = *static_cast<const AnyRef*>(from);
        // Null references are left out, as there is nothing to redirect.
        if (reference) m_references.push_back(&reference);
    } else if (type.Kind() == TypeKind::Record) {
        for (const FieldInfo& field : type.Fields()) {
            CopyValue(*field.type, field.address(to), field.address(const_cast<void*>(from)));
        }
    } else {
        CopyContainer(type, to, from);
    }
}

void ObjectCopier::CopyContainer(const TypeInfo& type, void* to, const void* from) {
    const size_t size = type.Size(from);
    const bool keyed = type.Kind() == TypeKind::Map;
    // The constructor of the new component may have put elements here already.
    type.Clear(to);
    // A list grows to its full size first, so that the references noted in its elements stay where they are.
    for (size_t i = 0; i < size && !keyed; ++i) type.Append(to);
    for (size_t i = 0; i < size; ++i) {
        void* element = keyed ? type.Insert(to, type.KeyAt(from, i)) : type.At(to, i);
        CopyValue(type.Element(), element, type.At(const_cast<void*>(from), i));
    }
}

void ObjectCopier::RedirectReferences() {
    // Sorting pays only when there are many to look up.
    const bool sorted = m_references.size() > 16;
    if (sorted) std::ranges::sort(m_pairs, {}, &Pair::original);
    for (AnyRef* reference : m_references) {
        const Object* target = reference->GetObject();
        // The binary search gives the first original not below the target, which may be another
        // object; hence the comparison before the assignment. References to objects outside the
        // copied trees keep their target.
        const auto pair = sorted ? std::ranges::lower_bound(m_pairs, target, {}, &Pair::original)
                                 : std::ranges::find(m_pairs, target, &Pair::original);
        if (pair != m_pairs.end() && pair->original == target) *reference = AnyRef(pair->copy);
    }
    // The notes point into the copies, so they must not outlast this call.
    m_references.clear();
    m_pairs.clear();
}

}  // namespace engine
