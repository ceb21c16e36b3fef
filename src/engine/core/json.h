#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

/// A text that is not JSON. The message names the line and the column.
class JsonSyntaxError : public ContentError {
public:
    JsonSyntaxError(std::string_view file, std::string_view text, size_t offset, std::string problem);

    size_t Offset() const { return m_offset; }
    const std::string& Problem() const { return m_problem; }

private:
    size_t m_offset;
    std::string m_problem;
};

/// A JSON value. Members keep their order. Reading it as what it is not throws `InvalidCastError`.
class Json {
public:
    struct Member;
    using Array = std::vector<Json>;
    using Members = std::vector<Member>;

    /// Deeper nesting is refused, so that code may walk a value recursively.
    static constexpr size_t kMaxDepth = 256;

    Json() = default;
    Json(bool value);
    Json(int32_t value);
    Json(int64_t value);
    Json(uint64_t value);
    Json(double value);
    Json(std::string text);
    Json(const char* text);
    Json(Array elements);
    Json(Members members);

    /// Reads UTF-8, with or without a byte-order mark. Throws `JsonSyntaxError`, which names `file`.
    static Json Parse(std::string_view text, std::string_view file = {});
    /// The compact text. Throws `ArgumentError` for a number that is not finite.
    std::string ToText() const;

    bool IsNull() const { return m_held.index() == 0; }
    bool IsBool() const { return std::holds_alternative<bool>(m_held); }
    /// A number written without fraction or exponent that fits 64 signed bits.
    bool IsInteger() const { return std::holds_alternative<int64_t>(m_held); }
    /// A number written without sign, fraction or exponent that fits 64 bits.
    bool IsUnsigned() const {
        return IsInteger() ? AsInteger() >= 0 : std::holds_alternative<uint64_t>(m_held);
    }
    bool IsNumber() const { return IsInteger() || IsUnsigned() || std::holds_alternative<double>(m_held); }
    bool IsText() const { return std::holds_alternative<std::string>(m_held); }
    bool IsArray() const { return std::holds_alternative<Array>(m_held); }
    bool IsObject() const { return std::holds_alternative<Members>(m_held); }

    bool AsBool() const;
    int64_t AsInteger() const;
    uint64_t AsUnsigned() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const Array& AsArray() const;
    const Members& AsObject() const;

    /// The member of that name, the last when it is given twice; null when there is none or no object.
    const Json* Find(std::string_view name) const;

private:
    template <class T>
    const T& Held(std::string_view wanted) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members, uint64_t> m_held;
};

struct Json::Member {
    std::string name;
    Json value;
};

}  // namespace engine
