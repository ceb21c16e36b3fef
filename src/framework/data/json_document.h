#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"
#include "framework/data/unique_string.h"

namespace engine {
class Json;
}

/// Parsed JSON documents, and light handles on their values that notice when the document is gone. Reading a
/// value as what it is not throws `InvalidCastError`. Main thread only.
namespace rapidjson {

class DocumentParseError : public engine::Exception {
public:
    using Exception::Exception;
};

class AlreadyDisposedDocumentError : public engine::Exception {
public:
    AlreadyDisposedDocumentError() : Exception("The JSON document has been disposed") {}
};

/// Its message is the malformed JSON Pointer.
class InvalidPointerError : public engine::Exception {
public:
    using Exception::Exception;
};

class KeyNotFoundError : public engine::ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

class IndexOutOfRangeError : public engine::ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

enum class JsonType { Null, False, True, Object, Array, String, Number };

/// Keeps released objects for reuse. It never frees one, so a pointer to it stays safe to follow.
template <class T>
class PoolJson {
public:
    static std::unique_ptr<T> Get() {
        if (Bufs().empty()) return std::make_unique<T>();
        std::unique_ptr<T> last = std::move(Bufs().back());
        Bufs().pop_back();
        return last;
    }

    static void Free(std::unique_ptr<T> t) { Bufs().push_back(std::move(t)); }

    static void FreeList(std::vector<std::unique_ptr<T>>& list, const std::function<void(T&)>& fun) {
        for (const auto& item : list) fun(*item);
        for (auto& item : list) Free(std::move(item));
        list.clear();
    }

private:
    static std::vector<std::unique_ptr<T>>& Bufs() {
        static auto& bufs = *new std::vector<std::unique_ptr<T>>;
        return bufs;
    }
};

/// Looks into the values of the JSON library. One that is not the object, or the array, that is asked of
/// throws `InvalidOperationError`.
class DLL {
public:
    static bool TryGet(const engine::Json& src, std::string_view name, const engine::Json*& dst);
    /// Throws `KeyNotFoundError`.
    static const engine::Json& Get(const engine::Json& src, std::string_view name);
    /// Throws `IndexOutOfRangeError`.
    static const engine::Json& Get(const engine::Json& src, uint32_t index);
};

class JsonArray;
class JsonObject;
struct DocumentSlot;

/// One value of a document. Once that is disposed, every operation throws `AlreadyDisposedDocumentError`.
class JsonValue {
public:
    /// The empty handle, which is null and belongs to no document.
    JsonValue() = default;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    // A whole number passes the test of every width that it fits.
    bool IsInt() const;
    bool IsUInt() const;
    bool IsLong() const;
    bool IsULong() const;
    // Only a number written with a fraction or an exponent, or too large for 64 bits, passes these two.
    bool IsFloat() const;
    bool IsDouble() const;
    bool IsBool() const;
    bool IsString() const;
    JsonType GetValueType() const;

    int32_t ToInt() const;
    uint32_t ToUInt() const;
    int64_t ToLong() const;
    uint64_t ToULong() const;
    // Any number reads as a float or a double.
    float ToFloat() const;
    double ToDouble() const;
    bool ToBool() const;
    std::string ToString() const;

    explicit operator int32_t() const { return ToInt(); }
    explicit operator uint32_t() const { return ToUInt(); }
    explicit operator int64_t() const { return ToLong(); }
    explicit operator uint64_t() const { return ToULong(); }
    explicit operator float() const { return ToFloat(); }
    explicit operator double() const { return ToDouble(); }
    explicit operator bool() const { return ToBool(); }
    explicit operator std::string() const { return ToString(); }

    /// The number of elements; 0 for anything but an array.
    int Size() const;
    // These throw `InvalidOperationError` for a value that is not the object, or the array, they ask of.
    bool HasMember(std::string_view name) const;
    JsonValue operator[](std::string_view name) const;
    JsonValue operator[](int index) const;
    JsonObject GetObject() const;
    JsonArray GetArray() const;

    /// Looks up a JSON Pointer (RFC 6901). Throws `InvalidPointerError` for a malformed one.
    bool TryGetValueByPointer(std::string_view pointer, JsonValue& value) const;
    /// The value at the pointer if it passes the test of its type, else `fallback`. `T` is one of the types
    /// that a value converts to.
    template <class T>
    T GetValueByPointer(std::string_view pointer, T fallback) const;

private:
    friend class Document;
    friend class JsonArray;
    friend class JsonObject;

    const engine::Json& Node() const;
    JsonValue Handle(const engine::Json& node) const;

    const DocumentSlot* m_doc = nullptr;
    uint64_t m_generation = 0;
    const engine::Json* m_node = nullptr;
};

/// Walks the members of a `JsonObject` or the elements of a `JsonArray`.
template <class Container>
struct JsonIterator {
    auto operator*() const { return container->At(index); }
    void operator++() { ++index; }
    bool operator==(const JsonIterator&) const = default;

    const Container* container;
    int index;
};

/// A view of an object's members, in document order. It owns nothing, and so needs no pool.
class JsonObject {
public:
    explicit JsonObject(const JsonValue& root) { SetPtr(root); }

    void SetPtr(const JsonValue& root);
    /// Makes it throw as if its document were gone, until it is set again.
    void Dispose() { m_root = {}; }

    int MemberCount() const;
    bool HasMember(std::string_view name) const;
    bool TryGetValue(std::string_view name, JsonValue& value) const;
    /// A member's name, which is interned for good, and its value.
    std::pair<UniqueString::Text, JsonValue> At(int index) const;

    JsonIterator<JsonObject> begin() const { return {this, 0}; }
    JsonIterator<JsonObject> end() const { return {this, MemberCount()}; }

private:
    JsonValue m_root;
};

/// A view of an array's elements. It owns nothing, and so needs no pool.
class JsonArray {
public:
    explicit JsonArray(const JsonValue& root) { SetPrt(root); }

    void SetPrt(const JsonValue& root);
    /// Makes it throw as if its document were gone, until it is set again.
    void Dispose() { m_root = {}; }

    int Length() const { return m_root.Size(); }
    JsonValue At(int index) const { return m_root[index]; }
    JsonValue operator[](int index) const { return At(index); }

    JsonIterator<JsonArray> begin() const { return {this, 0}; }
    JsonIterator<JsonArray> end() const { return {this, Length()}; }

private:
    JsonValue m_root;
};

/// Owns one parsed document until it is disposed or destroyed. A text that is not JSON in UTF-8, or that is
/// nested deeper than `engine::Json::kMaxDepth`, throws `DocumentParseError`.
class Document {
public:
    static Document Parse(std::string_view text);
    static Document Parse(engine::ByteView bytes);
    static Document ParseFromFile(const std::string& path);

    Document(Document&& other) noexcept;
    ~Document();

    JsonValue Root() const;
    void Dispose();
    void CheckDisposed() const;

private:
    explicit Document(engine::Json root);

    std::unique_ptr<DocumentSlot> m_slot;
};

}  // namespace rapidjson
