/*
 * Turns C++ values into JSON and back, led by their TypeInfo instead of code for each type.
 * Writing recurses by the kind of type and builds a new Json. Reading walks the type and the JSON
 * together and fills an existing value in place, so a failure midway leaves what was read before
 * it. On the way into fields, elements and keys the reader extends one shared path, from which
 * failures get their place.
 */
#include "engine/core/json_mapper.h"

#include <cstring>
#include <limits>

#include <fmt/core.h>

namespace engine {
namespace {

template <class T>
T& As(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

/// The double with the float's shortest digits, so that 0.1f is written as 0.1.
double Widen(float value) {
    // A plain cast would give 0.10000000149011612 for 0.1f. Infinities and NaN skip the detour,
    // since their text is not JSON, and are refused only when the Json is written as text.
    return std::isfinite(value) ? Json::Parse(fmt::format("{}", value)).AsNumber() : value;
}

Json ValueToJson(const TypeInfo& type, const void* value, size_t depth);

Json RecordToJson(const TypeInfo& type, void* record, size_t depth) {
    Json::Members members;
    for (const FieldInfo& field : type.Fields()) {
        members.push_back({field.name, ValueToJson(*field.type, field.address(record), depth)});
    }
    return members;
}

Json ListToJson(const TypeInfo& type, void* list, size_t depth) {
    Json::Array elements;
    for (size_t i = 0; i < type.Size(list); ++i)
        elements.push_back(ValueToJson(type.Element(), type.At(list, i), depth));
    return elements;
}

Json MapToJson(const TypeInfo& type, void* map, size_t depth) {
    Json::Members members;
    for (size_t i = 0; i < type.Size(map); ++i) {
        members.push_back({type.KeyAt(map, i), ValueToJson(type.Element(), type.At(map, i), depth)});
    }
    return members;
}

int32_t EnumValue(const void* value) {
    int32_t number = 0;
    // Copied as bytes because an enumeration may not be read through an int32_t reference.
    // EnumType makes sure that the sizes agree.
    std::memcpy(&number, value, sizeof number);
    return number;
}

Json ValueToJson(const TypeInfo& type, const void* value, size_t depth) {
    // Script objects can hold each other in a ring.
    if (depth > Json::kMaxDepth) throw ArgumentError("The value is nested too deeply for JSON");
    // The accessors of fields and elements take mutable pointers, though writing changes nothing.
    void* address = const_cast<void*>(value);
    switch (type.Kind()) {
        case TypeKind::Bool: return As<bool>(value);
        case TypeKind::Int32: return As<int32_t>(value);
        case TypeKind::Int64: return As<int64_t>(value);
        case TypeKind::Float: return Widen(As<float>(value));
        case TypeKind::Double: return As<double>(value);
        case TypeKind::String: return As<std::string>(value);
        case TypeKind::Enum: return EnumValue(value);
        case TypeKind::Record: return RecordToJson(type, address, depth + 1);
        case TypeKind::List: return ListToJson(type, address, depth + 1);
        case TypeKind::Map: return MapToJson(type, address, depth + 1);
        case TypeKind::Optional:
            // An optional adds no level to the JSON, so the depth stays the same. An empty one
            // becomes null.
            return type.Size(value) ? ValueToJson(type.Element(), type.At(address, 0), depth) : Json();
        default:
            // Json is known by the address of its description, so TypeOf must return the same
            // object each time. References and resources end here too and are refused.
            if (&type == &TypeOf<Json>()) return As<Json>(value);
            throw InvalidOperationError(fmt::format("{} has no JSON form", type.Name()));
    }
}

}  // namespace

// The length is noted before the path grows. A member "units", index 2 and a member "name" make
// the path units[2].name, with no dot in front of the first name.
JsonReader::Place::Place(JsonReader& reader, std::string_view member)
    : m_place(reader.m_place), m_outerLength(m_place.size()) {
    if (!m_place.empty()) m_place += '.';
    m_place += member;
}

JsonReader::Place::Place(JsonReader& reader, size_t index)
    : m_place(reader.m_place), m_outerLength(m_place.size()) {
    m_place += '[' + std::to_string(index) + ']';
}

JsonReader& JsonReader::IgnoreUnknownMembers() {
    m_ignoreUnknownMembers = true;
    return *this;
}

Json JsonReader::ParseVersioned(ByteView bytes, int version) {
    const Json document = Json::Parse(AsText(bytes), m_file);
    const Json* found = document.Find("version");
    // Find gives null for anything but an object, so once this test is passed AsObject below
    // cannot throw.
    if (!found || !found->IsInteger() || found->AsInteger() != version) {
        throw ContentError(m_file, "version",
                           fmt::format("expected {}, found {}", version, found ? found->ToText() : "none"));
    }
    Json::Members members = document.AsObject();
    // Taken out so that reading the rest into a record does not meet it as an unknown field.
    // Repeated versions go as well.
    std::erase_if(members, [](const Json::Member& member) { return member.name == "version"; });
    return members;
}

// Has to throw in every case: ReadEnum returns nothing after calling it, and other callers rely on
// not going on.
void JsonReader::Fail(std::string_view problem) const {
    throw ContentError(m_file, m_place, problem);
}

void JsonReader::Placing(const std::function<void()>& work) const {
    try {
        work();
    } catch (const ContentError& failure) {
        // One from a reader without a file, as a shorthand uses, still lacks its place.
        if (failure.NamesFile() || m_file.empty()) throw;
        Fail(failure.what());
    } catch (const Exception& failure) {
        Fail(failure.what());
    }
}

void JsonReader::Read(const TypeInfo& type, void* value, const Json& json) {
    const auto read = [&] { ReadByKind(type, value, json); };
    // The function object holds just a reference to the lambda, so no captures are copied for each
    // nested value. The lambda outlives the call.
    Placing(std::cref(read));
}

void JsonReader::ReadByKind(const TypeInfo& type, void* value, const Json& json) {
    switch (type.Kind()) {
        case TypeKind::Bool: As<bool>(value) = json.AsBool(); return;
        case TypeKind::Int32: As<int32_t>(value) = ReadInt32(json); return;
        case TypeKind::Int64: As<int64_t>(value) = json.AsInteger(); return;
        case TypeKind::Float: As<float>(value) = ReadFloat(json); return;
        case TypeKind::Double: As<double>(value) = json.AsNumber(); return;
        case TypeKind::String: As<std::string>(value) = json.AsText(); return;
        case TypeKind::Record: return ReadRecord(type, value, json);
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Map: return ReadContainer(type, value, json);
        case TypeKind::Resource: return ReadResource(type, value, json);
        case TypeKind::Enum: {
            const int32_t number = ReadEnum(type, json);
            std::memcpy(value, &number, sizeof number);
            return;
        }
        case TypeKind::Reference:
            // Emptied first, so null in the JSON means no object.
            type.SetObject(value, nullptr);
            if (!json.IsNull()) ReadReference(type, value, json.AsText());
            return;
        case TypeKind::Other:
            // Fail throws, so the assignment is reached for Json alone.
            if (&type != &TypeOf<Json>()) Fail(fmt::format("{} has no JSON form", type.Name()));
            As<Json>(value) = json;
    }
}

void JsonReader::ReadRecord(const TypeInfo& type, void* record, const Json& json) {
    // The shorthand is asked first, whatever the JSON is, and may claim lists and objects too. The
    // record's checks run on this path as well.
    if (type.ReadShorthand(record, json)) return type.Check(record);
    if (json.IsArray()) {
        const Json::Array& values = json.AsArray();
        const auto fields = type.Fields();
        // A list fills the fields in their order. It may be shorter: two values for a record of
        // three fields leave the third as it was.
        if (values.size() > fields.size()) Fail(fmt::format("expected at most {} values", fields.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            const Place place(*this, i);
            Read(*fields[i].type, fields[i].address(record), values[i]);
        }
    } else {
        ReadFields(type, record, json);
    }
    type.Check(record);
}

void JsonReader::ReadFields(const TypeInfo& type, void* record, const Json& json) {
    // Fields that the JSON does not name keep their values, so defaults survive. A name given
    // twice is read twice into the same field.
    for (const auto& [name, value] : json.AsObject()) {
        const Place place(*this, name);
        if (const FieldInfo* field = type.FindField(name)) {
            Read(*field->type, field->address(record), value);
        } else if (!m_ignoreUnknownMembers) {
            Fail(fmt::format("{} has no such field", type.Name()));
        }
    }
}

void JsonReader::ReadContainer(const TypeInfo& type, void* container, const Json& json) {
    // Containers are replaced, not merged with what they held, and null leaves them empty.
    type.Clear(container);
    if (json.IsNull()) return;
    // An optional has no step of its own in the path, as its JSON is that of the element.
    if (type.Kind() == TypeKind::Optional) return Read(type.Element(), type.Append(container), json);
    if (type.Kind() == TypeKind::List) {
        for (size_t i = 0; i < json.AsArray().size(); ++i) {
            const Place place(*this, i);
            Read(type.Element(), type.Append(container), json.AsArray()[i]);
        }
        return;
    }
    for (const auto& [key, element] : json.AsObject()) {
        const Place place(*this, key);
        Read(type.Element(), type.Insert(container, key), element);
    }
}

void JsonReader::ReadResource(const TypeInfo& type, void* shared, const Json& json) {
    Shared<Resource> resource;
    if (!json.IsNull()) {
        // Without a resolver no name can be found, so just null is accepted.
        if (m_resolver) resource = m_resolver->Find(json.AsText());
        if (!resource) Fail(fmt::format("there is no \"{}\"", json.AsText()));
    }
    // An empty resource fits each ResourceType, so this fails only for a resource of another type,
    // and json is then a text.
    if (!type.SetResource(shared, resource)) Fail(fmt::format("\"{}\" is no {}", json.AsText(), type.Name()));
}

// Reached only for JSON that is not null, as ReadByKind deals with null itself.
void JsonReader::ReadReference(const TypeInfo&, void*, const std::string&) {
    Fail("only scenes and templates can refer to objects");
}

int32_t JsonReader::ReadEnum(const TypeInfo& type, const Json& json) const {
    // An enumeration without listed members takes any 32-bit integer. Otherwise a member's name or
    // its number will do, and JSON that is neither text nor integer throws in AsInteger.
    if (type.EnumMembers().empty()) return ReadInt32(json);
    std::string names;
    for (const EnumMember& member : type.EnumMembers()) {
        if (json.IsText() ? member.name == json.AsText() : member.value == json.AsInteger())
            return member.value;
        // Gathered during the search, so that the message can list the choices if nothing matches.
        names += (names.empty() ? "" : ", ") + member.name;
    }
    Fail(fmt::format("expected one of {}, found {}", names, json.ToText()));
}

int32_t JsonReader::ReadInt32(const Json& json) const {
    // AsInteger already refuses 1.5, and also 1.0, which is held as a double. 2147483648 gets past
    // it and is refused here.
    if (!std::in_range<int32_t>(json.AsInteger())) Fail("the integer does not fit 32 bits");
    return static_cast<int32_t>(json.AsInteger());
}

float JsonReader::ReadFloat(const Json& json) const {
    // Tested before the cast, which is undefined for a double beyond the range of float. Digits
    // that a float cannot hold are rounded away without an error.
    if (std::abs(json.AsNumber()) > std::numeric_limits<float>::max()) Fail("the number is too large");
    return static_cast<float>(json.AsNumber());
}

Json ToJson(const TypeInfo& type, const void* value) {
    return ValueToJson(type, value, 0);
}

}  // namespace engine
