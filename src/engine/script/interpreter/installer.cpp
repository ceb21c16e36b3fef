/*
 * Registers a domain's bindings with its AngelScript engine and carries script calls to the host.
 * Types are declared before callbacks, members and functions, because the engine must already know
 * each type that a declaration names. A call to a bound function brings a `Runtime::Entry`, from
 * which `Dispatch` builds a `HostCall`; value lifetimes and casts bring the `BoundType` instead.
 * Handles to reference types point to counted boxes, and `WrapHostFunction` uses such a box to let
 * a host function stand as a script delegate.
 */
#include "engine/script/interpreter/installer.h"

#include <set>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/script/interpreter/declarations.h"
#include "engine/script/interpreter/runtime.h"

namespace engine::detail {
namespace {

using namespace AngelScript;
using Kind = BoundType::Kind;
using Role = BoundFunction::Role;
using Frame = asIScriptGeneric;
using HostDelegate = std::function<void(HostCall&)>;

// Boxes are keyed by type as well as address, so host delegates need a record to be boxed under.
// Its function pointers stay null.
const BoundType kHostDelegateType{"host delegate", Kind::Reference, &typeid(HostDelegate)};

/// The class whose one method stands for a host delegate of that shape.
std::string CarrierOf(std::string_view callback) {
    return fmt::format("Host::{}Carrier", callback);
}

void Dispatch(Frame* frame) {
    auto& entry = *static_cast<Runtime::Entry*>(frame->GetAuxiliary());
    // The signature and the object's shape are worked out on the first call and kept in the entry
    // for later ones.
    if (!entry.signature) {
        entry.signature = &entry.runtime->SignatureOf(*frame->GetFunction());
        if (entry.function && frame->GetObject())
            entry.self = &entry.runtime->ShapeOf(frame->GetObjectTypeId());
    }
    HostCall call(*frame, *entry.signature, entry.self,
                  entry.function && entry.function->role == Role::Constructor);
    // An entry without a function belongs to a carrier's `Invoke`. Its object is a box whose
    // address is the `HostDelegate` to call.
    if (entry.function) {
        entry.function->function.call(entry.function->function, call);
    } else {
        (*static_cast<HostDelegate*>(static_cast<HostBox*>(frame->GetObject())->address))(call);
    }
}

const BoundType& TypeOfCall(const Frame& frame) {
    return *static_cast<const BoundType*>(frame.GetAuxiliary());
}

void ConstructValue(Frame* frame) {
    TypeOfCall(*frame).construct(frame->GetObject());
}

// The target is raw memory, and `assign` needs a live object, so it is constructed first.
void CopyValue(Frame* frame) {
    ConstructValue(frame);
    TypeOfCall(*frame).assign(frame->GetObject(), frame->GetArgAddress(0));
}

void AssignValue(Frame* frame) {
    TypeOfCall(*frame).assign(frame->GetObject(), frame->GetArgAddress(0));
    frame->SetReturnAddress(frame->GetObject());
}

void DestroyValue(Frame* frame) {
    TypeOfCall(*frame).destroy(frame->GetObject());
}

/// A destroyed object still converts to its bases, so that the failure comes where it is used.
void CastObject(Frame* frame) {
    const auto& box = *static_cast<HostBox*>(frame->GetObject());
    const BoundType& wanted = TypeOfCall(*frame);
    Runtime& runtime = Runtime::Of(*frame);
    // An ended object gets no further than its own bases. Returning without an address gives the
    // script a null handle, as does a failed conversion below.
    if (box.tenure.HasEnded() && !runtime.Api().IsKindOf(*box.type, wanted)) return;
    // The reference from `Acquire` passes to the script with the handle. The new box takes over
    // the tenure, so it ends with the same object.
    if (void* address = runtime.Api().Convert(box.address, *box.type, *wanted.type))
        frame->SetReturnAddress(runtime.Boxes().Acquire(address, wanted, box.tenure));
}

// Serves one installation. The engine's default namespace and `m_type` together say where
// behaviours and methods go, so `Enter` must come before `AddBehaviour` or `AddMethod`.
class Installer {
public:
    explicit Installer(Runtime& runtime)
        : m_runtime(runtime), m_api(runtime.Api()), m_engine(runtime.Engine()), m_declare(m_api) {}

    void Install() {
        for (const BoundType& type : m_api.Types()) m_runtime.NoteBound(DeclareType(type), type);
        for (const BoundCallback& callback : m_api.Callbacks()) InstallCallback(callback);
        for (const BoundType& type : m_api.Types()) InstallMembers(type);
        for (const auto& [space, function] : m_api.Functions())
            InstallFunction(space, m_declare.OfFunction(function), function);
        // Later lookups by declaration, such as that of a carrier, start from the global namespace
        // again.
        m_engine.SetDefaultNamespace("");
    }

private:
    /// Enters the namespace of `name`, and makes it the type that members go to.
    const char* Enter(std::string_view name) {
        // "A::B::C" sets the namespace "A::B" and the type "C". The returned pointer is into
        // `m_type`, so it holds only until the next `Enter`.
        auto [space, local] = SplitScope(name);
        m_runtime.Check(m_engine.SetDefaultNamespace(space.c_str()));
        m_type = std::move(local);
        return m_type.c_str();
    }

    int DeclareType(const BoundType& type) {
        const std::string name = Declarations::NameOf(type);
        if (type.kind == Kind::Enum) {
            m_runtime.Check(m_engine.RegisterEnum(Enter(name)));
            for (const EnumMember& member : type.enumMembers)
                m_runtime.Check(
                    m_engine.RegisterEnumValue(m_type.c_str(), member.name.c_str(), member.value));
        } else if (type.kind == Kind::Value) {
            DeclareValueClass(type);
        } else if (type.kind == Kind::Reference) {
            DeclareBoxedClass(name);
        } else {
            m_runtime.Check(m_engine.RegisterInterface(Enter(name)));
        }
        // Looks the type up by the namespace and `m_type` that the branch above left behind, so
        // each branch has to enter the type's own name last.
        return m_runtime.Check(m_engine.GetTypeIdByDecl(m_type.c_str()));
    }

    void DeclareValueClass(const BoundType& type) {
        m_runtime.Check(
            m_engine.RegisterObjectType(Enter(type.name), static_cast<int>(type.size), asOBJ_VALUE));
        AddBehaviour(asBEHAVE_CONSTRUCT, "void f()", ConstructValue, &type);
        AddBehaviour(asBEHAVE_CONSTRUCT, fmt::format("void f(const {}&in)", m_type), CopyValue, &type);
        AddBehaviour(asBEHAVE_DESTRUCT, "void f()", DestroyValue, &type);
        AddMethod(fmt::format("{0}& opAssign(const {0}&in)", m_type), AssignValue, &type);
        // Scripts read and write these at their offset in the object, with no call to the host.
        // The offset must therefore match the host's layout of the class.
        for (const BoundNumber& number : type.numbers) {
            const std::string declaration = m_declare.OfType(*number.type) + " " + number.name;
            m_runtime.Check(
                m_engine.RegisterObjectProperty(m_type.c_str(), declaration.c_str(), number.offset));
        }
    }

    // The size is 0 because scripts hold only handles, and what they point to is a `HostBox`, not
    // the host object. The counting therefore acts on the box, whose last release drops its hold
    // on the owner.
    void DeclareBoxedClass(std::string_view name) {
        m_runtime.Check(m_engine.RegisterObjectType(Enter(name), 0, asOBJ_REF));
        AddBehaviour(asBEHAVE_ADDREF, "void f()", [](Frame* frame) {
            HostBoxes::AddReference(static_cast<HostBox*>(frame->GetObject()));
        });
        AddBehaviour(asBEHAVE_RELEASE, "void f()",
                     [](Frame* frame) { HostBoxes::Release(static_cast<HostBox*>(frame->GetObject())); });
    }

    void InstallCallback(const BoundCallback& callback) {
        // The name is copied because declaring the carrier enters another name and overwrites
        // `m_type`. After that, `Invoke` lands on the carrier. Its null function is what sends
        // `Dispatch` to the delegate.
        const std::string name = Enter(callback.name);
        m_runtime.Check(m_engine.RegisterFuncdef(m_declare.OfCallback(name, *callback.signature).c_str()));
        DeclareBoxedClass(CarrierOf(name));
        AddMethod(m_declare.OfCallback("Invoke", *callback.signature), Dispatch, m_runtime.AddEntry(nullptr));
    }

    // Members of an extensible type become free functions in its backing namespace, which the
    // forwarders of its script class call. Casts are added for each ancestor, not just the
    // nearest, and enums and interfaces need nothing here.
    void InstallMembers(const BoundType& type) {
        if (type.kind == Kind::Extensible) {
            for (const BoundFunction& member : type.members)
                InstallFunction(Declarations::BackingOf(type), m_declare.OfBacking(member), member);
        } else if (type.kind == Kind::Value || type.kind == Kind::Reference) {
            InstallClassMembers(type);
            for (const BoundType* base = m_api.BaseOf(type); base; base = m_api.BaseOf(*base))
                InstallCasts(type, *base);
        }
    }

    /// The interpreter knows no inheritance between host classes, so each gets the members of its bases, but
    /// for those that it has itself.
    void InstallClassMembers(const BoundType& type) {
        Enter(type.name);
        std::set<std::string> hidden;
        for (const BoundType* owner = &type; owner; owner = m_api.BaseOf(*owner)) {
            // The names of one class are merged only after all its members are in, so its
            // overloads do not hide each other. Hiding goes by bare name: a `Find` in the derived
            // class hides each `Find` of its bases, and a getter also hides an inherited setter.
            // Constructors are not inherited.
            std::set<std::string> names;
            for (const BoundFunction& member : owner->members) {
                const std::string name = member.head.substr(0, member.head.find('('));
                names.insert(name);
                if (owner == &type || (member.role != Role::Constructor && !hidden.contains(name)))
                    InstallMember(type, member);
            }
            hidden.merge(names);
        }
    }

    void InstallMember(const BoundType& type, const BoundFunction& member) {
        const std::string declaration = m_declare.OfMember(type, member);
        // An inherited member gets a new entry for each class that receives it, because `Dispatch`
        // keeps the shape of the object's class there.
        const Runtime::Entry* entry = m_runtime.AddEntry(&member);
        if (member.role != Role::Constructor) return AddMethod(declaration, Dispatch, entry);
        AddBehaviour(type.kind == Kind::Value ? asBEHAVE_CONSTRUCT : asBEHAVE_FACTORY, declaration, Dispatch,
                     entry);
    }

    // Going to a base is implicit, while going back takes a `cast` in the script and may give
    // null. The data of each method is the type it casts to.
    void InstallCasts(const BoundType& type, const BoundType& base) {
        Enter(type.name);
        AddMethod(base.name + "@ opImplCast()", CastObject, &base);
        Enter(base.name);
        AddMethod(type.name + "@ opCast()", CastObject, &type);
    }

    void InstallFunction(const std::string& space, const std::string& declaration,
                         const BoundFunction& function) {
        // This moves the namespace but leaves `m_type` alone, so methods added afterwards need a
        // new `Enter`.
        m_runtime.Check(m_engine.SetDefaultNamespace(space.c_str()));
        m_runtime.Check(m_engine.RegisterGlobalFunction(declaration.c_str(), asFUNCTION(Dispatch),
                                                        asCALL_GENERIC, m_runtime.AddEntry(&function)));
    }

    void AddBehaviour(asEBehaviours kind, const std::string& declaration, void (*function)(Frame*),
                      const void* data = nullptr) {
        // The engine keeps the bare pointer and hands it back on each call, so the entry or
        // `BoundType` behind it must stay in place as long as scripts can run. It is only const on
        // this side: `TypeOfCall` restores that.
        m_runtime.Check(m_engine.RegisterObjectBehaviour(m_type.c_str(), kind, declaration.c_str(),
                                                         asFUNCTION(function), asCALL_GENERIC,
                                                         const_cast<void*>(data)));
    }

    void AddMethod(const std::string& declaration, void (*function)(Frame*), const void* data) {
        m_runtime.Check(m_engine.RegisterObjectMethod(m_type.c_str(), declaration.c_str(),
                                                      asFUNCTION(function), asCALL_GENERIC,
                                                      const_cast<void*>(data)));
    }

    // `m_declare` is built from `m_api` and so must stay declared after it.
    Runtime& m_runtime;
    const ScriptApi& m_api;
    asIScriptEngine& m_engine;
    Declarations m_declare;
    std::string m_type;
};

}  // namespace

void InstallBindings(Runtime& runtime) {
    Installer(runtime).Install();
}

asIScriptFunction* WrapHostFunction(const Shape& shape, HostDelegate function) {
    asIScriptEngine& engine = shape.runtime->Engine();
    // Carriers exist only for bound callbacks, so a delegate type declared in a script has none
    // and the conversion is refused.
    const asITypeInfo* carrier = engine.GetTypeInfoByDecl(CarrierOf(shape.info->GetName()).c_str());
    if (!carrier) throw InvalidCastError("A host function cannot be a " + shape.name);
    const auto owner = std::make_shared<HostDelegate>(std::move(function));
    // The box shares ownership of the function, which gives each wrapped function its own address
    // and box.
    HostBox* box = shape.runtime->Boxes().Acquire(owner.get(), kHostDelegateType, {{}, owner});
    asIScriptFunction* wrapped = engine.CreateDelegate(carrier->GetMethodByIndex(0), box);
    // The delegate holds its own reference to the box, so the one from `Acquire` is given back.
    // The function then lives as long as the delegate, which the caller owns.
    HostBoxes::Release(box);
    return wrapped;
}

}  // namespace engine::detail
