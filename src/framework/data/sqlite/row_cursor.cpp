/*
 * Steps through a statement's rows and copies the current one into a record, or one of its columns
 * into a value. `Next` must have answered true before either read. The first `ReadRow` matches
 * result columns to mapped fields, and later rows reuse the matches. An empty `m_statement` marks
 * the end: `Next` then answers false, and access through `Statement` throws.
 */
#include "framework/data/sqlite/row_cursor.h"

#include <fmt/core.h>

#include "framework/core/log.h"
#include "framework/data/reflected_value.h"
#include "framework/data/sqlite/sqlite_connection.h"

namespace Quillet {
namespace {

// Lets an enumeration column be read as a 32-bit integer and the reverse, since both are stored
// alike.
engine::TypeKind StoredKind(const engine::TypeInfo& type) {
    const engine::TypeKind kind = HeldType(type).Kind();
    return kind == engine::TypeKind::Enum ? engine::TypeKind::Int32 : kind;
}

}  // namespace

RowCursor::RowCursor(SQLiteConnection& connection, SQLite3::Statement statement,
                     std::shared_ptr<const TableMapping> mapping, std::string commandText)
    : m_connection(connection),
      m_statement(std::move(statement)),
      m_mapping(std::move(mapping)),
      m_commandText(std::move(commandText)) {}

bool RowCursor::Next() {
    if (!m_statement) return false;
    sqlite3* db = m_connection->Handle();
    const SQLite3::Result result = SQLite3::Step(m_statement.get());
    if (result == SQLite3::Result::Row) return true;
    // Empties the member before a possible throw, so a failed step ends the cursor just as the
    // last row does. The statement itself lives until this scope ends, after the error message has
    // been copied.
    const SQLite3::Statement finished = std::move(m_statement);
    if (result != SQLite3::Result::Done) throw SQLiteException(result, SQLite3::GetErrmsg(db));
    return false;
}

void RowCursor::ReadRow(const engine::TypeInfo& type, void* row) {
    // Types are compared by address, and before `row` is changed.
    if (&HeldType(type) != &m_mapping->MappedType()) {
        throw engine::InvalidCastError(
            fmt::format("A row of {} is no {}", m_mapping->TableName(), HeldType(type).Name()));
    }
    if (!m_matches) MatchColumns();
    // An optional gets a new record for each row. A plain record is reused, so a field whose
    // column is null keeps what it held before.
    void* record = EmplaceHeld(type, row);
    SQLiteConnection& connection = *m_connection;
    for (const auto& [reader, column] : *m_matches) Read(reader, connection, column->Address(record));
}

// Chooses the conversion anew on each call, whereas `ReadRow` keeps its readers.
bool RowCursor::ReadCol(int index, const engine::TypeInfo& type, void* value) {
    return Read({index, type}, *m_connection, value);
}

inline bool RowCursor::Read(const ColumnReader& reader, SQLiteConnection& connection, void* value) const {
    // Stands outside the `try`, so that reading after the last row throws to the caller instead of
    // being logged as a bad column.
    sqlite3_stmt* statement = Statement();
    try {
        return reader.Read(connection, statement, value);
    } catch (const engine::Exception& failure) {
        LogFailure(reader.Index(), failure);
        return false;
    }
}

// Puts the cell's own text before the reason; a null cell adds nothing.
void RowCursor::LogFailure(int index, const engine::Exception& failure) const {
    Log::ErrorFormat("{0}读取配置表错误:{1}", m_commandText,
                     SQLite3::ColumnString(Statement(), index).value_or("") + failure.what());
}

void RowCursor::CheckFirstColumn(const engine::TypeInfo& type) const {
    const std::string_view name = SQLite3::ColumnName(Statement(), 0);
    const TableMapping::Column* column = m_mapping->FindColumn(name);
    if (!column) throw UnknownColumnError(m_mapping->TableName(), name);
    if (StoredKind(column->ColumnType()) != StoredKind(type)) {
        throw engine::InvalidCastError(fmt::format("The column {} is no {}", name, HeldType(type).Name()));
    }
}

void RowCursor::MatchColumns() {
    const int count = SQLite3::ColumnCount(Statement());
    // Set even if no column matches, so that the search is not repeated for each row.
    m_matches.emplace();
    for (int index = 0; index < count; ++index) {
        const TableMapping::Column* column = m_mapping->FindColumn(SQLite3::ColumnName(Statement(), index));
        // Unknown columns are skipped, but `index` stays the position in the result: if only
        // columns 0 and 2 are known, the readers hold 0 and 2.
        if (column) m_matches->push_back({{index, column->ColumnType()}, column});
    }
}

sqlite3_stmt* RowCursor::Statement() const {
    if (!m_statement) throw engine::InvalidOperationError("The query has no more rows");
    return m_statement.get();
}

}  // namespace Quillet
