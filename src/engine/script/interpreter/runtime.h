#pragma once

#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/script/interpreter/host_boxes.h"
#include "engine/script/interpreter/shape.h"
#include "engine/script/script_api.h"
#include "engine/script/script_image.h"

namespace engine::detail {

inline constexpr const char* kModuleName = "assembly";
/// What messages call the generated script classes of the host's base types.
inline constexpr std::string_view kHostSection = "(host)";

/// "Game.LevelRow" for the name "LevelRow" in the namespace "Game".
std::string DottedName(std::string_view space, std::string_view name);

/// One interpreter with the bindings installed: what a `ScriptDomain` and its objects share.
class Runtime : public std::enable_shared_from_this<Runtime> {
public:
    /// What the interpreter hands back with each call of a host function.
    struct Entry {
        Runtime* runtime;
        /// Null for the call of a host delegate, which its box holds.
        const BoundFunction* function;
        const Signature* signature = nullptr;
        const Shape* self = nullptr;
    };

    explicit Runtime(std::shared_ptr<const ScriptApi> api);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Of(const as::asIScriptGeneric& frame);
    static size_t LiveCount();

    as::asIScriptEngine& Engine() const { return *m_engine; }
    /// The thread that made it, the only one that runs its scripts.
    std::thread::id Thread() const { return m_thread; }
    const ScriptApi& Api() const { return *m_api; }
    HostBoxes& Boxes() { return m_boxes; }

    /// Reads the bytecode and gives the global variables their first values.
    void Load(ScriptImage image);
    as::asIScriptModule& Module() const;
    std::vector<std::string> AttributesOf(const as::asITypeInfo& type, std::string_view field) const;

    /// The interpreter's warnings and errors since they were last taken, a line for each.
    std::string TakeMessages() { return std::exchange(m_messages, {}); }
    /// Passes on the result of a registration, and throws `InvalidOperationError` for a refused one.
    int Check(int result);
    Entry* AddEntry(const BoundFunction* function) { return &m_entries.emplace_back(Entry{this, function}); }
    void NoteBound(int typeId, const BoundType& type);

    const Shape& ShapeOf(int typeId);
    /// The shape of the object's own class, where `shape` may be that of a base.
    const Shape& ShapeOfObject(const Shape& shape, void* object);
    const Signature& SignatureOf(as::asIScriptFunction& function);
    /// The method as `type` has it, without virtual dispatch; null when there is none.
    as::asIScriptFunction* FindMethod(const as::asITypeInfo& type, std::string_view name,
                                      size_t parameterCount) const;

    /// A default-valued variable of a primitive, a value type or a handle.
    void* NewVariable(const Shape& shape);
    void DeleteVariable(const Shape& shape, void* address);
    void Construct(const Shape& shape, void* address);

    /// The adaptor of a script object, made on first use; no address when its class does not extend `wanted`.
    HostPointer HostSideOf(as::asIScriptObject& object, const std::type_info& wanted);
    /// The adaptor that was made for it first; empty when it has none.
    static std::shared_ptr<void> FirstAdaptorOf(const as::asIScriptObject& object);

    /// Throws `InvalidOperationError` on another thread, and when host and script have called each other
    /// too deeply.
    as::asIScriptContext& AcquireContext();
    void ReleaseContext(as::asIScriptContext& context);
    /// Throws `ScriptError` for the failure that `context` stopped on.
    [[noreturn]] void ThrowFailure(as::asIScriptContext& context);

private:
    struct ShutDown {
        void operator()(as::asIScriptEngine* engine) const { engine->ShutDownAndRelease(); }
    };

    void Configure();
    void OnMessage(const as::asSMessageInfo* message);
    void TranslateException(as::asIScriptContext* context);
    Shape MakeShape(int typeId);
    Shape::Kind KindOf(const as::asITypeInfo& info, const BoundType* bound) const;
    const BoundType* FindAdaptedType(const as::asITypeInfo& type, const BoundType& wanted) const;

    std::shared_ptr<const ScriptApi> m_api;
    std::thread::id m_thread = std::this_thread::get_id();
    std::pmr::unsynchronized_pool_resource m_memory;
    HostBoxes m_boxes{m_memory};
    std::deque<Entry> m_entries;
    std::unordered_map<int, const BoundType*> m_boundTypes;
    /// The interface that the script classes of each adapted type implement.
    std::vector<std::pair<as::asITypeInfo*, const BoundType*>> m_adaptedTypes;
    std::unordered_map<int, Shape> m_shapes;
    std::unordered_map<const as::asIScriptFunction*, Signature> m_signatures;
    std::map<std::string, std::vector<std::string>> m_attributes;
    std::string m_messages;
    /// A failure that has its place already, on its way out through the scripts that called the host.
    std::string m_placedFailure;
    std::vector<as::asIScriptContext*> m_idleContexts;
    int m_depth = 0;
    as::asIScriptEngine* m_engine;
    /// Last, so that it shuts down ahead of the members that its last releases use, `m_engine` among them.
    std::unique_ptr<as::asIScriptEngine, ShutDown> m_ownedEngine{m_engine};
};

}  // namespace engine::detail
