/*
 * Carries values into statement parameters and result cells back into program values. Binding
 * tests the value's type case by case and picks the library call for it. For reading, a
 * `ColumnReader` picks a conversion from the held type when it is built; for each row it then
 * fetches the cell, stops at a null, and passes the rest to that conversion as a `Cell`. Types
 * without a conversion of their own are read as JSON.
 */
#include "framework/data/sqlite/column_values.h"

#include <sqlite3.h>

#include "engine/core/utf8.h"
#include "framework/data/rcjson.h"
#include "framework/data/reflected_value.h"
#include "framework/data/sqlite/column_types.h"
#include "framework/data/sqlite/sqlite_connection.h"
#include "framework/data/unique_string.h"

namespace Quillet {
namespace {

using engine::TypeInfo;
using engine::TypeKind;
using engine::Value;

template <class... Integers>
std::optional<int64_t> IntegerAmong(const Value& value) {
    // The fold stops at the first type that matches. The assignment is tested as an optional, not
    // as a number, so a stored 0 or false also ends the search.
    std::optional<int64_t> integer;
    ((value.Is<Integers>() && (integer = static_cast<int64_t>(value.As<Integers>()))) || ...);
    return integer;
}

// Spans and moments go in as their bare ticks, the form in which `ReadTicks` takes them back.
std::optional<int64_t> IntegerOf(const Value& value) {
    if (const auto* span = value.TryGet<TimeSpan>()) return span->ticks;
    if (const auto* moment = value.TryGet<DateTimeOffset>()) return moment->utcTicks;
    return IntegerAmong<int32_t, int64_t, bool, int8_t, uint8_t, int16_t, uint16_t, uint32_t>(value);
}

SQLite3::Result Bind(sqlite3_stmt* stmt, int index, const Value& value, bool storeDateTimeAsTicks) {
    if (value.IsNone()) return SQLite3::BindNull(stmt, index);
    if (const auto integer = IntegerOf(value)) return SQLite3::BindInt64(stmt, index, *integer);
    if (const auto* text = value.TryGet<std::string>()) return SQLite3::BindText(stmt, index, *text);
    if (const auto* number = value.TryGet<float>()) return SQLite3::BindDouble(stmt, index, *number);
    if (const auto* number = value.TryGet<double>()) return SQLite3::BindDouble(stmt, index, *number);
    if (const auto* bytes = value.TryGet<engine::Bytes>()) return SQLite3::BindBlob(stmt, index, *bytes);
    if (const auto* guid = value.TryGet<Guid>()) return SQLite3::BindText(stmt, index, guid->ToString());
    if (const auto* time = value.TryGet<Zol::DateTime>()) {
        // Only calendar times follow the setting; a `DateTimeOffset` has already been bound as an
        // integer above.
        return storeDateTimeAsTicks ? SQLite3::BindInt64(stmt, index, time->ticks)
                                    : SQLite3::BindText(stmt, index, DateTimeText(*time));
    }
    throw engine::ArgumentError("Cannot store type: " + engine::ShortTypeName(value.Type()));
}

/// One cell that is not null, on its way into one value.
struct Cell {
    int64_t Integer() const { return sqlite3_value_int64(content); }
    // The text is fetched before `Sized` asks for the length. That order matters, since fetching
    // may convert the cell and change its byte count: the integer 123 becomes three bytes of text.
    std::string_view Text() const { return engine::AsText(Sized(sqlite3_value_text(content))); }
    engine::ByteView Sized(const void* bytes) const {
        return {static_cast<const uint8_t*>(bytes), static_cast<size_t>(sqlite3_value_bytes(content))};
    }

    // The caller converts before this runs, so a conversion that throws has not yet cleared an
    // optional.
    bool Store(auto plain) const {
        StorePlain(EmplaceHeld(type, value), plain);
        return true;
    }

    SQLiteConnection& connection;
    sqlite3_value* content;
    const TypeInfo& type;
    void* value;
};

// Numbers beyond the range of `T` are cut to its low bits: 300 read as `uint8_t` gives 44.
template <class T>
bool ReadInteger(const Cell& cell) {
    return cell.Store(static_cast<T>(cell.Integer()));
}

template <class T>
bool ReadReal(const Cell& cell) {
    return cell.Store(static_cast<T>(sqlite3_value_double(cell.content)));
}

template <class T>
bool ReadTicks(const Cell& cell) {
    return cell.Store(T{cell.Integer()});
}

// Only 1 reads as true; 2 or -1 gives false.
bool ReadBool(const Cell& cell) {
    return cell.Store(cell.Integer() == 1);
}

bool ReadGuid(const Cell& cell) {
    return cell.Store(Guid::Parse(cell.Text()));
}

// The setting must be the one that the column was written with. Read as ticks, the text
// "2024-05-06" would give its leading number, 2024.
bool ReadDateTime(const Cell& cell) {
    return cell.connection.StoreDateTimeAsTicks() ? ReadTicks<Zol::DateTime>(cell)
                                                  : cell.Store(ParseDateTime(cell.Text()));
}

bool ReadText(const Cell& cell) {
    const std::string_view text = cell.Text();
    std::string& target = *static_cast<std::string*>(EmplaceHeld(cell.type, cell.value));
    target.clear();
    target.append(text);
    // `text` still points into the cell and not into `target`, so the target can be replaced by
    // the repaired copy.
    if (!engine::utf8::IsValid(text)) target = engine::utf8::Repair(text);
    return true;
}

// An empty blob leaves an empty list and still counts as read, unlike empty JSON text.
bool ReadBlob(const Cell& cell) {
    void* list = EmplaceEmptyList(cell.type, cell.value);
    for (const uint8_t byte : cell.Sized(sqlite3_value_blob(cell.content))) {
        StorePlain(HeldType(cell.type).Append(list), byte);
    }
    return true;
}

bool ReadJson(const Cell& cell) {
    const UniqueString::Text text = UniqueString::Intern(cell.Text(), true);
    // Leaves before the target is touched, so the old value stays.
    if (text->empty()) return false;
    cell.connection.addReadStringSize(text->size());
    // Gets the whole type and not the held one, so an optional is passed on unopened.
    if (rcjson::ToObject(*text, cell.type, cell.value)) return true;
    throw engine::InvalidCastError("Don't know how to read " + HeldType(cell.type).Name());
}

// Compares addresses, which works because `TypeOf` answers the same object each time. The kind
// would not do: the column types all have `Other`.
template <class... Types>
bool IsAmong(const TypeInfo& type) {
    return ((&type == &engine::TypeOf<Types>()) || ...);
}

}  // namespace

void BindParameter(sqlite3_stmt* stmt, int index, const Value& value, bool storeDateTimeAsTicks) {
    const SQLite3::Result result = Bind(stmt, index, value, storeDateTimeAsTicks);
    // `Range` means that the statement has no such parameter. Index 0, which `BindParameterIndex`
    // gives for an unknown name, ends here and is ignored.
    if (result != SQLite3::Result::OK && result != SQLite3::Result::Range) {
        throw SQLiteException(result, SQLite3::ResultName(result));
    }
}

// The conversion is chosen for the held type, but the full type is kept, since writing must know
// whether there is an optional to fill. Only its address is stored, so the type must outlive the
// reader.
ColumnReader::ColumnReader(int index, const TypeInfo& type)
    : m_index(index), m_type(&type), m_read(FunctionFor(HeldType(type))) {}

template <auto Convert>
bool ColumnReader::ReadWith(const ColumnReader& reader, SQLiteConnection& connection, sqlite3_stmt* stmt,
                            void* value) {
    // Finding the cell costs more than reading it, so it is found once. That is safe on a single thread.
    sqlite3_value* content = sqlite3_column_value(stmt, reader.m_index);
    // The null test comes first, so a conversion never sees a null cell and an optional is not
    // emplaced for one.
    return sqlite3_value_type(content) != SQLITE_NULL &&
           Convert({connection, content, *reader.m_type, value});
}

ColumnReader::Function ColumnReader::FunctionFor(const TypeInfo& held) {
    switch (held.Kind()) {
        case TypeKind::Bool: return ReadWith<ReadBool>;
        case TypeKind::Int32:
        // An enumeration is written as the four bytes of an `int32_t`, so its underlying type must
        // have that size.
        case TypeKind::Enum: return ReadWith<ReadInteger<int32_t>>;
        case TypeKind::Int64: return ReadWith<ReadInteger<int64_t>>;
        case TypeKind::Float: return ReadWith<ReadReal<float>>;
        case TypeKind::Double: return ReadWith<ReadReal<double>>;
        case TypeKind::String: return ReadWith<ReadText>;
        default: break;
    }
    // Signed and unsigned share a reader because only the bytes count: -1 is cut to 255, stored as
    // 0xFF, and is -1 again in an `int8_t`.
    if (IsAmong<int8_t, uint8_t>(held)) return ReadWith<ReadInteger<uint8_t>>;
    if (IsAmong<int16_t, uint16_t>(held)) return ReadWith<ReadInteger<uint16_t>>;
    if (IsAmong<uint32_t>(held)) return ReadWith<ReadInteger<uint32_t>>;
    if (IsAmong<TimeSpan>(held)) return ReadWith<ReadTicks<TimeSpan>>;
    if (IsAmong<DateTimeOffset>(held)) return ReadWith<ReadTicks<DateTimeOffset>>;
    if (IsAmong<Zol::DateTime>(held)) return ReadWith<ReadDateTime>;
    if (IsAmong<Guid>(held)) return ReadWith<ReadGuid>;
    const TypeInfo* element = rcjson::getEMType(held);
    // A list of bytes is taken from a blob; a list of anything else falls through to JSON.
    if (element && IsAmong<uint8_t>(*element)) return ReadWith<ReadBlob>;
    return ReadWith<ReadJson>;
}

}  // namespace Quillet
