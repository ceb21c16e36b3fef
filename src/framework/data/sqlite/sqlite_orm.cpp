#include "framework/data/sqlite/sqlite_orm.h"

#include <charconv>

#include "framework/data/reflected_value.h"
#include "framework/data/sqlite/column_values.h"
#include "framework/data/sqlite/sqlite_connection.h"

namespace Quillet {
namespace {

constexpr size_t kUsualLength = 128;
constexpr int kNoLimit = -1;

std::string_view OperatorText(SQLExp exp) {
    constexpr std::string_view kTexts[] = {" > ",  " >= ",  " < ",       " <= ",   " = ",
                                           " != ", " IN (", " NOT IN (", " LIKE ", " BETWEEN "};
    const auto index = static_cast<size_t>(exp);
    if (index >= std::size(kTexts)) throw engine::ArgumentError("There is no such comparison");
    return kTexts[index];
}

/// What stands in the brackets of the attribute that begins with `opening`, without quotes.
std::string AttributeArgument(const engine::FieldInfo& member, std::string_view opening) {
    for (const std::string& attribute : member.attributes) {
        if (!attribute.starts_with(opening)) continue;
        std::string argument = attribute.substr(opening.size());
        std::erase_if(argument, [](char letter) { return letter == '"' || letter == ')' || letter == ' '; });
        return argument;
    }
    return {};
}

}  // namespace

SQLiteORM::SQLiteORM(SQLiteConnection& connection, const engine::TypeInfo& type)
    : m_conn(connection), m_mapType(connection.GetMapping(type)), m_lead(CMD_WHERE) {
    m_pieces.reserve(kUsualLength);
}

void SQLiteORM::CheckChain() const {
    if (m_broken) throw UnknownColumnError(*m_broken);
}

template <class... Pieces>
SQLiteORM& SQLiteORM::Add(const Pieces&... pieces) {
    CheckChain();
    ((m_pieces += pieces), ...);
    return *this;
}

SQLiteORM& SQLiteORM::AddSlot(Value value) {
    if (!m_commandText) m_bindings.push_back(std::move(value));
    return Add('?');
}

SQLiteORM& SQLiteORM::AddQuoted(std::string_view name) {
    return Add(CMD_CHAR, name, CMD_CHAR);
}

SQLiteORM& SQLiteORM::AddFrom() {
    return Add(CMD_FROM, m_mapType->TableName());
}

bool SQLiteORM::BeginCondition(std::string_view lead, std::string_view col) {
    CheckChain();
    if (!m_mapType->FindColumn(col)) {
        m_broken.emplace(m_mapType->TableName(), col);
        return false;
    }
    Add(lead).AddQuoted(col);
    m_lead = CMD_AND;
    return true;
}

const std::string& SQLiteORM::ColumnName(std::string_view col) const {
    const TableMapping::Column* column = m_mapType->FindColumn(col);
    if (!column) throw UnknownColumnError(m_mapType->TableName(), col);
    return column->Name();
}

const std::string& SQLiteORM::PKName() const {
    if (!m_mapType->PK()) throw engine::NullReferenceError(m_mapType->TableName() + " has no primary key");
    return m_mapType->PK()->Name();
}

std::string_view SQLiteORM::Text() const {
    CheckChain();
    const std::string_view text = m_commandText ? *m_commandText : m_pieces;
    return text.substr(0, text.find_last_not_of(CMD_END) + 1);
}

int SQLiteORM::KnownRowCount() const {
    SQLiteORM table(*m_conn, m_mapType->MappedType());
    if (Text() != table.SelectAll().Text()) return 0;
    return table.Execute("SELECT COUNT(*) FROM (" + table.m_pieces + ')').ExecuteCount();
}

SQLiteORM& SQLiteORM::MapType(const engine::TypeInfo& type) {
    CheckChain();
    m_mapType = m_conn->GetMapping(type);
    return *this;
}

SQLiteORM& SQLiteORM::SelectAll() {
    return Add(CMD_SelectAll, CMD_FROM).AddQuoted(m_mapType->TableName());
}

SQLiteORM& SQLiteORM::SelectAllWherePK(Value pk) {
    return SelectAll().WherePK(std::move(pk)).Limit(1);
}

SQLiteORM& SQLiteORM::SelectCol(std::string_view col) {
    return SelectCols({std::string(col)});
}

SQLiteORM& SQLiteORM::SelectCols(const std::vector<std::string>& cols) {
    Add(CMD_Select);
    for (const std::string& col : cols) Add(&col == cols.data() ? "" : CMD_SP).AddQuoted(ColumnName(col));
    return AddFrom();
}

SQLiteORM& SQLiteORM::SelectMax(std::string_view col) {
    return Add(CMD_Select_Max).AddQuoted(ColumnName(col)).Add(CMD_END2).AddFrom();
}

SQLiteORM& SQLiteORM::SelectMin(std::string_view col) {
    return Add(CMD_Select_Min).AddQuoted(ColumnName(col)).Add(CMD_END2).AddFrom();
}

SQLiteORM& SQLiteORM::SelectCount(std::string_view) {
    return Add(CMD_Select_COUNT).AddFrom();
}

SQLiteORM& SQLiteORM::Where(SQLExp exp, std::string_view col, Value value, Value value2) {
    const std::string_view operatorText = OperatorText(exp);
    if (!BeginCondition(m_lead, col)) return *this;
    Add(operatorText).AddSlot(std::move(value));
    if (exp == SQLExp::IN || exp == SQLExp::NotIn) {
        Add(CMD_SP).AddSlot(std::move(value2)).Add(CMD_END2);
    } else if (exp == SQLExp::BeTween) {
        Add(CMD_AND).AddSlot(std::move(value2));
    }
    return *this;
}

SQLiteORM& SQLiteORM::WhereEqual(std::string_view col, Value value) {
    return Where(SQLExp::Equal, col, std::move(value));
}

SQLiteORM& SQLiteORM::WhereNotEqual(std::string_view col, Value value) {
    return Where(SQLExp::NotEqual, col, std::move(value));
}

SQLiteORM& SQLiteORM::WhereGreaterThan(std::string_view col, Value value) {
    return Where(SQLExp::GreaterThan, col, std::move(value));
}

SQLiteORM& SQLiteORM::WhereGreaterThanOrEqual(std::string_view col, Value value) {
    return Where(SQLExp::GreaterThanOrEqual, col, std::move(value));
}

SQLiteORM& SQLiteORM::WhereLessThan(std::string_view col, Value value) {
    return Where(SQLExp::LessThan, col, std::move(value));
}

SQLiteORM& SQLiteORM::WhereLessThanOrEqual(std::string_view col, Value value) {
    return Where(SQLExp::LessThanOrEqual, col, std::move(value));
}

SQLiteORM& SQLiteORM::LIKE(std::string_view col, Value pattern) {
    return Where(SQLExp::Like, col, std::move(pattern));
}

SQLiteORM& SQLiteORM::IN(std::string_view col, Value a, Value b) {
    return Where(SQLExp::IN, col, std::move(a), std::move(b));
}

SQLiteORM& SQLiteORM::NotIn(std::string_view col, Value a, Value b) {
    return Where(SQLExp::NotIn, col, std::move(a), std::move(b));
}

SQLiteORM& SQLiteORM::BeTween(std::string_view col, Value min, Value max) {
    return Where(SQLExp::BeTween, col, std::move(min), std::move(max));
}

SQLiteORM& SQLiteORM::WherePK(Value pk) {
    return WhereEqual(PKName(), std::move(pk));
}

SQLiteORM& SQLiteORM::WhereIn(std::string_view col, const SQLiteORM& subQuery) {
    return BeginCondition(m_lead, col) ? INOhter(subQuery) : *this;
}

SQLiteORM& SQLiteORM::NotEqual(std::string_view col, Value value) {
    return BeginCondition("", col) ? Add(OperatorText(SQLExp::NotEqual)).AddSlot(std::move(value)) : *this;
}

SQLiteORM& SQLiteORM::INOhter(const SQLiteORM& subQuery) {
    if (&subQuery == this) throw engine::ArgumentError("A query cannot be its own subquery");
    if (subQuery.m_broken) m_broken = subQuery.m_broken;
    Add(OperatorText(SQLExp::IN), subQuery.Text(), CMD_END2);
    if (!m_commandText) {
        m_bindings.insert(m_bindings.end(), subQuery.m_bindings.begin(), subQuery.m_bindings.end());
    }
    m_lead = CMD_AND;
    return *this;
}

SQLiteORM& SQLiteORM::AND() {
    m_lead = {};
    return Add(CMD_AND);
}

SQLiteORM& SQLiteORM::OR() {
    m_lead = {};
    return Add(CMD_OR);
}

SQLiteORM& SQLiteORM::StartBox() {
    return Add(std::exchange(m_lead, {}), CMD_Start);
}

SQLiteORM& SQLiteORM::EndBox() {
    return Add(CMD_END2);
}

SQLiteORM& SQLiteORM::OrderByPK(bool isDesc) {
    return OrderByExp(PKName(), isDesc);
}

SQLiteORM& SQLiteORM::OrderByExp(std::string_view col, bool isDesc) {
    return Add(CMD_ORDER, ColumnName(col), isDesc ? CMD_DESC : CMD_ASC);
}

SQLiteORM& SQLiteORM::GroupByExp(std::string_view col, bool isKeyword) {
    const std::string_view quote = isKeyword ? CMD_KEY_WORD : "";
    return Add(CMD_GRUOP, quote, ColumnName(col), quote);
}

SQLiteORM& SQLiteORM::GroupByRandom() {
    Add(CMD_GRUOP_RANDOM);
    m_limit = {m_pieces.size() - 1, 1};
    return *this;
}

SQLiteORM& SQLiteORM::Limit(int len) {
    Add(CMD_LIMIT);
    m_limit = {m_pieces.size(), len};
    return Add(std::to_string(len));
}

SQLiteORM& SQLiteORM::Offset(int row, int num) {
    // The grammar takes an offset only right after a limit. Anything else that stands there stays, so that
    // the database refuses the statement instead of running what is left of it.
    if (!m_limit) Limit(kNoLimit);
    const std::string rows = std::to_string(m_limit->rows);
    if (m_pieces.size() != m_limit->position + rows.size()) return Add(CMD_OFFSET, std::to_string(row));
    if (num >= 1 && (m_limit->rows < 0 || num < m_limit->rows)) m_limit->rows = num;
    m_pieces.resize(m_limit->position);
    return Add(std::to_string(m_limit->rows), CMD_OFFSET, std::to_string(row));
}

SQLiteORM& SQLiteORM::Execute(std::string query) {
    CheckChain();
    m_commandText = std::move(query);
    return *this;
}

SQLiteORM& SQLiteORM::Bind(Value value) {
    CheckChain();
    m_bindings.push_back(std::move(value));
    return *this;
}

std::string SQLiteORM::Build(bool createsql) {
    CheckChain();
    if (!m_commandText) m_commandText = m_pieces + CMD_END;
    return createsql ? std::string(Text()) : "";
}

SQLite3::Statement SQLiteORM::Prepare() {
    Build();
    SQLite3::Statement statement = SQLite3::Prepare2(m_conn->Handle(), *m_commandText);
    BindAll(statement.get());
    return statement;
}

void SQLiteORM::BindAll(sqlite3_stmt* stmt) const {
    int index = 0;
    for (const Value& value : m_bindings) BindParameter(stmt, ++index, value, m_conn->StoreDateTimeAsTicks());
}

RowCursor SQLiteORM::ExecuteTable() {
    SQLite3::Statement statement = Prepare();
    return {*m_conn, std::move(statement), m_mapType, *m_commandText};
}

void SQLiteORM::ExecuteList(const engine::TypeInfo& listType, void* list) {
    RowCursor rows = ExecuteTable();
    const engine::TypeInfo& type = HeldType(listType);
    void* result = EmplaceEmptyList(listType, list);
    while (rows.Next()) rows.ReadRow(type.Element(), type.Append(result));
}

bool SQLiteORM::ExecuteRow(const engine::TypeInfo& type, void* row) {
    RowCursor rows = ExecuteTable();
    if (!rows.Next()) return false;
    rows.ReadRow(type, row);
    return true;
}

bool SQLiteORM::ExecuteCol(const engine::TypeInfo& type, void* value) {
    RowCursor rows = ExecuteTable();
    rows.CheckFirstColumn(type);
    m_conn->SetLastExeColNoNull(rows.Next() && rows.ReadCol(0, type, value));
    return m_conn->LastExeColNoNull();
}

void SQLiteORM::ExecuteColList(const engine::TypeInfo& listType, void* list) {
    RowCursor rows = ExecuteTable();
    const engine::TypeInfo& type = HeldType(listType);
    rows.CheckFirstColumn(type.Element());
    void* result = EmplaceEmptyList(listType, list);
    while (rows.Next()) rows.ReadCol(0, type.Element(), type.Append(result));
}

int SQLiteORM::ExecuteCount() {
    RowCursor rows = ExecuteTable();
    int32_t count = 0;
    if (rows.Next()) rows.ReadCol(0, engine::TypeOf<int32_t>(), &count);
    return count;
}

int SQLiteORM::ExecuteNonQuery() {
    const SQLite3::Statement statement = Prepare();
    sqlite3* db = m_conn->Handle();
    const SQLite3::Result result = SQLite3::Step(statement.get());
    if (result == SQLite3::Result::Done) return SQLite3::Changes(db);
    if (result == SQLite3::Result::Error) throw SQLiteException(result, SQLite3::GetErrmsg(db));
    if (SQLite3::ExtendedErrCode(db) == SQLite3::kConstraintNotNull) {
        throw NotNullConstraintViolationException(result, SQLite3::GetErrmsg(db));
    }
    throw SQLiteException(result, SQLite3::ResultName(result));
}

std::string SQLiteORM::Collation(const engine::FieldInfo& member) {
    return AttributeArgument(member, "Collation(");
}

std::optional<int> SQLiteORM::MaxStringLength(const engine::FieldInfo& member) {
    const std::string text = AttributeArgument(member, "MaxLength(");
    int length = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), length).ec != std::errc()) {
        return std::nullopt;
    }
    return length;
}

}  // namespace Quillet
