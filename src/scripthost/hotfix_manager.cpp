/*
 * Forwards script operations to at most one current app. `SetApi`, `Initialize` and then `Load` or
 * `InitApp` must run in that order before calls have an assembly to reach. `Reload` leaves no app,
 * so the sequence resumes at `Initialize`.
 */
#include "scripthost/hotfix_manager.h"

#include "framework/core/log.h"

using engine::Value;

void HotfixManager::Initialize() {
    if (!m_api) throw engine::InvalidOperationError("The script host has not been given its bindings");
    Log::InfoFormat("Script mode: interpreter, reflection {0}", IsHotfixDebugMode());
    m_app = std::make_shared<HotfixApp_Interp>(m_api);
}

void HotfixManager::Load(const std::string& bundlePath, const std::string& assetName) {
    if (const auto app = GetApp()) app->Load(bundlePath, assetName);
}

void HotfixManager::InitApp(engine::ByteView assembly, engine::ByteView symbols) {
    if (const auto app = GetApp()) app->InitApp(assembly, symbols);
}

void HotfixManager::InitApp(const std::string& assemblyPath, const std::string& symbolPath) {
    if (const auto app = GetApp()) app->InitApp(assemblyPath, symbolPath);
}

void HotfixManager::Reload() {
    // The member is empty before `Dispose` runs. Handles made earlier still own the app and can
    // call into it.
    if (const auto app = std::exchange(m_app, nullptr)) app->Dispose();
}

std::optional<HotfixObject> HotfixManager::Instantiate(std::string_view typeName, Arguments arguments) {
    // The temporary from `GetApp` lives until the call returns, so a script that reloads does not
    // destroy the app it runs in.
    return m_app ? GetApp()->Instantiate(typeName, arguments) : std::nullopt;
}

Value HotfixManager::Invoke(const HotfixObject& object, std::string_view method, Arguments arguments) {
    // Uses the current app, not `object.App`: after a `Reload` this gives none, while the handle's
    // own `Invoke` still goes to its old app.
    return m_app ? GetApp()->Invoke(object, method, arguments) : Value();
}

Value HotfixManager::InvokeParent(const HotfixObject& object, std::string_view parentTypeName,
                                  std::string_view method, Arguments arguments) {
    return m_app ? GetApp()->InvokeParent(object, parentTypeName, method, arguments) : Value();
}

Value HotfixManager::InvokeStatic(std::string_view typeName, std::string_view method, Arguments arguments) {
    return m_app ? GetApp()->InvokeStatic(typeName, method, arguments) : Value();
}

std::vector<const engine::ScriptType*> HotfixManager::GetTypes() const {
    return m_app ? m_app->GetTypes() : std::vector<const engine::ScriptType*>();
}
