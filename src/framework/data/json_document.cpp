#include "framework/data/json_document.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace rapidjson {

using engine::Json;

/// Outlives its document and is used again; the generation tells its tenants apart.
struct DocumentSlot {
    Json root;
    uint64_t generation = 0;
};

namespace {

void RequireCast(bool possible, std::string_view wanted) {
    if (!possible) throw engine::InvalidCastError(fmt::format("The JSON value is not {}", wanted));
}

const Json& RequireObject(const Json& value) {
    if (!value.IsObject()) throw engine::InvalidOperationError("Not Object Type.");
    return value;
}

const Json& RequireArray(const Json& value) {
    if (!value.IsArray()) throw engine::InvalidOperationError("Not Array Type.");
    return value;
}

template <class Item>
const Item& ItemAt(const std::vector<Item>& items, int64_t index) {
    if (index < 0 || index >= std::ssize(items)) {
        throw IndexOutOfRangeError(fmt::format("There is no item {} among {}", index, items.size()));
    }
    return items[index];
}

std::vector<std::string> PointerTokens(std::string_view pointer) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < pointer.size(); ++i) {
        const std::string_view rest = pointer.substr(i);
        if (rest.starts_with('/')) {
            tokens.emplace_back();
        } else if (!tokens.empty() && !rest.starts_with('~')) {
            tokens.back() += rest.front();
        } else if (!tokens.empty() && (rest.starts_with("~0") || rest.starts_with("~1"))) {
            tokens.back() += pointer[++i] == '0' ? '~' : '/';
        } else {
            throw InvalidPointerError(std::string(pointer));
        }
    }
    return tokens;
}

const Json* Child(const Json& parent, std::string_view token) {
    if (!parent.IsArray()) return parent.Find(token);
    size_t index = 0;
    std::from_chars(token.data(), token.data() + token.size(), index);
    const bool isIndex = std::to_string(index) == token;
    return isIndex && index < parent.AsArray().size() ? &parent.AsArray()[index] : nullptr;
}

template <class T>
bool Holds(const JsonValue& value) {
    if constexpr (std::is_same_v<T, int32_t>) return value.IsInt();
    if constexpr (std::is_same_v<T, uint32_t>) return value.IsUInt();
    if constexpr (std::is_same_v<T, int64_t>) return value.IsLong();
    if constexpr (std::is_same_v<T, uint64_t>) return value.IsULong();
    if constexpr (std::is_same_v<T, float>) return value.IsFloat();
    if constexpr (std::is_same_v<T, double>) return value.IsDouble();
    if constexpr (std::is_same_v<T, bool>) return value.IsBool();
    return value.IsString();
}

}  // namespace

bool DLL::TryGet(const Json& src, std::string_view name, const Json*& dst) {
    dst = RequireObject(src).Find(name);
    return dst != nullptr;
}

const Json& DLL::Get(const Json& src, std::string_view name) {
    const Json* member = nullptr;
    if (!TryGet(src, name, member)) throw KeyNotFoundError(fmt::format("There is no member \"{}\"", name));
    return *member;
}

const Json& DLL::Get(const Json& src, uint32_t index) {
    return ItemAt(RequireArray(src).AsArray(), index);
}

const Json& JsonValue::Node() const {
    if (!m_doc || m_doc->generation != m_generation) throw AlreadyDisposedDocumentError();
    return *m_node;
}

JsonValue JsonValue::Handle(const Json& node) const {
    JsonValue value = *this;
    value.m_node = &node;
    return value;
}

// clang-format off
bool JsonValue::IsNull() const { return !m_node || Node().IsNull(); }
bool JsonValue::IsObject() const { return Node().IsObject(); }
bool JsonValue::IsArray() const { return Node().IsArray(); }
bool JsonValue::IsNumber() const { return Node().IsNumber(); }
bool JsonValue::IsInt() const { return IsLong() && std::in_range<int32_t>(ToLong()); }
bool JsonValue::IsUInt() const { return IsLong() && std::in_range<uint32_t>(ToLong()); }
bool JsonValue::IsLong() const { return Node().IsInteger(); }
bool JsonValue::IsULong() const { return Node().IsUnsigned(); }
bool JsonValue::IsFloat() const { return IsDouble() && std::abs(ToDouble()) <= std::numeric_limits<float>::max(); }
bool JsonValue::IsDouble() const { return IsNumber() && !IsLong() && !IsULong(); }
bool JsonValue::IsBool() const { return Node().IsBool(); }
bool JsonValue::IsString() const { return Node().IsText(); }

int64_t JsonValue::ToLong() const { return Node().AsInteger(); }
uint64_t JsonValue::ToULong() const { return Node().AsUnsigned(); }
double JsonValue::ToDouble() const { return Node().AsNumber(); }
bool JsonValue::ToBool() const { return Node().AsBool(); }
std::string JsonValue::ToString() const { return Node().AsText(); }
// clang-format on

int32_t JsonValue::ToInt() const {
    RequireCast(IsInt(), "a 32-bit integer");
    return static_cast<int32_t>(ToLong());
}

uint32_t JsonValue::ToUInt() const {
    RequireCast(IsUInt(), "an unsigned 32-bit integer");
    return static_cast<uint32_t>(ToLong());
}

float JsonValue::ToFloat() const {
    RequireCast(IsFloat() || !IsDouble(), "within the range of a float");
    return static_cast<float>(ToDouble());
}

JsonType JsonValue::GetValueType() const {
    if (IsBool()) return ToBool() ? JsonType::True : JsonType::False;
    if (IsObject()) return JsonType::Object;
    if (IsArray()) return JsonType::Array;
    if (IsString()) return JsonType::String;
    return IsNumber() ? JsonType::Number : JsonType::Null;
}

int JsonValue::Size() const {
    return IsArray() ? static_cast<int>(Node().AsArray().size()) : 0;
}

bool JsonValue::HasMember(std::string_view name) const {
    return GetObject().HasMember(name);
}

JsonValue JsonValue::operator[](std::string_view name) const {
    return Handle(DLL::Get(Node(), name));
}

JsonValue JsonValue::operator[](int index) const {
    if (index < 0) throw IndexOutOfRangeError("An index cannot be negative");
    return Handle(DLL::Get(Node(), static_cast<uint32_t>(index)));
}

JsonObject JsonValue::GetObject() const {
    return JsonObject(*this);
}

JsonArray JsonValue::GetArray() const {
    return JsonArray(*this);
}

bool JsonValue::TryGetValueByPointer(std::string_view pointer, JsonValue& value) const {
    const Json* node = &Node();
    for (const std::string& token : PointerTokens(pointer)) node = node ? Child(*node, token) : nullptr;
    value = node ? Handle(*node) : JsonValue();
    return node != nullptr;
}

template <class T>
T JsonValue::GetValueByPointer(std::string_view pointer, T fallback) const {
    JsonValue value;
    return TryGetValueByPointer(pointer, value) && Holds<T>(value) ? static_cast<T>(value) : fallback;
}

template int32_t JsonValue::GetValueByPointer(std::string_view, int32_t) const;
template uint32_t JsonValue::GetValueByPointer(std::string_view, uint32_t) const;
template int64_t JsonValue::GetValueByPointer(std::string_view, int64_t) const;
template uint64_t JsonValue::GetValueByPointer(std::string_view, uint64_t) const;
template float JsonValue::GetValueByPointer(std::string_view, float) const;
template double JsonValue::GetValueByPointer(std::string_view, double) const;
template bool JsonValue::GetValueByPointer(std::string_view, bool) const;
template std::string JsonValue::GetValueByPointer(std::string_view, std::string) const;

void JsonObject::SetPtr(const JsonValue& root) {
    RequireObject(root.Node());
    m_root = root;
}

int JsonObject::MemberCount() const {
    return static_cast<int>(m_root.Node().AsObject().size());
}

bool JsonObject::HasMember(std::string_view name) const {
    return m_root.Node().Find(name) != nullptr;
}

bool JsonObject::TryGetValue(std::string_view name, JsonValue& value) const {
    const Json* member = m_root.Node().Find(name);
    value = member ? m_root.Handle(*member) : JsonValue();
    return member != nullptr;
}

std::pair<UniqueString::Text, JsonValue> JsonObject::At(int index) const {
    const Json::Member& member = ItemAt(m_root.Node().AsObject(), index);
    return {UniqueString::Intern(member.name, false), m_root.Handle(member.value)};
}

void JsonArray::SetPrt(const JsonValue& root) {
    RequireArray(root.Node());
    m_root = root;
}

Document::Document(Json root) : m_slot(PoolJson<DocumentSlot>::Get()) {
    m_slot->root = std::move(root);
}

Document::Document(Document&& other) noexcept = default;

Document::~Document() {
    Dispose();
}

Document Document::Parse(std::string_view text) {
    try {
        return Document(Json::Parse(text));
    } catch (const engine::JsonSyntaxError& failure) {
        throw DocumentParseError(failure.what());
    }
}

Document Document::Parse(engine::ByteView bytes) {
    return Parse(engine::AsText(bytes));
}

Document Document::ParseFromFile(const std::string& path) {
    try {
        return Parse(engine::ReadFile(path));
    } catch (const engine::IoError& failure) {
        throw DocumentParseError(failure.what());
    }
}

JsonValue Document::Root() const {
    CheckDisposed();
    JsonValue root;
    root.m_doc = m_slot.get();
    root.m_generation = m_slot->generation;
    return root.Handle(m_slot->root);
}

void Document::Dispose() {
    if (!m_slot) return;
    m_slot->root = {};
    ++m_slot->generation;
    PoolJson<DocumentSlot>::Free(std::move(m_slot));
}

void Document::CheckDisposed() const {
    if (!m_slot) throw AlreadyDisposedDocumentError();
}

}  // namespace rapidjson
