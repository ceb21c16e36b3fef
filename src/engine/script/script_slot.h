#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/script/script_object.h"

namespace engine {

class HostCall;

/// The entries of a script's dictionary.
using ScriptDictionary = std::map<std::string, Value>;

/// What decides how long a script may use a host object. With neither member set it is there for good.
struct Tenure {
    /// The object is gone once this is.
    AnyRef guard;
    /// Keeps the object alive.
    std::shared_ptr<void> owner;

    bool HasEnded() const { return guard.WasSet() && !guard; }
};

/// A host object on its way to a script.
struct HostPointer {
    void* address = nullptr;
    const std::type_info* type = nullptr;
    Tenure tenure;
};

/// A view of one script variable: an argument, a result, a field or an element. Every operation checks the
/// variable's type and throws `InvalidCastError` when it does not fit. `Marshal` gives the typed forms.
class ScriptSlot {
public:
    /// `lender` is the tenure that host objects get which are lent to this variable.
    ScriptSlot(const detail::Shape& shape, void* address, const Tenure* lender = nullptr)
        : m_shape(&shape), m_address(address), m_lender(lender) {}

    bool ReadBool() const;
    int64_t ReadInteger() const;
    /// Throws `ArgumentError` for a number that a bound enumeration has no member for.
    int64_t ReadEnum() const;
    double ReadReal() const;
    const std::string& ReadText() const;
    void WriteBool(bool value) const;
    void WriteInteger(int64_t value) const;
    void WriteReal(double value) const;
    void WriteText(std::string_view text) const;

    /// Enumerations read as integers, scene objects as a `Ref`, host objects that scripts own as a
    /// `std::shared_ptr`, and script objects, arrays and functions as a `ScriptObject`.
    Value ReadValue() const;
    /// Takes those forms, and a `std::vector<Value>` for an array.
    void WriteValue(const Value& value) const;
    /// As `WriteValue`, but a value of another type gives false instead of a failure.
    bool TryWriteValue(const Value& value) const;
    /// Zero, false, an empty text, none, a null handle, or a new object of the type.
    void WriteDefault() const;
    /// A new object of the class, made without arguments; a handle is pointed at it.
    void WriteNewObject() const;

    /// The host object of that type. These throw `NullReferenceError` for one that is destroyed, and the
    /// first also for a null handle.
    void* ReadHost(const std::type_info& type) const;
    void* ReadHostOrNull(const std::type_info& type) const;
    std::shared_ptr<void> ReadSharedHost(const std::type_info& type) const;
    /// False for a null handle, and for a handle of a host object that is destroyed.
    bool Exists() const;
    void WriteHost(HostPointer pointer) const;
    /// The script gets the object itself, for as long as whatever lends it lives. A value class is copied.
    void LendHost(const void* address, const std::type_info& type) const;
    /// For a value class, or a reference class that is bound as copyable.
    void CopyHost(const void* address, const std::type_info& type) const;
    /// How long the host object in the variable lives; for good when it holds none.
    Tenure TenureOfHost() const;

    ScriptObject ReadObject() const;
    void WriteObject(const ScriptObject& object) const;
    /// Gives a function handle a host function.
    void WriteFunction(std::function<void(HostCall&)> function) const;

    /// Of an array; 0 for a null handle.
    size_t Size() const;
    ScriptSlot At(size_t index) const;
    /// Makes it an array of `size` default elements.
    void WriteList(size_t size) const;
    /// Moves the element that was at `order[i]` to `i`; `order` lists each index once.
    void Reorder(std::span<const size_t> order) const;
    /// Of a dictionary; none for a null handle.
    ScriptDictionary ReadEntries() const;

    /// With `Address`, for code that works by reflection.
    const TypeInfo& Type() const;
    void* Address() const { return m_address; }
    /// The type that the variable stands for: the `T` of a `typeof<T>`, the class of a handle, else its own.
    const TypeInfo& NamedType() const;
    const detail::Shape& GetShape() const { return *m_shape; }

private:
    /// The object that the variable is, or that it refers to.
    void* Referent() const;
    /// Points a handle at `object`, or copies `object` into a variable that is no handle.
    void Assign(void* object) const;
    HostPointer Locate(const std::type_info& type) const;
    Value ReadHostValue() const;
    bool TryWriteList(const std::vector<Value>& values) const;
    bool TryWritePlain(const Value& value) const;
    bool TryWriteHost(HostPointer pointer) const;
    bool TryWriteObject(const ScriptObject& object) const;
    [[noreturn]] void Refuse(std::string_view other) const;

    const detail::Shape* m_shape;
    void* m_address;
    const Tenure* m_lender;
};

/// A parameter that takes a variable of any type, to be looked at as it is.
struct ScriptIn : ScriptSlot {};

/// A parameter that the host fills, whose type the calling script chooses: the way to bind a generic call. It
/// is a fresh variable that the interpreter copies to the caller's after the call, a property through its
/// setter, so what the host does not write reaches the caller as its type's default.
struct ScriptOut : ScriptSlot {};

}  // namespace engine
