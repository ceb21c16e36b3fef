/*
 * Bakes and decodes each source once, collecting the bytes to ship and the files each one names.
 * Compile starts Load for each source; while a format reads, its resolver calls Load again for a
 * referenced file, so dependencies are finished first. Results are shared through a cache, and
 * faults are gathered so that one run reports them together.
 */
#include "pack/content_compiler.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/resource.h"
#include "engine/scene/component_type.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace pack {
namespace {

using engine::Resource;
using engine::Shared;

class Compiler {
public:
    Compiler(const Files& sources, std::span<const ComponentCheck> checks)
        : m_sources(sources), m_checks(checks) {}

    /// Null when there is no such source.
    Shared<Resource> Load(const std::string& path) {
        const auto source = m_sources.find(path);
        if (source == m_sources.end()) return nullptr;
        // Finished files are answered before the check for open ones, so two files may share a
        // reference. A path that is still open has been reached from itself, as when A names B and
        // B names A.
        if (const auto known = m_resources.find(path); known != m_resources.end()) return known->second;
        if (!m_open.insert(path).second)
            throw engine::ContentError(path, {}, "its references lead back to itself");

        // Its destructor closes the path again, also when reading throws; otherwise a later
        // attempt would be mistaken for a loop.
        Reading reading(*this, path);
        const engine::ResourceFormat* format = engine::FindResourceFormat(path);
        // Nested loads add to this map while the reference is in use, which a std::map allows
        // without moving its elements.
        engine::Bytes& bytes = files[path].bytes = source->second;
        if (format && format->bake) bytes = format->bake({path, bytes, reading});
        // Decodes the baked bytes, so what is tested is what ships. References met while baking
        // and while decoding go into the same set.
        Shared<Resource> resource = engine::DecodeResource({path, bytes, reading});
        if (const auto* objects = dynamic_cast<const engine::Prototypes*>(resource.get())) {
            for (const engine::SceneObject* root : objects->Roots()) Check(path, *root);
        }
        // Stored only after the checks, so a faulty file is read again, and fails again, for each
        // file that names it.
        return m_resources[path] = std::move(resource);
    }

    CompiledFiles files;

private:
    /// Lives while one file is read, and notes what that file names.
    class Reading : public engine::ResourceResolver {
    public:
        Reading(Compiler& compiler, const std::string& path) : m_compiler(compiler), m_path(path) {}
        ~Reading() override { m_compiler.m_open.erase(m_path); }

    private:
        Shared<Resource> FindFile(std::string_view path) override {
            Shared<Resource> found = m_compiler.Load(std::string(path));
            // A name without a source gives null and is not noted as a reference.
            if (found) m_compiler.files[m_path].references.emplace(path);
            return found;
        }

        Compiler& m_compiler;
        const std::string& m_path;
    };

    // Walks the object and its children, and adds the object's path and component name to whatever
    // a check throws.
    void Check(const std::string& path, const engine::SceneObject& object) const {
        for (const auto& component : object.Components()) {
            const std::string place = object.Path() + "." + component->Type()->info.Name();
            try {
                for (const ComponentCheck& check : m_checks) check(*component);
            } catch (const std::exception& fault) {
                throw engine::ContentError(path, place, fault.what());
            }
        }
        for (const engine::Transform* child : object.GetTransform().Children()) Check(path, child->Owner());
    }

    const Files& m_sources;
    std::span<const ComponentCheck> m_checks;
    std::map<std::string, Shared<Resource>> m_resources;
    std::set<std::string> m_open;
};

}  // namespace

CompiledFiles Compile(const Files& sources, std::span<const ComponentCheck> checks) {
    Compiler compiler(sources, checks);
    // A set, because a fault in a shared file comes up once for each file that leads to it; equal
    // lines collapse into one.
    std::set<std::string> faults;
    for (const auto& [path, bytes] : sources) {
        try {
            compiler.Load(path);
        } catch (const engine::ContentError& fault) {
            // Faults that do not name their file get the path of the source being loaded.
            faults.insert(fault.NamesFile() ? fault.what() : path + ": " + fault.what());
        } catch (const std::exception& fault) {
            faults.insert(path + ": " + fault.what());
        }
    }
    if (!faults.empty()) throw engine::ContentError({}, {}, fmt::to_string(fmt::join(faults, "\n")));
    return std::move(compiler.files);
}

}  // namespace pack
