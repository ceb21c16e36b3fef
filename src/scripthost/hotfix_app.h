#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_domain.h"

class Asset;
class HotfixApp;

/// A handle of one script object, by which the host calls it by name.
struct HotfixObject {
    using Arguments = std::span<const engine::Value>;

    // These give none unless what they need is set.
    engine::Value Invoke(std::string_view method, Arguments arguments = {}) const;
    engine::Value InvokeParent(std::string_view parentTypeName, std::string_view method,
                               Arguments arguments = {}) const;
    engine::Value InvokeStatic(std::string_view method, Arguments arguments = {}) const;

    std::shared_ptr<HotfixApp> App;
    std::string TypeName;
    engine::ScriptObject Object;  ///< Empty for a type that the scripts do not have.
};

/// A way of running the script assembly. Until one is loaded, every creation and call gives none.
class HotfixApp : public std::enable_shared_from_this<HotfixApp> {
public:
    using Arguments = HotfixObject::Arguments;

    virtual ~HotfixApp() = default;

    /// Loads the assembly, plain or encoded, from a text asset. One that is missing is an error on the
    /// console; one that is damaged throws.
    void Load(const std::string& bundlePath, const std::string& assetName);
    /// Gives the asset back. Script objects that the host still holds keep running.
    void Dispose();

    /// Takes a plain image. Symbols are not used: the image has its own line numbers.
    virtual void InitApp(engine::ByteView assembly, engine::ByteView symbols) = 0;
    /// The same from files; one that is missing counts as empty.
    void InitApp(const std::string& assemblyPath, const std::string& symbolPath);

    virtual bool HasAssembly() const = 0;
    virtual std::optional<HotfixObject> Instantiate(std::string_view typeName, Arguments arguments) = 0;
    /// Runs the method as the class `parentTypeName` has it, even where the object's own class overrides it.
    virtual engine::Value InvokeParent(const HotfixObject& object, std::string_view parentTypeName,
                                       std::string_view method, Arguments arguments) = 0;
    virtual engine::Value InvokeStatic(std::string_view typeName, std::string_view method,
                                       Arguments arguments) = 0;
    virtual std::vector<const engine::ScriptType*> GetTypes() const = 0;

    engine::Value Invoke(const HotfixObject& object, std::string_view method, Arguments arguments) {
        return InvokeParent(object, object.TypeName, method, arguments);
    }

private:
    std::shared_ptr<Asset> m_asset;
};

/// Runs the assembly in the interpreter.
class HotfixApp_Interp final : public HotfixApp {
public:
    /// `api` holds the adaptors, the delegate shapes and the host members that scripts may call.
    explicit HotfixApp_Interp(std::shared_ptr<const engine::ScriptApi> api) : m_api(std::move(api)) {}

    using HotfixApp::InitApp;
    void InitApp(engine::ByteView assembly, engine::ByteView symbols) override;
    bool HasAssembly() const override { return m_domain.has_value(); }
    std::optional<HotfixObject> Instantiate(std::string_view typeName, Arguments arguments) override;
    engine::Value InvokeParent(const HotfixObject& object, std::string_view parentTypeName,
                               std::string_view method, Arguments arguments) override;
    engine::Value InvokeStatic(std::string_view typeName, std::string_view method,
                               Arguments arguments) override;
    std::vector<const engine::ScriptType*> GetTypes() const override;

private:
    std::shared_ptr<const engine::ScriptApi> m_api;
    std::optional<engine::ScriptDomain> m_domain;
};
