/*
 * Opens JSON to scripts in two ways: as a Json value to be walked by name or index, and as text
 * mapped to or from a script object. The mapping functions stay generic because ScriptIn and
 * ScriptOut carry a type description and an address, which the C++ side uses in place of a static
 * type.
 */
#include "bindings/areas.h"
#include "engine/core/json_mapper.h"
#include "framework/data/data_json.h"
#include "framework/data/rcjson.h"

using namespace engine;

namespace {

/// Null for a member that is missing.
Json MemberOf(const Json& json, std::string_view name) {
    // Find points into json, so the member is copied out. A script cannot tell a missing member
    // from one whose value is null.
    const Json* member = json.Find(name);
    return member ? *member : Json();
}

std::vector<std::string> KeysOf(const Json& json) {
    std::vector<std::string> keys;
    for (const Json::Member& member : json.AsObject()) keys.push_back(member.name);
    return keys;
}

Json ElementOf(const Json& json, uint32_t index) {
    // The index is unsigned, so one check covers the range: with 3 elements 0 to 2 pass and 3
    // throws, and an empty array refuses every index.
    if (index >= json.AsArray().size()) throw ArgumentError("Index out of bounds");
    return json.AsArray()[index];
}

/// For JSON whose members are not known beforehand.
void BindDocuments(ScriptApi& api) {
    // Two opIndex forms share the brackets: in doc["items"][0] the text goes to MemberOf and the
    // number to ElementOf. A wrong name yields null, a wrong index throws.
    api.ValueClass<Json>("Json")
        .Reflected(TypeOf<Json>())
        .Property("isNull", &Json::IsNull)
        .Property("isText", &Json::IsText)
        .Property("isNumber", &Json::IsNumber)
        .Property("isArray", &Json::IsArray)
        .Property("isObject", &Json::IsObject)
        .Property("keys", &KeysOf)
        .Property("length", [](const Json& json) { return static_cast<uint32_t>(json.AsArray().size()); })
        .Method("opIndex(name)", &MemberOf)
        .Method("opIndex(index)", &ElementOf)
        .Method("AsBool", &Json::AsBool)
        .Method("AsInteger", &Json::AsInteger)
        .Method("AsNumber", &Json::AsNumber)
        .Method("AsText", &Json::AsText)
        .Method("ToText", &Json::ToText)
        .Statics()
        .Function("Parse(text)", [](std::string_view text) { return Json::Parse(text); });
}

void BindMappers(ScriptApi& api) {
    api.Namespace("JsonMapper")
        .Function("ToJson(value)",
                  [](ScriptIn value) { return ToJson(value.Type(), value.Address()).ToText(); })
        .Function("ToObject(text, result)", [](std::string_view text, ScriptOut result) {
            // Parse finishes before Read begins, so text that makes it throw leaves result
            // untouched.
            JsonReader().IgnoreUnknownMembers().Read(result.Type(), result.Address(), Json::Parse(text));
        });
    api.Namespace("rcjson").Function("ToObject(text, result)", [](std::string_view text, ScriptOut result) {
        return rcjson::ToObject(text, result.Type(), result.Address());
    });
    api.Class<DataSource>("DataSource")
        .Method("GetData(name, rows)", [](const DataSource& source, std::string_view name, ScriptOut rows) {
            source.ParseFromJson(name, rows.Type(), rows.Address());
        });
    api.Namespace("DataJson").Property("DS", &DataJson::DS);
}

}  // namespace

void BindJson(ScriptApi& api) {
    BindDocuments(api);
    BindMappers(api);
}
