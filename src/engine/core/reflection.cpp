/*
 * Describes the built-in types to the reflection system, so that JSON can be read into them. Plain
 * types carry just a kind; the others list their fields through a `TypeBuilder`, some with a
 * shorthand that is offered the JSON first and answers false to leave it to the field-by-field
 * reading. Each description is built on the first `TypeOf` call for its type and kept in a static.
 * These specialisations are needed because the general `TypeOf` would look for a `Describe`
 * member, which types such as `int32_t` and `std::string` cannot have.
 */
#include "engine/core/reflection.h"

#include "engine/core/json.h"
#include "engine/core/json_mapper.h"

namespace engine {
namespace {

template <class T>
const TypeInfo& Plain(TypeKind kind) {
    static const detail::PlainType<T> type(kind);
    return type;
}

template <class T>
const TypeInfo& Record(void (*describe)(TypeBuilder<T>&)) {
    // There is one static for each `T`, so only the `describe` of the first call counts.
    static const detail::RecordType type = detail::MakeRecordType<T>(describe);
    return type;
}

/// One number stands for all components.
template <class Vector>
bool ReadUniform(Vector& vector, const Json& json) {
    // The number 2 fills a `Vec3` with (2, 2, 2). Other JSON leaves the vector untouched.
    if (json.IsNumber()) vector = Vector(JsonReader().Read<float>(json));
    return json.IsNumber();
}

bool ReadEulerAngles(Quat& rotation, const Json& json) {
    // The length decides the meaning: [0, 90, 0] is Euler angles in degrees, while the four
    // numbers of [0, 0, 0, 1] are left to be read as x, y, z, w.
    if (!json.IsArray() || json.AsArray().size() != 3) return false;
    rotation = FromEuler(JsonReader().Read<Vec3>(json));
    return true;
}

bool ReadHex(Color& color, const Json& json) {
    if (!json.IsText()) return false;
    const std::optional<Color> parsed = Color::FromHex(json.AsText());
    // Text that is no colour throws instead of answering false, since no field-by-field reading of
    // text could follow; objects and lists do answer false above.
    if (!parsed) throw ArgumentError("expected a colour such as \"#ffcc00\"");
    color = *parsed;
    return true;
}

bool ReadKeyList(Curve& curve, const Json& json) {
    // A bare list is taken as the keys themselves, not as the curve's fields in order. It replaces
    // the earlier keys, and an empty list leaves none.
    if (json.IsArray()) curve.keys = JsonReader().Read<std::vector<CurveKey>>(json);
    return json.IsArray();
}

void CheckKeyOrder(const Curve& curve) {
    // Equal times pass: 0, 1, 1 is accepted and 0, 2, 1 is refused.
    if (!std::ranges::is_sorted(curve.keys, {}, &CurveKey::time)) {
        throw ArgumentError("the keys are not in order of time");
    }
}

}  // namespace

// clang-format off
template <> const TypeInfo& TypeOf<bool>() { return Plain<bool>(TypeKind::Bool); }
template <> const TypeInfo& TypeOf<int32_t>() { return Plain<int32_t>(TypeKind::Int32); }
template <> const TypeInfo& TypeOf<int64_t>() { return Plain<int64_t>(TypeKind::Int64); }
template <> const TypeInfo& TypeOf<float>() { return Plain<float>(TypeKind::Float); }
template <> const TypeInfo& TypeOf<double>() { return Plain<double>(TypeKind::Double); }
template <> const TypeInfo& TypeOf<std::string>() { return Plain<std::string>(TypeKind::String); }
// `Json` and the integer widths below share the kind `Other`, so the kind alone does not tell them
// apart.
template <> const TypeInfo& TypeOf<Json>() { return Plain<Json>(TypeKind::Other); }
template <> const TypeInfo& TypeOf<int8_t>() { return Plain<int8_t>(TypeKind::Other); }
template <> const TypeInfo& TypeOf<uint8_t>() { return Plain<uint8_t>(TypeKind::Other); }
template <> const TypeInfo& TypeOf<int16_t>() { return Plain<int16_t>(TypeKind::Other); }
template <> const TypeInfo& TypeOf<uint16_t>() { return Plain<uint16_t>(TypeKind::Other); }
template <> const TypeInfo& TypeOf<uint32_t>() { return Plain<uint32_t>(TypeKind::Other); }
// clang-format on

template <>
const TypeInfo& TypeOf<Vec2>() {
    return Record<Vec2>([](TypeBuilder<Vec2>& type) {
        // The order of the fields is part of the file format, here and below: the list [3, 4]
        // fills x, then y.
        type.Field("x", &Vec2::x).Field("y", &Vec2::y).Shorthand(ReadUniform);
    });
}

template <>
const TypeInfo& TypeOf<Vec3>() {
    return Record<Vec3>([](TypeBuilder<Vec3>& type) {
        type.Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z).Shorthand(ReadUniform);
    });
}

template <>
const TypeInfo& TypeOf<Vec4>() {
    return Record<Vec4>([](TypeBuilder<Vec4>& type) {
        type.Field("x", &Vec4::x).Field("y", &Vec4::y).Field("z", &Vec4::z).Field("w", &Vec4::w);
        type.Shorthand(ReadUniform);
    });
}

template <>
const TypeInfo& TypeOf<Quat>() {
    return Record<Quat>([](TypeBuilder<Quat>& type) {
        // w is listed last, though the `Quat` constructor takes it first.
        type.Field("x", &Quat::x).Field("y", &Quat::y).Field("z", &Quat::z).Field("w", &Quat::w);
        type.Shorthand(ReadEulerAngles);
    });
}

template <>
const TypeInfo& TypeOf<Color>() {
    return Record<Color>([](TypeBuilder<Color>& type) {
        // With alpha last, a list of three numbers sets the colour and keeps the alpha it had.
        type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
        type.Shorthand(ReadHex);
    });
}

template <>
const TypeInfo& TypeOf<Rect>() {
    return Record<Rect>([](TypeBuilder<Rect>& type) {
        type.Field("x", &Rect::x)
            .Field("y", &Rect::y)
            .Field("width", &Rect::width)
            .Field("height", &Rect::height);
    });
}

template <>
const TypeInfo& TypeOf<CurveKey>() {
    return Record<CurveKey>([](TypeBuilder<CurveKey>& type) {
        // The tangents come last, so a key may be written as [0, 1], its time and value, and keep
        // the tangents it started with.
        type.Field("time", &CurveKey::time)
            .Field("value", &CurveKey::value)
            .Field("inTangent", &CurveKey::inTangent)
            .Field("outTangent", &CurveKey::outTangent);
    });
}

template <>
const TypeInfo& TypeOf<Curve>() {
    return Record<Curve>([](TypeBuilder<Curve>& type) {
        // The order check belongs to the curve and not to the key, because it compares neighbours
        // and needs the whole list filled.
        type.Field("keys", &Curve::keys).Shorthand(ReadKeyList).Check(CheckKeyOrder);
    });
}

}  // namespace engine
