#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/data/sqlite/column_values.h"
#include "framework/data/sqlite/table_mapping.h"

namespace Quillet {

class SQLiteConnection;

/// The result rows of a running statement, read one at a time. The statement is released after the last row,
/// or with the cursor. A column that cannot be converted is logged, and its target keeps its value.
class RowCursor {
public:
    RowCursor(SQLiteConnection& connection, SQLite3::Statement statement,
              std::shared_ptr<const TableMapping> mapping, std::string commandText);

    /// Moves to the next row, and answers false when there is none. Throws `SQLiteException` for a failed
    /// step.
    bool Next();
    /// Fills `row` from the columns that its fields are named after. `type` is the mapped type, or an
    /// optional or a script handle of it; any other throws `InvalidCastError`.
    void ReadRow(const engine::TypeInfo& type, void* row);
    /// Reads one column of the current row, and answers false if that gives none.
    bool ReadCol(int index, const engine::TypeInfo& type, void* value);
    /// Throws unless the first result column is a mapped column that reads as `type`.
    void CheckFirstColumn(const engine::TypeInfo& type) const;

private:
    struct Match {
        ColumnReader reader;
        const TableMapping::Column* column;
    };

    bool Read(const ColumnReader& reader, SQLiteConnection& connection, void* value) const;
    void LogFailure(int index, const engine::Exception& failure) const;
    void MatchColumns();
    sqlite3_stmt* Statement() const;

    engine::Ref<SQLiteConnection> m_connection;
    SQLite3::Statement m_statement;
    std::shared_ptr<const TableMapping> m_mapping;
    std::string m_commandText;
    std::optional<std::vector<Match>> m_matches;
};

}  // namespace Quillet
