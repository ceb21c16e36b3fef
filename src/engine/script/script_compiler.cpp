/*
 * Compiles script sources into a serialized ScriptImage, and prints the host's bindings as script
 * declarations. CompileScripts makes a runtime just for this, adds the generated classes for
 * extensible host types and then the sources to one module, and builds them together. The image
 * gets the bytecode through BytecodeWriter and the attributes from the script builder, which has
 * them only after the build. ListScriptApi renders its text from the same Declarations, but
 * compiles nothing.
 */
#include "engine/script/script_compiler.h"

#include <angelscript/scriptbuilder.h>
#include <fmt/core.h>

#include "engine/script/interpreter/declarations.h"
#include "engine/script/interpreter/runtime.h"

namespace engine {
namespace {

using namespace AngelScript;
using detail::BoundType;
using detail::Declarations;

class BytecodeWriter : public asIBinaryStream {
public:
    explicit BytecodeWriter(Bytes& out) : m_out(out) {}

    // The stream interface demands both directions, but saving bytecode only writes.
    int Read(void*, asUINT) override { return asNOT_SUPPORTED; }
    int Write(const void* from, asUINT size) override {
        const auto* bytes = static_cast<const uint8_t*>(from);
        m_out.insert(m_out.end(), bytes, bytes + size);
        return asSUCCESS;
    }

private:
    Bytes& m_out;
};

std::string ScriptClassesOf(const ScriptApi& api) {
    const Declarations declare(api);
    std::string text = "// The host's base types.\n";
    for (const BoundType& type : api.Types()) {
        if (type.kind == BoundType::Kind::Extensible) text += declare.OfScriptClass(type);
    }
    return text;
}

int RefuseInclude(const char*, const char* from, CScriptBuilder* builder, void*) {
    builder->GetEngine()->WriteMessage(from, 1, 1, asMSGTYPE_ERROR,
                                       "#include is not needed: all files see each other");
    return asERROR;
}

void CollectAttributes(CScriptBuilder& builder, const asITypeInfo& type, ScriptImage& image) {
    const std::string typeName = detail::DottedName(type.GetNamespace(), type.GetName());
    for (asUINT i = 0; i < type.GetPropertyCount(); ++i) {
        const char* field = nullptr;
        type.GetProperty(i, &field);
        auto attributes = builder.GetMetadataForTypeProperty(type.GetTypeId(), static_cast<int>(i));
        // A field without attributes gets no entry, so a missing key means none.
        if (!attributes.empty())
            image.attributes[detail::DottedName(typeName, field)] = std::move(attributes);
    }
}

std::string ListType(const Declarations& declare, const ScriptApi& api, const BoundType& type) {
    if (type.kind == BoundType::Kind::Extensible) return declare.OfScriptClass(type);
    if (type.kind == BoundType::Kind::Interface) return fmt::format("interface {} {{}}\n", type.name);
    // A class B with the base A begins "class B : A {", and an enumeration E begins "enum E {".
    // The doubled braces in the format print as single ones.
    std::string text = fmt::format("{} {}{} {{\n", type.kind == BoundType::Kind::Enum ? "enum" : "class",
                                   type.name, type.base ? " : " + api.BaseOf(type)->name : "");
    for (const EnumMember& member : type.enumMembers)
        text += fmt::format("    {} = {},\n", member.name, member.value);
    for (const auto& number : type.numbers)
        text += fmt::format("    {} {};\n", declare.OfType(*number.type), number.name);
    for (const auto& member : type.members) text += fmt::format("    {};\n", declare.OfMember(type, member));
    return text + "}\n";
}

}  // namespace

Bytes CompileScripts(std::shared_ptr<const ScriptApi> api, const std::vector<ScriptSource>& sources) {
    // This must be done before `api` is moved into the runtime, which leaves the pointer null.
    const std::string hostClasses = ScriptClassesOf(*api);
    const auto runtime = std::make_shared<detail::Runtime>(std::move(api));
    // The value 2 makes the compiler treat warnings as errors.
    runtime->Engine().SetEngineProperty(asEP_COMPILER_WARNINGS, 2);

    CScriptBuilder builder;
    builder.SetIncludeCallback(RefuseInclude, nullptr);
    builder.StartNewModule(&runtime->Engine(), detail::kModuleName);
    // ScriptDomain tells the generated classes from the scripts' own by this section name.
    bool compiled = builder.AddSectionFromMemory(detail::kHostSection.data(), hostClasses.c_str()) >= 0;
    // `&=` does not short-circuit, so after a failed section the later ones are still added and
    // can report their own mistakes.
    for (const ScriptSource& source : sources)
        compiled &= builder.AddSectionFromMemory(source.name.c_str(), (source.text + '\n').c_str()) >= 0;

    ScriptImage image;
    BytecodeWriter writer(image.bytecode);
    // Each step runs only if those before it succeeded, and a failure in any of them throws the
    // messages gathered so far.
    if (!compiled || builder.BuildModule() < 0 || runtime->Module().SaveByteCode(&writer) < 0)
        throw ScriptCompileError(runtime->TakeMessages());
    for (asUINT i = 0; i < runtime->Module().GetObjectTypeCount(); ++i)
        CollectAttributes(builder, *runtime->Module().GetObjectTypeByIndex(i), image);
    return image.Serialize();
}

std::string ListScriptApi(const ScriptApi& api) {
    const Declarations declare(api);
    std::string text;
    for (const auto& callback : api.Callbacks())
        text += fmt::format("funcdef {};\n", declare.OfCallback(callback.name, *callback.signature));
    for (const BoundType& type : api.Types()) text += "\n" + ListType(declare, api, type);

    // Collecting by namespace first gives each one a single block, in sorted order, even if its
    // functions lie scattered in the list.
    std::map<std::string, std::string> spaces;
    for (const auto& [space, function] : api.Functions())
        spaces[space] += fmt::format("    {};\n", declare.OfFunction(function));
    for (const auto& [space, functions] : spaces)
        text += fmt::format("\nnamespace {} {{\n{}}}\n", space, functions);
    return text;
}

}  // namespace engine
