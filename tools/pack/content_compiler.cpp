#include "pack/content_compiler.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/resource.h"

namespace pack {
namespace {

using engine::Resource;
using engine::Shared;

class Compiler {
public:
    explicit Compiler(const Files& sources) : m_sources(sources) {}

    /// Null when there is no such source.
    Shared<Resource> Load(const std::string& path) {
        const auto source = m_sources.find(path);
        if (source == m_sources.end()) return nullptr;
        if (const auto known = m_resources.find(path); known != m_resources.end()) return known->second;
        if (!m_open.insert(path).second)
            throw engine::ContentError(path, {}, "its references lead back to itself");

        Reading reading(*this, path);
        const engine::ResourceFormat* format = engine::FindResourceFormat(path);
        engine::Bytes& bytes = files[path].bytes = source->second;
        if (format && format->bake) bytes = format->bake({path, bytes, reading});
        return m_resources[path] = engine::DecodeResource({path, bytes, reading});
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
            if (found) m_compiler.files[m_path].references.emplace(path);
            return found;
        }

        Compiler& m_compiler;
        const std::string& m_path;
    };

    const Files& m_sources;
    std::map<std::string, Shared<Resource>> m_resources;
    std::set<std::string> m_open;
};

}  // namespace

CompiledFiles Compile(const Files& sources) {
    Compiler compiler(sources);
    std::set<std::string> faults;
    for (const auto& [path, bytes] : sources) {
        try {
            compiler.Load(path);
        } catch (const engine::ContentError& fault) {
            faults.insert(fault.NamesFile() ? fault.what() : path + ": " + fault.what());
        } catch (const std::exception& fault) {
            faults.insert(path + ": " + fault.what());
        }
    }
    if (!faults.empty()) throw engine::ContentError({}, {}, fmt::to_string(fmt::join(faults, "\n")));
    return std::move(compiler.files);
}

}  // namespace pack
