#pragma once

#include "engine/core/errors.h"
#include "framework/core/singleton.h"
#include "scripthost/hotfix_app.h"

/// Holds the current script app, and passes every operation on to it. Without one they do nothing and give
/// none, as calls by name do for an unknown type or method. A failing script throws `engine::ScriptError`.
/// Main thread only.
class HotfixManager : public Zol::Singleton<HotfixManager> {
public:
    using Arguments = HotfixObject::Arguments;

    /// The interpreter is the only mode.
    static constexpr bool IsHotfixDebugMode() { return false; }

    /// What scripts can reach, from the next `Initialize` on.
    void SetApi(std::shared_ptr<const engine::ScriptApi> api) { m_api = std::move(api); }

    /// Makes a new app current, still without an assembly. Throws `InvalidOperationError` before `SetApi`.
    void Initialize();
    void Load(const std::string& bundlePath, const std::string& assetName);
    void InitApp(engine::ByteView assembly, engine::ByteView symbols = {});
    void InitApp(const std::string& assemblyPath, const std::string& symbolPath);
    /// Disposes of the current app and drops it.
    void Reload();

    std::optional<HotfixObject> Instantiate(std::string_view typeName, Arguments arguments = {});

    /// The host-side object of a new script object. Throws `ArgumentError` for an unknown type, and
    /// `InvalidCastError` for one that does not extend `T`.
    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view typeName, Arguments arguments = {}) {
        const std::optional<HotfixObject> made = Instantiate(typeName, arguments);
        if (made && !made->Object) throw engine::ArgumentError("The scripts have no type " + made->TypeName);
        return made ? made->Object.As<T>() : nullptr;
    }

    engine::Value Invoke(const HotfixObject& object, std::string_view method, Arguments arguments = {});
    engine::Value InvokeParent(const HotfixObject& object, std::string_view parentTypeName,
                               std::string_view method, Arguments arguments = {});
    engine::Value InvokeStatic(std::string_view typeName, std::string_view method, Arguments arguments = {});
    std::vector<const engine::ScriptType*> GetTypes() const;

    /// A call may reload, so whoever makes one holds the app until it returns.
    std::shared_ptr<HotfixApp> GetApp() const { return m_app; }

private:
    std::shared_ptr<const engine::ScriptApi> m_api;
    std::shared_ptr<HotfixApp> m_app;
};
