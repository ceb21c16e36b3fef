/*
 * Builds the objects of a `Prototypes` from parsed JSON in two stages. `ReadObject` walks down the
 * tree, makes or copies each object, applies its members and queues its components' JSON in
 * `m_pending`; `FillComponents` then works through that queue. The queue points into `m_document`,
 * which therefore has to stay unchanged until the filling is done. References in component fields
 * come back through `ReadReference`, which resolves paths with the names gathered in `m_named` and
 * with `m_filling`, the object whose component is being read.
 */
#include "engine/scene/scene_reader.h"

#include <fmt/core.h>

#include "engine/scene/component_type.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_copier.h"

namespace engine {
namespace {

constexpr int kFormatVersion = 1;

/// The component that is number `index` among those of exactly that type, or null.
Component* FindOfType(const SceneObject& object, const ComponentType& type, size_t index) {
    for (const auto& component : object.Components()) {
        // `index` drops only at a component of the right type, since `&&` skips the decrement for
        // others. With index 1 and components of types A, B, A, the first A lowers it to 0, B
        // leaves it alone and the second A is returned.
        if (component->Type() == &type && index-- == 0) return component.get();
    }
    return nullptr;
}

/// Cuts the text before the first "/" off `path`.
std::string_view TakeStep(std::string_view& path) {
    const std::string_view step = path.substr(0, path.find('/'));
    // The last step has no "/" behind it, so the cut is limited to what is left: "Body/Head" loses
    // 5 characters, but the remaining "Head" loses 4, not 5.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    return step;
}

}  // namespace

SceneReader::SceneReader(const ResourceSource& source, Prototypes& target)
    : JsonReader(source), m_target(target), m_document(ParseVersioned(source.bytes, kFormatVersion)) {}

void SceneReader::ReadScene() {
    const Json& objects = OnlyMember("objects");
    if (!objects.IsArray()) Fail("\"objects\" must be a list");
    for (const Json& object : objects.AsArray()) ReadObject(object, nullptr);
    FillComponents();
}

// Reads a single object without a parent, so `m_roots` gets exactly the one entry that
// `Template::Root` returns.
void SceneReader::ReadTemplate() {
    ReadObject(OnlyMember("root"), nullptr);
    FillComponents();
}

const Json& SceneReader::OnlyMember(std::string_view name) {
    const Json* member = m_document.Find(name);
    // The wanted member must be the only one in `m_document` at this point; a second one fails,
    // whatever its name.
    if (!member || m_document.AsObject().size() > 1)
        Fail(fmt::format("expected just \"version\" and \"{}\"", name));
    return *member;
}

void SceneReader::ReadObject(const Json& json, Transform* parent) {
    const Json* name = json.Find("name");
    if (!name || !name->IsText()) Fail("an object has no \"name\"");
    const Place place(*this, name->AsText());

    SceneObject& object = MakeObject(json);
    object.SetName(name->AsText());
    // A repeated name keeps its entry but loses its object, so that `FindNamed` can report the
    // ambiguity instead of picking the first. Objects that came with a template's copy are not
    // entered.
    if (const auto [entry, isNew] = m_named.emplace(object.Name(), &object); !isNew) entry->second = nullptr;
    parent ? Lifecycle::Link(object.GetTransform(), *parent) : m_target.m_roots.push_back(&object);
    ReadMembers(object, json);
}

SceneObject& SceneReader::MakeObject(const Json& json) {
    const Json* path = json.Find("template");
    if (!path) return *m_target.m_objects.emplace_back(std::make_unique<SceneObject>(""));
    const Place place(*this, "template");
    const auto original = Read<Shared<Template>>(*path);
    if (!original) Fail("expected a template's path");
    // The copier gets the target's own list of objects, as a nested template's copy belongs to
    // these prototypes and not to the world.
    return ObjectCopier(&m_target.m_objects).Copy(original->Root());
}

void SceneReader::ReadMembers(SceneObject& object, const Json& json) {
    Placing([&] {
        for (const Json::Member& member : json.AsObject()) ReadMember(object, member.name, member.value);
    });
}

void SceneReader::ReadMember(SceneObject& object, std::string_view name, const Json& value) {
    Transform& transform = object.GetTransform();
    // `ReadObject` and `MakeObject` have dealt with these two; without this line they would reach
    // the failure at the end.
    if (name == "name" || name == "template") return;
    if (name == "children") {
        for (const Json& child : value.AsArray()) ReadObject(child, &transform);
        return;
    }
    if (name == "components") {
        for (const auto& [type, fields] : value.AsObject()) ReadComponents(object, type, fields);
        return;
    }
    if (name == "overrides") {
        for (const auto& [path, members] : value.AsObject()) ReadOverride(object, path, members);
        return;
    }
    // The containers above return before this, since the objects, components and overrides in them
    // each set a place of their own.
    const Place place(*this, name);
    if (name == "position") return transform.SetLocalPosition(Read<Vec3>(value));
    // `SetLocalRotation` takes a unit rotation, which numbers typed or rounded in a file need not
    // be.
    if (name == "rotation") return transform.SetLocalRotation(glm::normalize(Read<Quat>(value)));
    if (name == "scale") return transform.SetLocalScale(Read<Vec3>(value));
    if (name == "active") return object.SetActive(Read<bool>(value));
    if (name == "tag") return object.SetTag(Read<std::string>(value));
    if (name == "layer") return Placing([&] { object.SetLayer(ReadLayer(value)); });
    // A misspelt field fails the load instead of being silently dropped.
    Fail("an object has no such field");
}

void SceneReader::ReadOverride(SceneObject& instance, const std::string& path, const Json& json) {
    const Place place(*this, path);
    const Ref<Transform> part = instance.GetTransform().Find(path);
    if (!part) Fail("the template has no such object");
    // `ReadMember` skips both of these, so without this check an override that sets them would
    // have no effect and no error.
    if (json.Find("name") || json.Find("template")) Fail("an override changes neither name nor template");
    ReadMembers(part->Owner(), json);
}

void SceneReader::ReadComponents(SceneObject& object, const std::string& typeName, const Json& json) {
    const Place place(*this, typeName);
    const ComponentType* type = FindComponentType(typeName);
    if (!type) Fail("there is no such component");
    // A component given as a single value is treated as a list of one.
    const std::span<const Json> all = json.IsArray() ? std::span(json.AsArray()) : std::span(&json, 1);
    for (size_t i = 0; i < all.size(); ++i) {
        // Entry `i` goes to the component that is number `i` of its type, if the object has one
        // already, as a template's copy may. With one inherited component and two entries, entry 0
        // refills the inherited one and entry 1 attaches a new one.
        Component* inherited = FindOfType(object, *type, i);
        m_pending.push_back(
            {inherited ? inherited : &Lifecycle::Attach(object, type->create(), type), &all[i]});
    }
}

void SceneReader::FillComponents() {
    // The first round fills every queued component and the second checks them, so a check sees the
    // fields of the others filled too, whatever their order in the file.
    for (const bool checking : {false, true}) {
        for (const PendingFields& pending : m_pending) {
            m_filling = &pending.component->Owner();
            const TypeInfo& type = pending.component->Type()->info;
            // `TypeInfo` works on an untyped address, so it needs the start of the complete
            // object. That can differ from the `Component` pointer when the type has several
            // bases.
            void* record = dynamic_cast<void*>(pending.component);
            const Place place(*this, m_filling->Path() + "." + type.Name());
            Placing([&] { checking ? type.Check(record) : ReadFields(type, record, *pending.json); });
        }
    }
}

// The type of the reference decides what it gets: the object itself, its transform, or else the
// first component that `SetObject` accepts.
void SceneReader::ReadReference(const TypeInfo& type, void* reference, const std::string& path) {
    SceneObject& object = FindObject(path).Owner();
    if (type.SetObject(reference, &object) || type.SetObject(reference, &object.GetTransform())) return;
    for (const auto& component : object.Components()) {
        if (type.SetObject(reference, component.get())) return;
    }
    Fail(fmt::format("\"{}\" has no {}", path, type.Name()));
}

const Transform& SceneReader::FindObject(std::string_view path) const {
    std::string_view rest = path;
    // A path that starts with "." begins at the object being filled and keeps its first step for
    // the loop; otherwise the first step is a declared name. "../Door" goes to the parent and then
    // to its child "Door". Going above a root gives null, which ends the loop and fails below.
    const Transform* at = path.starts_with('.') ? &m_filling->GetTransform() : &FindNamed(TakeStep(rest));
    while (at && !rest.empty()) {
        const std::string_view step = TakeStep(rest);
        if (step != ".") at = step == ".." ? at->Parent() : at->Find(step).Get();
    }
    if (!at) Fail(fmt::format("there is no object \"{}\"", path));
    return *at;
}

// Does not return null: both an unknown name and an ambiguous one fail here, each with its own
// message.
const Transform& SceneReader::FindNamed(std::string_view name) const {
    const auto found = m_named.find(name);
    if (found == m_named.end()) Fail(fmt::format("there is no object \"{}\"", name));
    if (!found->second) Fail(fmt::format("several objects are called \"{}\"", name));
    return found->second->GetTransform();
}

}  // namespace engine
