#include "framework/data/sqlite/column_values.h"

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
    std::optional<int64_t> integer;
    ((value.Is<Integers>() && (integer = static_cast<int64_t>(value.As<Integers>()))) || ...);
    return integer;
}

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
        return storeDateTimeAsTicks ? SQLite3::BindInt64(stmt, index, time->ticks)
                                    : SQLite3::BindText(stmt, index, DateTimeText(*time));
    }
    throw engine::ArgumentError("Cannot store type: " + engine::ShortTypeName(value.Type()));
}

/// One column that is not null, on its way into one value.
struct ColumnReader {
    bool Read() const {
        switch (held.Kind()) {
            case TypeKind::Bool: return Store(Integer() == 1);
            case TypeKind::Int32:
            case TypeKind::Enum: return Store(static_cast<int32_t>(Integer()));
            case TypeKind::Int64: return Store(Integer());
            case TypeKind::Float: return Store(static_cast<float>(SQLite3::ColumnDouble(stmt, index)));
            case TypeKind::Double: return Store(SQLite3::ColumnDouble(stmt, index));
            case TypeKind::String: return ReadText();
            case TypeKind::Other: return ReadOpaque() || ReadJson();
            default: return IsByteList() ? ReadBlob() : ReadJson();
        }
    }

    int64_t Integer() const { return SQLite3::ColumnInt64(stmt, index); }
    std::string_view Text() const { return SQLite3::ColumnText(stmt, index); }
    bool IsByteList() const {
        return held.Kind() == TypeKind::List && &held.Element() == &engine::TypeOf<uint8_t>();
    }

    template <class T>
    bool Is() const {
        return &held == &engine::TypeOf<T>();
    }

    bool Store(auto plain) const {
        StorePlain(EmplaceHeld(type, value), plain);
        return true;
    }

    bool ReadText() const {
        *static_cast<std::string*>(EmplaceHeld(type, value)) = engine::utf8::Repair(Text());
        return true;
    }

    bool ReadOpaque() const {
        if (Is<int8_t>() || Is<uint8_t>()) return Store(static_cast<uint8_t>(Integer()));
        if (Is<int16_t>() || Is<uint16_t>()) return Store(static_cast<uint16_t>(Integer()));
        if (Is<uint32_t>()) return Store(static_cast<uint32_t>(Integer()));
        if (Is<TimeSpan>()) return Store(TimeSpan{Integer()});
        if (Is<DateTimeOffset>()) return Store(DateTimeOffset{Integer()});
        if (Is<Guid>()) return Store(Guid::Parse(Text()));
        if (!Is<Zol::DateTime>()) return false;
        return Store(connection.StoreDateTimeAsTicks() ? Zol::DateTime{Integer()} : ParseDateTime(Text()));
    }

    bool ReadBlob() const {
        void* list = EmplaceEmptyList(type, value);
        for (const uint8_t byte : SQLite3::ColumnBlob(stmt, index)) StorePlain(held.Append(list), byte);
        return true;
    }

    bool ReadJson() const {
        const UniqueString::Text text = UniqueString::Intern(Text(), true);
        if (text->empty()) return false;
        connection.addReadStringSize(text->size());
        if (rcjson::ToObject(*text, type, value)) return true;
        throw engine::InvalidCastError("Don't know how to read " + held.Name());
    }

    SQLiteConnection& connection;
    sqlite3_stmt* stmt;
    int index;
    const TypeInfo& type;
    void* value;
    const TypeInfo& held = HeldType(type);
};

}  // namespace

void BindParameter(sqlite3_stmt* stmt, int index, const Value& value, bool storeDateTimeAsTicks) {
    const SQLite3::Result result = Bind(stmt, index, value, storeDateTimeAsTicks);
    if (result != SQLite3::Result::OK && result != SQLite3::Result::Range) {
        throw SQLiteException(result, SQLite3::ResultName(result));
    }
}

bool ReadColumn(SQLiteConnection& connection, sqlite3_stmt* stmt, int index, const TypeInfo& type,
                void* value) {
    if (SQLite3::ColumnType(stmt, index) == SQLite3::ColType::Null) return false;
    return ColumnReader{connection, stmt, index, type, value}.Read();
}

}  // namespace Quillet
