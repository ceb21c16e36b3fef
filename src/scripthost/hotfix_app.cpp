/*
 * Loads a script assembly and calls into it by name. `Load` takes the bytes of a text asset,
 * decodes them and passes them to `InitApp`, where the interpreter builds the domain that later
 * creations and calls go through. A `HotfixObject` carries its app and sends its calls there; a
 * plain `Invoke` is an `InvokeParent` that names the object's own type.
 */
#include "scripthost/hotfix_app.h"

#include <fmt/core.h>
#include <malloc.h>

#include "assets/loading/asset_bundle_manager.h"
#include "engine/core/console.h"
#include "framework/core/log.h"
#include "framework/data/file_helper.h"

using engine::Console;
using engine::Value;

namespace {

/// A number that tells objects apart on the console, without giving an address away.
uint32_t IdentityOf(const void* object) {
    // Keeps the top 24 bits of the 64-bit product, so different objects can share a number. Null
    // gives 0.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object) * 0x9e3779b97f4a7c15 >> 40);
}

}  // namespace

Value HotfixObject::Invoke(std::string_view method, Arguments arguments) const {
    return InvokeParent(TypeName, method, arguments);
}

Value HotfixObject::InvokeParent(std::string_view parentTypeName, std::string_view method,
                                 Arguments arguments) const {
    // An instance call needs both the app and the object, while a static call below needs only the
    // app.
    return App && Object ? App->InvokeParent(*this, parentTypeName, method, arguments) : Value();
}

Value HotfixObject::InvokeStatic(std::string_view method, Arguments arguments) const {
    return App ? App->InvokeStatic(TypeName, method, arguments) : Value();
}

void HotfixApp::Load(const std::string& bundlePath, const std::string& assetName) {
    // Gives back the asset of an earlier load before its handle is overwritten.
    Dispose();
    m_asset = AssetBundleManager::LoadResource<engine::TextAsset>(bundlePath, assetName);
    const auto text = m_asset ? m_asset->As<engine::TextAsset>() : nullptr;
    // The text form of an empty text asset, which would follow, is empty.
    if (!text || text->bytes.empty()) return Console::Error("Load DLL error");

    const engine::Bytes image = FileHelper::FileDecode(text->bytes);
    Console::Warning(fmt::format("====>>>DLLHashCode: {}", IdentityOf(image.data())));
    InitApp(image, {});
}

void HotfixApp::Dispose() {
    // Clearing the member first makes a second call do nothing. The domain is not touched, so
    // `HasAssembly` keeps its answer.
    if (const AssetHandle asset = std::exchange(m_asset, nullptr)) asset->Release();
}

void HotfixApp::InitApp(const std::string& assemblyPath, const std::string& symbolPath) {
    InitApp(FileHelper::ReadFile(assemblyPath), FileHelper::ReadFile(symbolPath));
    // Heap bytes in use, shifted down to whole mebibytes: 5.5 shows as 5.
    Log::InfoFormat("{0} M", mallinfo2().uordblks >> 20);
}

void HotfixApp_Interp::InitApp(engine::ByteView assembly, engine::ByteView symbols) {
    Console::Warning(fmt::format("Interpreter app {}", IdentityOf(this)));
    Log::Info(std::string("Interpreter热更新模式") + (symbols.empty() ? " 没有调试信息" : " 附加调试信息"));
    // Symbols affect only the log text above. A new image replaces the earlier domain, which stays
    // in place if building the new one throws.
    m_domain = engine::ScriptDomain(m_api, assembly);
}

std::optional<HotfixObject> HotfixApp_Interp::Instantiate(std::string_view typeName, Arguments arguments) {
    // No value means that there is no assembly; an unknown type still gives a handle, with an
    // empty `Object`.
    if (!m_domain) return std::nullopt;
    // The handle shares ownership of the app, which must therefore itself be held by a
    // `shared_ptr`.
    return HotfixObject{shared_from_this(), std::string(typeName),
                        m_domain->Instantiate(typeName, arguments)};
}

Value HotfixApp_Interp::InvokeParent(const HotfixObject& object, std::string_view parentTypeName,
                                     std::string_view method, Arguments arguments) {
    return m_domain && object.Object ? m_domain->Invoke(object.Object, parentTypeName, method, arguments)
                                     : Value();
}

Value HotfixApp_Interp::InvokeStatic(std::string_view typeName, std::string_view method,
                                     Arguments arguments) {
    return m_domain ? m_domain->InvokeStatic(typeName, method, arguments) : Value();
}

std::vector<const engine::ScriptType*> HotfixApp_Interp::GetTypes() const {
    return m_domain ? m_domain->Types() : std::vector<const engine::ScriptType*>();
}
