/*
 * Parses JSON text into a tree of Json values and writes such trees as compact text. RapidJSON
 * reads the text and reports events to a builder, which stacks finished values and folds the top
 * of the stack into one value whenever a container ends, until the root alone is left. Failures of
 * either become a JsonSyntaxError at the offset where reading stopped. The accessors look into the
 * variant of a value and throw when it holds another kind.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/parse_number.h"
#include "engine/core/utf8.h"

namespace engine {
namespace {

namespace rj = RAPIDJSON_NAMESPACE;

/// Builds the tree from the parser's events. Values and member names wait on one stack until their
/// container ends.
class TreeBuilder : public rj::BaseReaderHandler<rj::UTF8<>, TreeBuilder> {
public:
    bool Null() { return Push({}); }
    bool Bool(bool value) { return Push(value); }

    /// The parser's own conversion reads outside its table for some exponents, and takes 2e308 for infinity.
    bool RawNumber(const char* digits, rj::SizeType length, bool) {
        const std::string_view text(digits, length);
        // The order decides which type is held: -1 is kept as int64_t, 18446744073709551615 fits
        // only uint64_t, and 1.5 is left for double.
        if (const auto whole = ParseNumber<int64_t>(text)) return Push(*whole);
        if (const auto large = ParseNumber<uint64_t>(text)) return Push(*large);
        if (const auto real = ParseNumber<double>(text)) return Push(*real);
        // An exponent with a minus sign means that the number was too small for a double: 1e-400
        // becomes 0, while 1e400 is refused.
        const bool isTiny = text.find("e-") != text.npos || text.find("E-") != text.npos;
        return isTiny ? Push(0.0) : Refuse(rj::GetParseError_En(rj::kParseErrorNumberTooBig));
    }

    bool String(const char* characters, rj::SizeType length, bool) {
        std::string text(characters, length);
        // The parser lets the second half of a surrogate pair through on its own, and encodes it from 0xED
        // on.
        if (text.find('\xed') == text.npos || utf8::IsValid(text)) return Push(std::move(text));
        return Refuse(rj::GetParseError_En(rj::kParseErrorStringUnicodeSurrogateInvalid));
    }

    // Lists and objects share this counter, so 256 containers in each other pass, whatever their
    // mix, and the next one is refused.
    bool StartArray() { return ++m_depth <= Json::kMaxDepth || Refuse("Values are nested too deeply."); }
    bool StartObject() { return StartArray(); }

    bool EndArray(rj::SizeType count) {
        // Inner containers have been folded into single values by now, so the last count entries
        // are exactly this list's elements.
        const auto first = m_stack.end() - count;
        return Close(first,
                     Json::Array(std::make_move_iterator(first), std::make_move_iterator(m_stack.end())));
    }

    bool EndObject(rj::SizeType count) {
        // Each member takes two entries, its name and then its value, because the base handler
        // passes names on to String. Two members thus begin four entries from the top. Widening
        // before the doubling keeps it from wrapping in SizeType.
        const auto first = m_stack.end() - 2 * ptrdiff_t{count};
        Json::Members members;
        members.reserve(count);
        for (auto name = first; name != m_stack.end(); name += 2) {
            members.push_back({name->AsText(), std::move(name[1])});
        }
        return Close(first, std::move(members));
    }

    // Needs a successful parse, which leaves one value on the stack; on an empty stack back() is
    // undefined.
    Json TakeRoot() { return std::move(m_stack.back()); }

    /// Why it has ended the reading.
    const char* Problem() const { return m_problem; }

private:
    // The false travels through the event method to the reader, which stops with
    // kParseErrorTermination. Parse then asks for the problem.
    bool Refuse(const char* problem) {
        m_problem = problem;
        return false;
    }

    bool Push(Json value) {
        m_stack.push_back(std::move(value));
        return true;
    }

    // The container must already own the contents, as the entries from first on are destroyed here
    // before it takes their place. The depth undoes the step of StartArray.
    bool Close(Json::Array::iterator first, Json container) {
        m_stack.erase(first, m_stack.end());
        --m_depth;
        return Push(std::move(container));
    }

    Json::Array m_stack;
    size_t m_depth = 0;
    const char* m_problem = "";
};

using Writer = rj::Writer<rj::StringBuffer>;

void WriteText(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rj::SizeType>(text.size()));
}

void Write(Writer& writer, const Json& value) {
    if (value.IsNull()) {
        writer.Null();
    } else if (value.IsBool()) {
        writer.Bool(value.AsBool());
    } else if (value.IsInteger()) {
        // Tested before IsUnsigned and IsNumber, which also hold for integers from 0 up. A double
        // is what remains for IsNumber.
        writer.Int64(value.AsInteger());
    } else if (value.IsUnsigned()) {
        writer.Uint64(value.AsUnsigned());
    } else if (value.IsNumber()) {
        // The writer returns false for infinities and NaN.
        if (!writer.Double(value.AsNumber()))
            throw ArgumentError("JSON cannot hold a number that is not finite");
    } else if (value.IsText()) {
        WriteText(writer, value.AsText());
    } else if (value.IsArray()) {
        writer.StartArray();
        for (const Json& element : value.AsArray()) Write(writer, element);
        writer.EndArray();
    } else {
        writer.StartObject();
        for (const Json::Member& member : value.AsObject()) {
            WriteText(writer, member.name);
            Write(writer, member.value);
        }
        writer.EndObject();
    }
}

std::string LineAndColumn(std::string_view before) {
    const size_t lineStart = before.rfind('\n') + 1;
    return fmt::format("line {}, column {}", std::count(before.begin(), before.end(), '\n') + 1,
                       before.size() - lineStart + 1);
}

}  // namespace

JsonSyntaxError::JsonSyntaxError(std::string_view file, std::string_view text, size_t offset,
                                 std::string problem)
    : ContentError(file, LineAndColumn(text.substr(0, offset)), problem),
      m_offset(offset),
      m_problem(std::move(problem)) {}

Json::Json(bool value) : m_held(value) {}

Json::Json(int32_t value) : m_held(int64_t{value}) {}

Json::Json(int64_t value) : m_held(value) {}

Json::Json(uint64_t value) : m_held(value) {
    // Whatever fits is held as int64_t, so that 5 is the same value whichever constructor made it.
    // Only numbers above 9223372036854775807 stay uint64_t.
    if (std::in_range<int64_t>(value)) m_held = static_cast<int64_t>(value);
}

Json::Json(double value) : m_held(value) {}

Json::Json(std::string text) : m_held(std::move(text)) {}

Json::Json(const char* text) : m_held(std::string(text)) {}

Json::Json(Array elements) : m_held(std::move(elements)) {}

Json::Json(Members members) : m_held(std::move(members)) {}

Json Json::Parse(std::string_view text, std::string_view file) {
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    // The iterative parser does not recurse, so deep nesting cannot exhaust the call stack.
    // Numbers arrive as text in RawNumber, and invalid UTF-8 is refused.
    constexpr unsigned kFlags =
        rj::kParseIterativeFlag | rj::kParseValidateEncodingFlag | rj::kParseNumbersAsStringsFlag;
    // Offsets, and so the columns in messages, count from behind the mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    rj::MemoryStream stream(text.data(), text.size());
    TreeBuilder builder;
    const rj::ParseResult result = rj::Reader().Parse<kFlags>(stream, builder);
    // Here the builder ended the reading, and only it knows why, so this comes before the parser's
    // own errors.
    if (result.Code() == rj::kParseErrorTermination) {
        throw JsonSyntaxError(file, text, result.Offset(), builder.Problem());
    }
    if (!result) throw JsonSyntaxError(file, text, result.Offset(), rj::GetParseError_En(result.Code()));
    // The parser takes a zero byte for the end of the text.
    if (stream.Tell() < text.size())
        throw JsonSyntaxError(file, text, stream.Tell(), "Unexpected zero byte.");
    return builder.TakeRoot();
}

std::string Json::ToText() const {
    rj::StringBuffer buffer;
    Writer writer(buffer);
    Write(writer, *this);
    return {buffer.GetString(), buffer.GetSize()};
}

template <class T>
const T& Json::Held(std::string_view wanted) const {
    // Follows the order of the variant's alternatives, as index() picks the entry. The last is
    // uint64_t, hence the second "a number"; a new alternative needs its entry here.
    constexpr const char* kKinds[] = {"null",   "a boolean", "an integer", "a number",
                                      "a text", "a list",    "an object",  "a number"};
    if (const T* held = std::get_if<T>(&m_held)) return *held;
    throw InvalidCastError(fmt::format("expected {}, found {}", wanted, kKinds[m_held.index()]));
}

bool Json::AsBool() const {
    return Held<bool>("true or false");
}

int64_t Json::AsInteger() const {
    return Held<int64_t>("an integer");
}

uint64_t Json::AsUnsigned() const {
    // Integers from 0 up are held as int64_t and converted. A negative one goes on to Held, which
    // finds no uint64_t and throws.
    return IsInteger() && IsUnsigned() ? static_cast<uint64_t>(AsInteger())
                                       : Held<uint64_t>("an unsigned integer");
}

double Json::AsNumber() const {
    // Covers both integer types from 0 up, negative ones follow below. Beyond 2^53 the double may
    // be rounded.
    if (IsUnsigned()) return static_cast<double>(AsUnsigned());
    return IsInteger() ? static_cast<double>(AsInteger()) : Held<double>("a number");
}

const std::string& Json::AsText() const {
    return Held<std::string>("a text");
}

const Json::Array& Json::AsArray() const {
    return Held<Array>("a list");
}

const Json::Members& Json::AsObject() const {
    return Held<Members>("an object");
}

const Json* Json::Find(std::string_view name) const {
    if (!IsObject()) return nullptr;
    // A name given twice holds its last value, as in the maps and records that an object is read into.
    const Members& members = AsObject();
    const auto found = std::find_if(members.rbegin(), members.rend(),
                                    [&](const Member& member) { return member.name == name; });
    return found == members.rend() ? nullptr : &found->value;
}

}  // namespace engine
