#pragma once

// Between the database's values and the program's.

#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "framework/data/sqlite/sqlite3.h"

namespace Quillet {

class SQLiteConnection;

/// Binds none, a boolean, a number, a text, bytes, or one of the column types; an enumeration is passed as
/// its number. Throws `ArgumentError` for anything else. A value for which the statement has no mark is
/// dropped.
void BindParameter(sqlite3_stmt* stmt, int index, const engine::Value& value, bool storeDateTimeAsTicks);

/// Reads one result column into values of one type; lists and records are read from JSON text. How to
/// convert is decided once, not for each row.
class ColumnReader {
public:
    ColumnReader(int index, const engine::TypeInfo& type);

    int Index() const { return m_index; }
    /// Answers false for a null or an empty JSON text, and throws when the column does not convert. Both
    /// leave `value` alone.
    bool Read(SQLiteConnection& connection, sqlite3_stmt* stmt, void* value) const {
        return m_read(*this, connection, stmt, value);
    }

private:
    using Function = bool (*)(const ColumnReader&, SQLiteConnection&, sqlite3_stmt*, void*);

    static Function FunctionFor(const engine::TypeInfo& held);
    template <auto Convert>
    static bool ReadWith(const ColumnReader& reader, SQLiteConnection& connection, sqlite3_stmt* stmt,
                         void* value);

    int m_index;
    const engine::TypeInfo* m_type;
    Function m_read;
};

}  // namespace Quillet
