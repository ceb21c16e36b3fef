#include "assets/loading/shader_mgr.h"

#include "engine/core/reflection.h"
#include "framework/core/log.h"

void ShaderMgr::Describe(engine::TypeBuilder<ShaderMgr>& type) {
    type.Field("m_shaderList", &ShaderMgr::m_shaderList);
}

void ShaderMgr::LoadAndCompilerAllShaders(const std::string& /*name*/) {
    if (std::exchange(m_hasInit, true)) return;
    for (const engine::Shared<engine::Shader>& shader : m_shaderList) {
        if (shader) m_shadersDic.try_emplace(shader->Name(), shader);
    }
}

void ShaderMgr::ReloadAndCompilerAllShaders(const std::string& name) {
    m_shadersDic.clear();
    m_hasInit = false;
    LoadAndCompilerAllShaders(name);
}

engine::Shared<engine::Shader> ShaderMgr::FindShader(const std::string& name) const {
    if (!m_hasInit) return nullptr;
    if (const auto listed = m_shadersDic.find(name); listed != m_shadersDic.end()) return listed->second;
    engine::Shared<engine::Shader> shader = engine::Shader::Find(name);
    if (!shader) Log::Error("Could not find a shader named " + name);
    return shader;
}
