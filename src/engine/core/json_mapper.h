#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/reflection.h"

namespace engine {

/// Fills described types from JSON. A record is an object, or a list of its first fields in order; an
/// enumeration is a member's name or an integer; a resource is its path. What the JSON leaves out keeps its
/// value. Every failure is a `ContentError` that names the file and the place in it.
class JsonReader {
public:
    /// While it lives, errors are placed inside the member or element that it names.
    class Place {
    public:
        Place(JsonReader& reader, std::string_view member);
        Place(JsonReader& reader, size_t index);
        ~Place() { m_place.resize(m_outerLength); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        std::string& m_place;
        size_t m_outerLength;
    };

    explicit JsonReader(std::string_view file = {}, ResourceResolver* resolver = nullptr)
        : m_file(file), m_resolver(resolver) {}
    explicit JsonReader(const ResourceSource& source) : JsonReader(source.path, &source.resolver) {}
    virtual ~JsonReader() = default;

    /// Passes over members that no field is named after, instead of refusing them.
    JsonReader& IgnoreUnknownMembers();

    void Read(const TypeInfo& type, void* value, const Json& json);

    template <class T>
    void Read(T& value, const Json& json) {
        Read(TypeOf<T>(), &value, json);
    }

    template <class T>
    T Read(const Json& json) {
        T value{};
        Read(value, json);
        return value;
    }

    /// Parses a file of ours: an object whose "version" is `version`. Answers its other members.
    Json ParseVersioned(ByteView bytes, int version);

    [[noreturn]] void Fail(std::string_view problem) const;

    /// Runs `work`, and gives a failure that names no file this reader's file and place.
    void Placing(const std::function<void()>& work) const;

protected:
    /// Only a reader of scenes knows objects to refer to.
    virtual void ReadReference(const TypeInfo& type, void* reference, const std::string& path);
    void ReadFields(const TypeInfo& type, void* record, const Json& json);

private:
    void ReadByKind(const TypeInfo& type, void* value, const Json& json);
    void ReadRecord(const TypeInfo& type, void* record, const Json& json);
    void ReadContainer(const TypeInfo& type, void* container, const Json& json);
    void ReadResource(const TypeInfo& type, void* shared, const Json& json);
    int32_t ReadEnum(const TypeInfo& type, const Json& json) const;
    int32_t ReadInt32(const Json& json) const;
    float ReadFloat(const Json& json) const;

    std::string m_file;
    std::string m_place;
    ResourceResolver* m_resolver;
    bool m_ignoreUnknownMembers = false;
};

/// Fills `value` from a versioned JSON file, as most resource formats do.
template <class T>
void ReadVersionedJson(const ResourceSource& source, int version, T& value) {
    JsonReader reader(source);
    reader.Read(value, reader.ParseVersioned(source.bytes, version));
}

/// Records become objects and enumerations integers. References and resources have no JSON form and throw.
Json ToJson(const TypeInfo& type, const void* value);

template <class T>
Json ToJson(const T& value) {
    return ToJson(TypeOf<T>(), &value);
}

}  // namespace engine
