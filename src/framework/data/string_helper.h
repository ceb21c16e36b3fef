#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/bytes.h"
#include "engine/core/value.h"

namespace Zol {

/// Reshapes and cuts texts. Letters are the ASCII ones; counts and indices are in characters.
class StringHelper {
public:
    /// These two drop every underscore and change the case of the first character only.
    static std::string Pascal(std::string_view ctx);
    static std::string Camel(std::string_view ctx);
    /// Puts an underscore before every capital, the first too: FooBar gives _foo_bar.
    static std::string Snake(std::string_view ctx);
    static std::string ToLower(std::string_view text);
    static bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
    static bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

    /// Counts overlapping occurrences too. The empty symbol occurs nowhere, here and below.
    static int GetStrCount(std::string_view strOriginal, std::string_view strSymbol);
    /// The text before the first occurrence, or behind the last; all of it when there is none.
    static std::string GetFirstStr(std::string_view strOriginal, std::string_view strSymbol);
    static std::string GetLastStr(std::string_view strOriginal, std::string_view strSymbol);
    /// The text between the two marks: the pair that ends first, or the one that begins last.
    static std::string GetTwoMiddleFirstStr(std::string_view strOriginal, std::string_view strFirst,
                                            std::string_view strLast);
    static std::string GetTwoMiddleLastStr(std::string_view strOriginal, std::string_view strFirst,
                                           std::string_view strLast);

    /// `reStr` when the two are equal, else the empty text. Handles are equal when their object is the same.
    static std::string GetCheckStr(std::string_view str, std::string_view checkStr, std::string_view reStr) {
        return GetCheckStr<std::string_view>(str, checkStr, reStr);
    }
    template <std::equality_comparable T>
    requires(!std::is_array_v<T> && !std::same_as<T, const char*>) static std::string
        GetCheckStr(const T& str, const T& checkStr, std::string_view reStr) {
        return std::string(str == checkStr ? reStr : "");
    }

    /// The width on screen: one per byte of `Str2Byte`, and two for each question mark among those.
    static int GetStrLength(std::string_view str);
    /// For a text wider than `length`, that many characters of it and `endStr`.
    static std::string GetLeftStr(std::string_view str, int length, std::string_view endStr);
    /// The text in ASCII, with a question mark for each UTF-16 unit outside it.
    static engine::Bytes Str2Byte(std::string_view str);

    /// Whether the text form is digits after an optional minus sign; no digits at all pass too.
    static bool IsNumber(const engine::Value& obj);
    static bool IsOnlyLetterOrNumber(std::string_view str);

    /// Trims the characters of `startStr` from the start, then those of `endStr` from the end.
    static std::string RemoveStartOrEndStr(std::string_view strOriginal, std::string_view startStr,
                                           std::string_view endStr);
    /// Throws `engine::ArgumentError` for a range that is not inside the text.
    static std::string RemoveStr(std::string_view strOriginal, int startIndex, int count);
    static std::string LeftPadStr(std::string_view strOriginal, int totalWidth, char32_t paddingChar);
    static std::string RightPadStr(std::string_view strOriginal, int totalWidth, char32_t paddingChar);
};

}  // namespace Zol
