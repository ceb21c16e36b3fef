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

/// Stores a column of the current row into `value`; lists and records are read from JSON text. Answers false
/// for a null or an empty JSON text, and throws when the column does not convert. Both leave `value` alone.
bool ReadColumn(SQLiteConnection& connection, sqlite3_stmt* stmt, int index, const engine::TypeInfo& type,
                void* value);

}  // namespace Quillet
