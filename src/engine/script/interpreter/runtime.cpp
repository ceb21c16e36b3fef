/*
 * Starts and ends one AngelScript engine and keeps what calls between host and scripts share: idle
 * contexts, the nesting depth, pending messages and adaptors. The constructor sets callbacks and
 * options first, then registers the add-ons and the bindings; `Load` then brings in the bytecode
 * and runs the initializers of the globals. A call into a script takes a context with
 * `AcquireContext` and gives it back with `ReleaseContext`, and `ThrowFailure` has to read the
 * context before that. Exceptions of host functions travel the other way, through
 * `TranslateException` into the calling script.
 */
#include "engine/script/interpreter/runtime.h"

#include <cstring>

#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthelper.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>
#include <fmt/core.h>

#include "engine/script/interpreter/any_value.h"
#include "engine/script/interpreter/installer.h"
#include "engine/script/interpreter/main_thread_releases.h"
#include "engine/script/script_error.h"

namespace engine::detail {
namespace {

using namespace AngelScript;

/// Script calls within one call from the host.
constexpr int kMaxCallDepth = 2000;
/// Calls from the host to a script that are under way at once. Each takes room on the machine's stack.
constexpr int kMaxNesting = 64;
// Caps the frames in a failure's text, as a runaway recursion can be `kMaxCallDepth` frames deep.
constexpr asUINT kTraceLength = 8;

size_t s_liveCount = 0;

/// The adaptors of one script object, which owns them.
struct Adaptors {
    // `type` is the key: an object gets at most one adaptor for an adapted type, and `HostSideOf`
    // searches by it.
    struct Item {
        const BoundType* type;
        BoundType::Adapted adapted;
    };

    std::vector<Item> items;
};

// Reads from bytes that it does not own, so they must outlive it.
class BytecodeReader : public asIBinaryStream {
public:
    explicit BytecodeReader(ByteView bytes) : m_rest(bytes) {}

    int Write(const void*, asUINT) override { return asNOT_SUPPORTED; }
    int Read(void* to, asUINT size) override {
        // A read past the end takes nothing: with 5 bytes left, asking for 8 fails, and so does
        // the load.
        if (size > m_rest.size()) return asERROR;
        std::copy_n(m_rest.begin(), size, static_cast<uint8_t*>(to));
        m_rest = m_rest.subspan(size);
        return asSUCCESS;
    }

private:
    ByteView m_rest;
};

/// "file:line", or nothing for a place that is not in a script file.
std::string PlaceOf(asIScriptContext& context, asUINT level) {
    const char* file = nullptr;
    // The innermost frame is asked where the exception was raised, the outer ones where their call
    // stands.
    const int line = level == 0 ? context.GetExceptionLineNumber(nullptr, &file)
                                : context.GetLineNumber(level, nullptr, &file);
    return file && line > 0 && file != kHostSection ? fmt::format("{}:{}", file, line) : "";
}

// The first frame with a place carries the message and later ones add their place, as in "a.as:12:
// Index out of bounds", then "called from b.as:40". Frames without a place are skipped, and if
// none has one, the bare message is left.
std::string DescribeFailure(asIScriptContext& context) {
    std::string text;
    // At least one level is tried even when the call stack is empty; 2000 frames are cut to 8.
    for (asUINT level = 0; level < std::clamp(context.GetCallstackSize(), 1u, kTraceLength); ++level) {
        const std::string place = PlaceOf(context, level);
        if (place.empty()) continue;
        text += text.empty() ? fmt::format("{}: {}", place, context.GetExceptionString())
                             : "\n    called from " + place;
    }
    return text.empty() ? context.GetExceptionString() : text;
}

}  // namespace

std::string DottedName(std::string_view space, std::string_view name) {
    std::string dotted = space.empty() ? std::string(name) : fmt::format("{}.{}", space, name);
    // Namespaces may be nested: "Game::Ui" and "Row" give "Game::Ui.Row" first, and "Game.Ui.Row"
    // after this.
    for (size_t at = 0; (at = dotted.find("::", at)) != std::string::npos;) dotted.replace(at, 2, ".");
    return dotted;
}

Runtime::Runtime(std::shared_ptr<const ScriptApi> api)
    : m_api(std::move(api)), m_engine(asCreateScriptEngine()) {
    // Comes before the registrations, since a refused one is explained by the messages that the
    // callback set here collects.
    Configure();
    RegisterStdString(m_engine);
    RegisterScriptArray(m_engine, true);
    // The string utilities and the dictionary have functions that take or return arrays of
    // strings, so both strings and arrays must be registered by now.
    RegisterStdStringUtils(m_engine);
    RegisterScriptDictionary(m_engine);
    RegisterScriptMath(m_engine);
    RegisterExceptionRoutines(m_engine);
    AnyValue::Install(*this);
    InstallBindings(*this);
    ++s_liveCount;
    // Last, so that what the interpreter made for itself on the way ends after what waits at exit.
    MainThreadReleases::CarryOutAtExit();
}

Runtime::~Runtime() {
    // Destructors of script objects may still call out and back in, which takes contexts.
    m_engine->DiscardModule(kModuleName);
    // Script objects that refer to each other in a cycle are not freed by counting references, so
    // the collector has to find them.
    m_engine->GarbageCollect();
    // The engine ends after this body, with the member `m_ownedEngine`.
    for (asIScriptContext* context : m_idleContexts) context->Release();
    --s_liveCount;
}

void Runtime::Configure() {
    // `Of` finds the runtime again through this pointer.
    m_engine->SetUserData(this);
    m_engine->SetMessageCallback(asMETHOD(Runtime, OnMessage), this, asCALL_THISCALL);
    m_engine->SetTranslateAppExceptionCallback(asMETHOD(Runtime, TranslateException), this, asCALL_THISCALL);
    // Runs when a script object that has adaptors is destroyed. The host may still share an
    // adaptor then, so its link to the object is cleared first; the list itself is freed at the
    // end.
    m_engine->SetScriptObjectUserDataCleanupCallback([](asIScriptObject* object) {
        const std::unique_ptr<Adaptors> adaptors(static_cast<Adaptors*>(object->GetUserData()));
        for (const Adaptors::Item& item : adaptors->items) item.adapted.adaptor->m_instance = nullptr;
    });
    // `Load` starts the initializers itself, which lets it report bytecode that does not fit and
    // an initializer that fails as different errors.
    m_engine->SetEngineProperty(asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false);
    m_engine->SetEngineProperty(asEP_REQUIRE_ENUM_SCOPE, true);
    m_engine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, true);
    m_engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, kMaxCallDepth);
    m_engine->SetEngineProperty(asEP_MAX_NESTED_CALLS, kMaxNesting);
    // Accessors are known by "get_" and "set_" alone. One declared "property" is checked against every other
    // name, which for all the bindings takes two thirds of the time that a domain needs to start.
    m_engine->SetEngineProperty(asEP_PROPERTY_ACCESSOR_MODE, 2);
    // In this mode the interpreter releases the handles that it passes to host functions.
    m_engine->SetEngineProperty(asEP_GENERIC_CALL_MODE, 0);
}

Runtime& Runtime::Of(const asIScriptGeneric& frame) {
    return *static_cast<Runtime*>(frame.GetEngine()->GetUserData());
}

size_t Runtime::LiveCount() {
    return s_liveCount;
}

void Runtime::Load(ScriptImage image) {
    // In place before the initializers run, as those are script code already.
    m_attributes = std::move(image.attributes);
    BytecodeReader reader(image.bytecode);
    if (Module().LoadByteCode(&reader) < 0)
        throw ContentError("script image", "", "it does not fit this program's bindings\n" + TakeMessages());
    if (Module().ResetGlobalVars() < 0) throw ScriptError(TakeMessages());
}

asIScriptModule& Runtime::Module() const {
    // The engine owns the module. The first call makes it, and so would a call after
    // `DiscardModule`, with an empty one.
    return *m_engine->GetModule(kModuleName, asGM_CREATE_IF_NOT_EXISTS);
}

std::vector<std::string> Runtime::AttributesOf(const asITypeInfo& type, std::string_view field) const {
    // The key looks like "Game.LevelRow.id". A field without an entry under this class is looked
    // up under its base, and so on up; the entry nearest to the class wins.
    const auto found = m_attributes.find(DottedName(DottedName(type.GetNamespace(), type.GetName()), field));
    if (found != m_attributes.end()) return found->second;
    return type.GetBaseType() ? AttributesOf(*type.GetBaseType(), field) : std::vector<std::string>();
}

void Runtime::OnMessage(const asSMessageInfo* message) {
    if (message->type == asMSGTYPE_INFORMATION && std::string_view(message->message).starts_with("Compiling"))
        return;
    if (!m_messages.empty()) m_messages += '\n';
    // Messages about a script get a place such as "a.as:12:5: "; those without a row stand alone.
    if (message->row > 0)
        m_messages += fmt::format("{}:{}:{}: ", message->section, message->row, message->col);
    m_messages += message->message;
}

int Runtime::Check(int result) {
    // Taking the messages also empties the store, so the next refusal does not repeat them.
    if (result < 0) throw InvalidOperationError("A script binding was refused: " + TakeMessages());
    return result;
}

void Runtime::NoteBound(int typeId, const BoundType& type) {
    if (type.IsAdapted()) {
        // Adapted types are matched by the interface that a script class implements, not by a type
        // id, hence a list to walk instead of a map.
        m_adaptedTypes.emplace_back(m_engine->GetTypeInfoById(typeId), &type);
    } else {
        m_boundTypes.emplace(typeId, &type);
    }
}

// Narrows the match step by step: a candidate must be a kind of the best one so far. If a class
// implements the markers of both Actor and Pawn, where Pawn extends Actor, asking for Actor gives
// Pawn in whichever order the two were bound. Null when nothing fits.
const BoundType* Runtime::FindAdaptedType(const asITypeInfo& type, const BoundType& wanted) const {
    const BoundType* mostDerived = nullptr;
    for (const auto& [marker, candidate] : m_adaptedTypes) {
        if (type.Implements(marker) && m_api->IsKindOf(*candidate, mostDerived ? *mostDerived : wanted))
            mostDerived = candidate;
    }
    return mostDerived;
}

HostPointer Runtime::HostSideOf(asIScriptObject& object, const std::type_info& wanted) {
    const BoundType* bound = m_api->Find(wanted);
    const BoundType* type = bound ? FindAdaptedType(*object.GetObjectType(), *bound) : nullptr;
    if (!type) return {};

    if (!object.GetUserData()) object.SetUserData(new Adaptors());
    auto& items = static_cast<Adaptors*>(object.GetUserData())->items;
    // The search is for the most derived type, not for `wanted`, so requests for a base and for a
    // type derived from it share one adaptor.
    auto item = std::find_if(items.begin(), items.end(), [&](const auto& made) { return made.type == type; });
    if (item == items.end()) {
        item = items.insert(item, {type, type->adapt()});
        item->adapted.adaptor->m_shape = &ShapeOf(object.GetTypeId());
        item->adapted.adaptor->m_instance = &object;
    }
    const std::shared_ptr<void>& host = item->adapted.host;
    // The adaptor was made as `type`, and its part for `wanted` may lie at another address.
    return {m_api->Convert(host.get(), *type, wanted), &wanted, {{}, host}};
}

std::shared_ptr<void> Runtime::FirstAdaptorOf(const asIScriptObject& object) {
    const auto* adaptors = static_cast<const Adaptors*>(object.GetUserData());
    return adaptors && !adaptors->items.empty() ? adaptors->items.front().adapted.host : nullptr;
}

asIScriptContext& Runtime::AcquireContext() {
    // Checked before the pool and the depth are touched, since no lock guards them.
    if (std::this_thread::get_id() != m_thread)
        throw InvalidOperationError("Scripts run on the main thread only");
    MainThreadReleases::CarryOut();
    // The 64th nested call still passes and the 65th is refused. The depth is raised last, so a
    // throw here leaves it unchanged.
    if (m_depth == kMaxNesting) throw InvalidOperationError("Stack overflow");
    // A context under way is not in the pool, so a nested call gets another one; the pool grows to
    // the deepest nesting reached.
    if (m_idleContexts.empty()) m_idleContexts.push_back(m_engine->CreateContext());
    asIScriptContext* context = m_idleContexts.back();
    m_idleContexts.pop_back();
    ++m_depth;
    return *context;
}

void Runtime::ReleaseContext(asIScriptContext& context) {
    // Clears what the last call left in the context, its exception and call stack included, before
    // another call can take it.
    context.Unprepare();
    m_idleContexts.push_back(&context);
    --m_depth;
}

// The interpreter calls this while it handles a C++ exception, and only then can the bare `throw`
// raise that again to find its type.
void Runtime::TranslateException(asIScriptContext* context) {
    try {
        throw;
    } catch (const ScriptError& failure) {
        // A script exception carries just a string, so the text is kept here to be recognized in
        // `ThrowFailure`.
        m_placedFailure = failure.what();
        context->SetException(failure.what());
    } catch (const std::exception& failure) {
        context->SetException(failure.what());
    } catch (...) {
        context->SetException("An unknown failure of the host");
    }
}

void Runtime::ThrowFailure(asIScriptContext& context) {
    if (context.GetState() != asEXECUTION_EXCEPTION) throw ScriptError("A script call could not be made");
    // The kept text may come from an earlier failure, so it must equal this one's. An error that
    // crosses script, host and script again thus keeps its first trace instead of getting a second
    // one around it.
    const bool isPlaced = !m_placedFailure.empty() && m_placedFailure == context.GetExceptionString();
    throw ScriptError(isPlaced ? m_placedFailure : DescribeFailure(context));
}

}  // namespace engine::detail
