#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/value.h"
#include "framework/data/sqlite/row_cursor.h"

namespace Quillet {

enum class SQLExp {
    GreaterThan,
    GreaterThanOrEqual,
    LessThan,
    LessThanOrEqual,
    Equal,
    NotEqual,
    IN,
    NotIn,
    Like,
    BeTween
};

/// Builds one query by chained calls, and runs it. Values are bound and names come from the mapping, so no
/// argument but that of `Execute` can change what the statement does. The statement is fixed by its first
/// build or by `Execute`; later pieces have no effect.
///
/// A condition on an unknown column is logged and breaks the chain: whatever is called next throws
/// `UnknownColumnError`. Any other piece throws that at once. Failures of the database throw
/// `SQLiteException`.
class SQLiteORM {
public:
    using Value = engine::Value;

    // The words that statements are made of.
    static constexpr const char* CMD_Select = "SELECT ";
    static constexpr const char* CMD_Select_Max = "SELECT Max(";
    static constexpr const char* CMD_Select_Min = "SELECT MIN(";
    static constexpr const char* CMD_Select_COUNT = "SELECT COUNT(*) ";
    static constexpr const char* CMD_SelectAll = "SELECT * ";
    static constexpr const char* CMD_FROM = " FROM ";
    static constexpr const char* CMD_WHERE = " WHERE ";
    static constexpr const char* CMD_GRUOP = " GROUP BY ";
    static constexpr const char* CMD_GRUOP_RANDOM = " GROUP BY RANDOM() LIMIT 1";
    static constexpr const char* CMD_ORDER = " ORDER BY ";
    static constexpr const char* CMD_DESC = " DESC";
    static constexpr const char* CMD_ASC = " ASC";
    static constexpr const char* CMD_LIMIT = " LIMIT ";
    static constexpr const char* CMD_OFFSET = " OFFSET ";
    static constexpr const char* CMD_AND = " AND ";
    static constexpr const char* CMD_OR = " OR ";
    static constexpr const char* CMD_CHAR = "\"";
    static constexpr const char* CMD_KEY_WORD = "`";
    static constexpr const char* CMD_END = ";";
    static constexpr const char* CMD_SP = ",";
    static constexpr const char* CMD_Start = "(";
    static constexpr const char* CMD_END2 = ")";

    SQLiteORM(SQLiteConnection& connection, const engine::TypeInfo& type);

    SQLiteORM& MapType(const engine::TypeInfo& type);

    SQLiteORM& SelectAll();
    SQLiteORM& SelectAllWherePK(Value pk);
    SQLiteORM& SelectCol(std::string_view col);
    SQLiteORM& SelectCols(const std::vector<std::string>& cols);
    SQLiteORM& SelectMax(std::string_view col);
    SQLiteORM& SelectMin(std::string_view col);
    /// Counts rows, whichever column is named.
    SQLiteORM& SelectCount(std::string_view col = {});

    /// The first condition is led by WHERE and later ones by AND, unless they follow `AND`, `OR` or
    /// `StartBox`. Only `IN`, `NotIn` and `BeTween` take the second value.
    SQLiteORM& Where(SQLExp exp, std::string_view col, Value value, Value value2 = {});
    SQLiteORM& WhereEqual(std::string_view col, Value value);
    SQLiteORM& WhereNotEqual(std::string_view col, Value value);
    SQLiteORM& WhereGreaterThan(std::string_view col, Value value);
    SQLiteORM& WhereGreaterThanOrEqual(std::string_view col, Value value);
    SQLiteORM& WhereLessThan(std::string_view col, Value value);
    SQLiteORM& WhereLessThanOrEqual(std::string_view col, Value value);
    SQLiteORM& LIKE(std::string_view col, Value pattern);
    SQLiteORM& IN(std::string_view col, Value a, Value b);
    SQLiteORM& NotIn(std::string_view col, Value a, Value b);
    SQLiteORM& BeTween(std::string_view col, Value min, Value max);
    SQLiteORM& WherePK(Value pk);
    SQLiteORM& WhereIn(std::string_view col, const SQLiteORM& subQuery);
    /// A bare condition, which no word leads.
    SQLiteORM& NotEqual(std::string_view col, Value value);
    /// A bare test of what stands before it for membership in the subquery.
    SQLiteORM& INOhter(const SQLiteORM& subQuery);
    SQLiteORM& AND();
    SQLiteORM& OR();
    /// Opens a group, which is led as a condition in its place would be.
    SQLiteORM& StartBox();
    SQLiteORM& EndBox();

    SQLiteORM& OrderByPK(bool isDesc = false);
    SQLiteORM& OrderByExp(std::string_view col, bool isDesc = false);
    SQLiteORM& GroupByExp(std::string_view col, bool isKeyword = false);
    /// One row at random.
    SQLiteORM& GroupByRandom();
    SQLiteORM& Limit(int len);
    /// Skips `row` rows. A `num` of 1 or more keeps at most that many of the rest. Anywhere but right after
    /// `Limit`, or at the end of a chain without one, it makes a statement that the database refuses.
    SQLiteORM& Offset(int row, int num = 0);

    /// Sets the whole statement, in place of the pieces. Its "?" marks take the bound values.
    SQLiteORM& Execute(std::string query);
    SQLiteORM& Bind(Value value);
    /// Fixes the statement. With `createsql` it answers the text, without the closing semicolon.
    std::string Build(bool createsql = false);
    /// Empty until the statement is fixed.
    std::string CommandText() const { return m_commandText.value_or(""); }
    /// Builds and prepares the statement, and binds its values.
    SQLite3::Statement Prepare();
    static void Finalize(SQLite3::Statement& stmt) { stmt.reset(); }

    // The untyped forms serve script types. A row, a value or a list may also be an optional or a handle of
    // one.
    /// Replaces the elements of `list` with the result rows.
    void ExecuteList(const engine::TypeInfo& listType, void* list);
    /// Answers false, and leaves `row` alone, when there is no result row.
    bool ExecuteRow(const engine::TypeInfo& type, void* row);
    /// The first result column, which must be a mapped one, of the first row. Answers whether it gave a
    /// value.
    bool ExecuteCol(const engine::TypeInfo& type, void* value);
    void ExecuteColList(const engine::TypeInfo& listType, void* list);
    /// The result rows, read as they are asked for.
    RowCursor ExecuteTable();
    /// The first column of the first row as an integer; 0 without one.
    int ExecuteCount();
    /// Answers the number of changed rows.
    int ExecuteNonQuery();

    template <class T>
    std::vector<T> ExecuteList() {
        RowCursor cursor = ExecuteTable();
        std::vector<T> rows;
        rows.reserve(KnownRowCount());
        while (cursor.Next()) cursor.ReadRow(engine::TypeOf<T>(), &rows.emplace_back());
        return rows;
    }

    template <class T>
    std::optional<T> ExecuteRow() {
        std::optional<T> row;
        ExecuteRow(engine::TypeOf<std::optional<T>>(), &row);
        return row;
    }

    template <class T>
    T ExecuteCol() {
        T value{};
        ExecuteCol(engine::TypeOf<T>(), &value);
        return value;
    }

    template <class T>
    std::vector<T> ExecuteColList() {
        std::vector<T> values;
        ExecuteColList(engine::TypeOf<std::vector<T>>(), &values);
        return values;
    }

    // What a field's attributes say, as in "NotNull" or "MaxLength(20)". Only the first changes a mapping.
    static bool IsPK(const engine::FieldInfo& member) { return TableMapping::Column(member).IsPK(); }
    static bool IsAutoInc(const engine::FieldInfo& member) { return member.HasAttribute("AutoIncrement"); }
    static bool IsMarkedNotNull(const engine::FieldInfo& member) { return member.HasAttribute("NotNull"); }
    /// Empty without one.
    static std::string Collation(const engine::FieldInfo& member);
    static std::optional<int> MaxStringLength(const engine::FieldInfo& member);

private:
    /// The last LIMIT clause, which `Offset` may have to write anew.
    struct LimitClause {
        size_t position;  ///< Of its number.
        int rows;
    };

    void CheckChain() const;
    template <class... Pieces>
    SQLiteORM& Add(const Pieces&... pieces);
    SQLiteORM& AddSlot(Value value);
    SQLiteORM& AddQuoted(std::string_view name);
    SQLiteORM& AddFrom();
    void BindAll(sqlite3_stmt* stmt) const;
    /// Adds the leading word and the column of a condition. False when the chain is broken instead.
    bool BeginCondition(std::string_view lead, std::string_view col);
    const std::string& ColumnName(std::string_view col) const;
    const std::string& PKName() const;
    std::string_view Text() const;
    /// The size of the result if that is the whole table, which is counted without reading a row; else 0.
    int KnownRowCount() const;

    engine::Ref<SQLiteConnection> m_conn;
    std::shared_ptr<const TableMapping> m_mapType;
    std::string m_pieces;
    std::vector<Value> m_bindings;
    /// The word that leads the next condition.
    std::string_view m_lead;
    std::optional<LimitClause> m_limit;
    std::optional<std::string> m_commandText;
    std::optional<UnknownColumnError> m_broken;
};

}  // namespace Quillet
