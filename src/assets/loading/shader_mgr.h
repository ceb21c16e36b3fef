#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "framework/core/singleton.h"

/// Finds shaders by name: those that its scene lists first, then the engine's.
class ShaderMgr : public Zol::SingletonComponent<ShaderMgr> {
public:
    static void Describe(engine::TypeBuilder<ShaderMgr>& type);

    /// Fills the registry unless that is done. Of two shaders with one name, the first counts.
    void LoadAndCompilerAllShaders(const std::string& name = {});
    void ReloadAndCompilerAllShaders(const std::string& name = {});
    /// Null, and silent, until the registry is filled. After that an unknown name is logged.
    engine::Shared<engine::Shader> FindShader(const std::string& name) const;

    std::vector<engine::Shared<engine::Shader>> m_shaderList;

private:
    bool m_hasInit = false;
    std::map<std::string, engine::Shared<engine::Shader>> m_shadersDic;
};
