#include "bindings/areas.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/sqlite/sqlite_connection.h"
#include "framework/data/sqlite/sqlite_orm.h"

using namespace engine;
using Quillet::SQLExp;
using Quillet::SQLiteConnection;
using Quillet::SQLiteORM;

namespace {

/// The redirection of the generic `ORM<T>()`: a script names its row type with `typeof<T>()`.
SQLiteORM ORM(SQLiteConnection& connection, const TypeInfo& rowType) {
    SQLiteORM query = connection.ORM(rowType);
    // A script type ends with its domain, and the next domain may put another at its address.
    connection.ForgetMapping(rowType);
    return query;
}

void BindConnection(ScriptApi& api) {
    api.Class<SQLiteConnection>("SQLiteConnection").Method("ORM(rowType)", &ORM);
    api.Namespace("DataSqlite").Property("DB", &DataSqlite::DB);
}

void BindPieces(ClassBinder<SQLiteORM> query) {
    query.Method("SelectAll", &SQLiteORM::SelectAll)
        .Method("SelectAllWherePK(key)", &SQLiteORM::SelectAllWherePK)
        .Method("SelectCol(column)", &SQLiteORM::SelectCol)
        .Method("SelectCols(columns)", &SQLiteORM::SelectCols)
        .Method("SelectMax(column)", &SQLiteORM::SelectMax)
        .Method("SelectMin(column)", &SQLiteORM::SelectMin)
        .Method("SelectCount(column = \"\")", &SQLiteORM::SelectCount)
        .Method("Where(comparison, column, value, value2 = null)", &SQLiteORM::Where)
        .Method("WhereEqual(column, value)", &SQLiteORM::WhereEqual)
        .Method("WhereNotEqual(column, value)", &SQLiteORM::WhereNotEqual)
        .Method("WhereGreaterThan(column, value)", &SQLiteORM::WhereGreaterThan)
        .Method("WhereGreaterThanOrEqual(column, value)", &SQLiteORM::WhereGreaterThanOrEqual)
        .Method("WhereLessThan(column, value)", &SQLiteORM::WhereLessThan)
        .Method("WhereLessThanOrEqual(column, value)", &SQLiteORM::WhereLessThanOrEqual)
        .Method("WherePK(key)", &SQLiteORM::WherePK)
        .Method("WhereIn(column, subQuery)", &SQLiteORM::WhereIn)
        .Method("LIKE(column, pattern)", &SQLiteORM::LIKE)
        .Method("IN(column, a, b)", &SQLiteORM::IN)
        .Method("NotIn(column, a, b)", &SQLiteORM::NotIn)
        .Method("BeTween(column, min, max)", &SQLiteORM::BeTween)
        .Method("NotEqual(column, value)", &SQLiteORM::NotEqual)
        .Method("INOhter(subQuery)", &SQLiteORM::INOhter)
        .Method("AND", &SQLiteORM::AND)
        .Method("OR", &SQLiteORM::OR)
        .Method("StartBox", &SQLiteORM::StartBox)
        .Method("EndBox", &SQLiteORM::EndBox)
        .Method("OrderByPK(descending = false)", &SQLiteORM::OrderByPK)
        .Method("OrderByExp(column, descending = false)", &SQLiteORM::OrderByExp)
        .Method("GroupByExp(column, isKeyword = false)", &SQLiteORM::GroupByExp)
        .Method("GroupByRandom", &SQLiteORM::GroupByRandom)
        .Method("Limit(count)", &SQLiteORM::Limit)
        .Method("Offset(skipped, count = 0)", &SQLiteORM::Offset)
        .Method("Execute(statement)", &SQLiteORM::Execute)
        .Method("Bind(value)", &SQLiteORM::Bind);
}

/// Without a row, or with a null column, the variable gets its type's default value.
bool ExecuteCol(SQLiteORM& self, ScriptOut value) {
    const bool found = self.ExecuteCol(value.Type(), value.Address());
    if (!found) value.WriteDefault();
    return found;
}

void BindRuns(ClassBinder<SQLiteORM> query) {
    query
        .Method("ExecuteList(rows)",
                [](SQLiteORM& self, ScriptOut rows) { self.ExecuteList(rows.Type(), rows.Address()); })
        .Method("ExecuteRow(row)",
                [](SQLiteORM& self, ScriptOut row) { return self.ExecuteRow(row.Type(), row.Address()); })
        .Method("ExecuteCol(value)", &ExecuteCol)
        .Method(
            "ExecuteColList(values)",
            [](SQLiteORM& self, ScriptOut values) { self.ExecuteColList(values.Type(), values.Address()); })
        .Method("ExecuteCount", &SQLiteORM::ExecuteCount);
}

}  // namespace

void BindDatabase(ScriptApi& api) {
    using enum SQLExp;
    api.Enum<SQLExp>("SQLExp", {{"GreaterThan", GreaterThan},
                                {"GreaterThanOrEqual", GreaterThanOrEqual},
                                {"LessThan", LessThan},
                                {"LessThanOrEqual", LessThanOrEqual},
                                {"Equal", Equal},
                                {"NotEqual", NotEqual},
                                {"IN", IN},
                                {"NotIn", NotIn},
                                {"Like", Like},
                                {"BeTween", BeTween}});
    BindConnection(api);
    const ClassBinder<SQLiteORM> query = api.Class<SQLiteORM>("SQLiteORM").Copyable();
    BindPieces(query);
    BindRuns(query);
}
