#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/json_mapper.h"
#include "engine/scene/template.h"

namespace engine {

/// Reads a scene or template file (docs/content.md) into prototypes. It makes all objects and components
/// first, then fills their fields, which may refer to any of them, then has each component check itself.
class SceneReader final : private JsonReader {
public:
    SceneReader(const ResourceSource& source, Prototypes& target);

    void ReadScene();
    void ReadTemplate();

private:
    struct PendingFields {
        Component* component;
        const Json* json;
    };

    const Json& OnlyMember(std::string_view name);
    void ReadObject(const Json& json, Transform* parent);
    SceneObject& MakeObject(const Json& json);
    void ReadMembers(SceneObject& object, const Json& json);
    void ReadMember(SceneObject& object, std::string_view name, const Json& value);
    void ReadOverride(SceneObject& instance, const std::string& path, const Json& json);
    void ReadComponents(SceneObject& object, const std::string& typeName, const Json& json);
    void FillComponents();

    void ReadReference(const TypeInfo& type, void* reference, const std::string& path) override;
    const Transform& FindObject(std::string_view path) const;
    const Transform& FindNamed(std::string_view name) const;

    Prototypes& m_target;
    Json m_document;
    /// The objects that the file itself declares; null for a name that several have.
    std::map<std::string, const SceneObject*, std::less<>> m_named;
    std::vector<PendingFields> m_pending;
    const SceneObject* m_filling = nullptr;
};

}  // namespace engine
