/*
 * Fills reflected values from JSON in two passes. `CheckFits` first walks the whole tree against
 * the types and throws on a wrong shape; then `Fill` writes, handing containers and records to
 * fillers that call `Fill` again for each child. A false from `Fill` means none: `FillRecord`
 * answers it by emptying the field, lists and maps keep the fresh element as it is, and at the top
 * it goes back to the caller.
 */
#include "framework/data/rcjson.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "framework/data/json_document.h"
#include "framework/data/reflected_value.h"

namespace {

using engine::TypeInfo;
using engine::TypeKind;
using rapidjson::JsonValue;

bool HoldsNumber(const TypeInfo& type, const JsonValue& number) {
    // 7 passes for all five kinds, 2.5 only for the two floating ones. Any other kind, such as a
    // text, refuses numbers, which makes them none instead of an error.
    switch (type.Kind()) {
        case TypeKind::Int32:
        case TypeKind::Enum:
        case TypeKind::Int64: return number.IsLong();
        case TypeKind::Float: return number.IsFloat() || number.IsInt();
        case TypeKind::Double: return number.IsDouble() || number.IsInt();
        default: return false;
    }
}

void ReportNumber(const TypeInfo& type, const JsonValue& number) {
    const auto text = [](bool test) { return engine::Value(test).ToString(); };
    engine::Console::Info(fmt::format("isInt :{0}  isLong :{1}  isFloat:{2} isDouble:{3}   {4}",
                                      text(number.IsInt()), text(number.IsLong()), text(number.IsFloat()),
                                      text(number.IsDouble()), type.Name()));
    engine::Console::Error("ReadValue no gess type:" + type.Name());
}

bool HasShape(TypeKind kind, const JsonValue& value) {
    if (value.IsBool()) return kind == TypeKind::Bool;
    if (value.IsString()) return kind == TypeKind::String;
    if (value.IsArray()) return kind == TypeKind::List;
    if (value.IsObject()) return kind == TypeKind::Record || kind == TypeKind::Map;
    // Null and numbers pass for every kind here, because `Fill` decides on them later and maps
    // them to none rather than throwing.
    return true;
}

/// Walks the types alone, so that a failure leaves no half-filled target.
void CheckFits(const TypeInfo& type, const JsonValue& value) {
    const TypeInfo& held = HeldType(type);
    if (!HasShape(held.Kind(), value)) {
        throw engine::InvalidCastError("A JSON value does not fit the type " + held.Name());
    }
    // `Size` is 0 for anything but an array, and an array gets this far only if the held type is a
    // list, so `Element` is asked of a list alone.
    for (int i = 0; i < value.Size(); ++i) CheckFits(held.Element(), value[i]);
    if (!value.IsObject()) return;
    for (const auto& [name, member] : value.GetObject()) {
        if (held.Kind() == TypeKind::Map) {
            CheckFits(held.Element(), member);
        } else if (const engine::FieldInfo* field = held.FindField(*name)) {
            CheckFits(*field->type, member);
        }
    }
}

void SetNone(const TypeInfo& type, void* target) {
    // This is the field's type as declared, not passed through `HeldType`, so the `Optional` case
    // can be met and the handle itself emptied.
    switch (type.Kind()) {
        case TypeKind::String: return static_cast<std::string*>(target)->clear();
        case TypeKind::List:
        case TypeKind::Map:
        case TypeKind::Optional: return type.Clear(target);
        default: return;
    }
}

bool Fill(const TypeInfo& type, void* target, const JsonValue& value);

void FillList(const TypeInfo& type, void* list, const JsonValue& value) {
    type.Clear(list);
    // The element is appended before it is filled and the answer is ignored, so [1, null, 3] still
    // gives three elements and 3 keeps its index.
    for (const JsonValue element : value.GetArray()) Fill(type.Element(), type.Append(list), element);
}

void FillMap(const TypeInfo& type, void* map, const JsonValue& value) {
    type.Clear(map);
    for (const auto& [key, member] : value.GetObject()) Fill(type.Element(), type.Insert(map, *key), member);
}

void FillRecord(const TypeInfo& type, void* record, const JsonValue& value) {
    for (const auto& [name, member] : value.GetObject()) {
        const engine::FieldInfo* field = type.FindField(*name);
        // Members without a field are skipped, as in `CheckFits`. Fields that the JSON does not
        // name keep their values, since the record is not cleared first.
        if (!field) continue;
        void* address = field->address(record);
        if (!Fill(*field->type, address, member)) SetNone(*field->type, address);
    }
}

void FillHeld(const TypeInfo& type, void* target, const JsonValue& value) {
    switch (type.Kind()) {
        case TypeKind::Bool: return StorePlain(target, value.ToBool());
        case TypeKind::Int64: return StorePlain(target, value.ToLong());
        case TypeKind::Float: return StorePlain(target, value.ToFloat());
        case TypeKind::Double: return StorePlain(target, value.ToDouble());
        case TypeKind::String: *static_cast<std::string*>(target) = value.ToString(); return;
        case TypeKind::List: return FillList(type, target, value);
        case TypeKind::Map: return FillMap(type, target, value);
        case TypeKind::Record: return FillRecord(type, target, value);
        // After `CheckFits` and the number test, only `Int32` and `Enum` arrive here; both are
        // stored as 32 bits.
        default: return StorePlain(target, static_cast<int32_t>(value.ToLong()));
    }
}

/// Answers false for none. The value has passed `CheckFits`.
bool Fill(const TypeInfo& type, void* target, const JsonValue& value) {
    const TypeInfo& held = HeldType(type);
    if (value.IsNull() || (value.IsArray() && value.Size() == 0)) return false;
    if (value.IsNumber() && !HoldsNumber(held, value)) {
        ReportNumber(held, value);
        return false;
    }
    // `EmplaceHeld` comes after the tests for none, so a value that maps to none never reaches the
    // target.
    FillHeld(held, EmplaceHeld(type, target), value);
    return true;
}

}  // namespace

bool rcjson::ToObject(std::string_view json, const TypeInfo& type, void* target) {
    // The document must stay alive through `ReadValue`, as the handles only point into it.
    const rapidjson::Document document = rapidjson::Document::Parse(json);
    return ReadValue(type, target, document.Root());
}

bool rcjson::ReadValue(const TypeInfo& type, void* target, const JsonValue& value) {
    CheckFits(type, value);
    return Fill(type, target, value);
}

const TypeInfo* rcjson::getEMType(const TypeInfo& type) {
    const TypeInfo& held = HeldType(type);
    return held.Kind() == TypeKind::List ? &held.Element() : nullptr;
}
