#include "framework/core/text_format.h"

#include <algorithm>
#include <optional>

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/parse_number.h"
#include "engine/core/utf8.h"

namespace {

using engine::Value;

[[noreturn]] void Refuse(std::string_view text) {
    throw engine::ArgumentError(fmt::format("The format \"{}\" is malformed or lacks an argument", text));
}

/// Cuts what follows the first `mark` off `text`, and answers it.
std::string_view CutAt(std::string_view& text, char mark) {
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

std::optional<int64_t> IntegerOf(const Value& value) {
    if (value.Is<int32_t>()) return value.As<int32_t>();
    if (value.Is<int64_t>()) return value.As<int64_t>();
    return std::nullopt;
}

std::optional<double> NumberOf(const Value& value) {
    if (value.Is<float>()) return value.As<float>();
    if (value.Is<double>()) return value.As<double>();
    return IntegerOf(value);
}

std::string WithThousands(std::string number) {
    const size_t first = number.find_first_of("0123456789");
    if (first == std::string::npos) return number;
    for (size_t at = std::min(number.find('.'), number.size()); at > first + 3; at -= 3) {
        number.insert(at - 3, ",");
    }
    return number;
}

/// A form that does not suit the value leaves its plain text.
std::string InForm(const Value& value, std::string_view form) {
    const char letter = form.empty() ? ' ' : form.front();
    const int stated = form.empty() ? -1 : engine::ParseNumber<int16_t>(form.substr(1)).value_or(-1);
    if (const auto integer = IntegerOf(value)) {
        const int digits = std::max(stated, 1);
        const uint64_t bits =
            value.Is<int32_t>() ? static_cast<uint32_t>(*integer) : static_cast<uint64_t>(*integer);
        if (letter == 'D' || letter == 'd') return fmt::format("{:0{}}", *integer, digits + (*integer < 0));
        if (letter == 'X') return fmt::format("{:0{}X}", bits, digits);
        if (letter == 'x') return fmt::format("{:0{}x}", bits, digits);
    }
    if (const auto number = NumberOf(value)) {
        const auto fixed = [&] { return fmt::format("{:.{}f}", *number, stated < 0 ? 2 : stated); };
        if (letter == 'F' || letter == 'f') return fixed();
        if (letter == 'N' || letter == 'n') return WithThousands(fixed());
    }
    return value.ToString();
}

std::optional<std::string> Fill(std::string_view placeholder, std::span<const Value> arguments) {
    const std::string_view form = CutAt(placeholder, ':');
    const std::string_view widthText = CutAt(placeholder, ',');
    const auto index = engine::ParseNumber<int16_t>(placeholder);
    const auto width = engine::ParseNumber<int16_t>(widthText.empty() ? "0" : widthText);
    if (!index || !width || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;

    const std::string text = InForm(arguments[*index], form);
    const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(engine::utf8::Length(text))),
                              ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatText(std::string_view format, std::span<const Value> arguments) {
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const std::string_view rest = format.substr(at);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += format[at++];
        } else if (rest.front() == '{' || rest.front() == '}') {
            const size_t end = rest.find('}');
            if (end == 0 || end == std::string_view::npos) Refuse(format);
            const std::optional<std::string> filled = Fill(rest.substr(1, end - 1), arguments);
            if (!filled) Refuse(format);
            text += *filled;
            at += end;
        } else {
            text += rest.front();
        }
    }
    return text;
}
