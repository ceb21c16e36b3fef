/*
 * Builds a SQLite database from files of tables, and a binary table of translations from files of
 * texts. `BuildSettings` goes through the folder in sorted order and gives each file to one of two
 * builders by its suffix. The overrides come after all the files, so that they win, and the update
 * address is checked after the overrides, so that the check sees the value that ships. The readers
 * keep track of the place in the source, so that an error can name the row, column or key.
 */
#include "pack/settings.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/json_mapper.h"
#include "engine/core/little_endian.h"
#include "engine/net/http_transport.h"
#include "framework/data/data_reader.h"
#include "framework/data/i18n_config.h"
#include "framework/data/sqlite/column_values.h"
#include "framework/data/sqlite/sqlite_connection.h"

namespace pack {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::JsonReader;
using engine::Value;
using Quillet::SQLite3;

constexpr int kVersion = 1;
constexpr std::string_view kTableSuffix = ".table.json";
constexpr std::string_view kTextsSuffix = ".texts.json";
// Every text needs these languages. Others that `I18nConfig` has a column for may be left out.
constexpr std::string_view kShippedLanguages[] = {"en", "zh_ch", "pt"};

enum class ColumnType { integer, real, boolean, text, json };

void Describe(engine::EnumBuilder<ColumnType>& type) {
    type.Member("integer", ColumnType::integer)
        .Member("real", ColumnType::real)
        .Member("boolean", ColumnType::boolean);
    type.Member("text", ColumnType::text).Member("json", ColumnType::json);
}

// The columns are a sorted map, so the table gets them in the order of their names. The rows stay
// plain JSON, because the type of a cell is known only from `columns`.
struct TableSource {
    static void Describe(engine::TypeBuilder<TableSource>& type) {
        type.Field("primaryKey", &TableSource::primaryKey)
            .Field("columns", &TableSource::columns)
            .Field("rows", &TableSource::rows);
    }

    // May be empty, and then the table is created without a primary key.
    std::string primaryKey;
    std::map<std::string, ColumnType> columns;
    std::vector<Json> rows;
};

struct TextsSource {
    static void Describe(engine::TypeBuilder<TextsSource>& type) { type.Field("texts", &TextsSource::texts); }

    // An object of keys, each with an object of translations by language. `I18nBuilder` checks it,
    // since the keys are free.
    Json texts;
};

template <class Source>
Source ReadSource(JsonReader& reader, const fs::path& file) {
    return reader.Read<Source>(reader.ParseVersioned(engine::ReadFile(file), kVersion));
}

// SQLite binds values but not names, so names become part of the statement's text and pass through
// here first. "max_hp" comes back in quotation marks, while "max-hp" and an empty name throw.
std::string Quoted(const std::string& name) {
    // `isalnum` is undefined for negative values, which a plain char can have, hence the unsigned
    // parameter.
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    if (name.empty() || !std::ranges::all_of(name, isPlain)) {
        throw engine::ArgumentError(
            fmt::format("\"{}\" is not a name that a script could give a field", name));
    }
    return '"' + name + '"';
}

// SQLite has no type for booleans, so they are stored as integers; JSON is stored as its text.
std::string_view StorageOf(ColumnType type) {
    if (type == ColumnType::integer || type == ColumnType::boolean) return "INTEGER";
    return type == ColumnType::real ? "REAL" : "TEXT";
}

Value CellOf(ColumnType type, const Json& json) {
    // Null is accepted for every column type and stored as no value.
    if (json.IsNull()) return {};
    switch (type) {
        case ColumnType::integer: return json.AsInteger();
        case ColumnType::real: return json.AsNumber();
        case ColumnType::boolean: return json.AsBool();
        case ColumnType::text: return json.AsText();
        case ColumnType::json: break;
    }
    // The game takes an empty list for a value that it cannot read.
    return json.IsArray() && json.AsArray().empty() ? Value() : json.ToText();
}

class DatabaseBuilder {
public:
    // Creates the table before its rows. `Quoted` and `CellOf` do not know which file they work
    // for, so they run inside `Placing`, while the `Place` objects mark the row and the cell for
    // as long as they are in scope.
    void AddTable(const std::string& name, const fs::path& file) {
        JsonReader reader(file.string());
        const auto table = ReadSource<TableSource>(reader, file);
        reader.Placing([&] { Create(name, table); });
        const JsonReader::Place rows(reader, "rows");
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const JsonReader::Place row(reader, i);
            reader.Placing([&] { Insert(name, table, table.rows[i], reader); });
        }
    }

    // Has to run before `Get`, whose query cannot be prepared without the table. A "Setting" table
    // from the sources is kept, and REPLACE then relies on its primary key to overwrite a row
    // instead of adding another.
    void Set(const std::map<std::string, std::string>& settings) {
        Run("CREATE TABLE IF NOT EXISTS Setting (key TEXT PRIMARY KEY, value TEXT)");
        for (const auto& [key, value] : settings)
            Run("REPLACE INTO Setting (key, value) VALUES (?, ?)", {key, value});
    }

    /// The value of a row of the table "Setting", or empty text.
    std::string Get(const std::string& key) const {
        const SQLite3::Statement statement =
            SQLite3::Prepare2(m_db.Handle(), "SELECT value FROM Setting WHERE key = ?");
        SQLite3::BindText(statement.get(), 1, key);
        if (SQLite3::Step(statement.get()) != SQLite3::Result::Row) return {};
        // Copied, as SQLite's text does not outlive the statement.
        return std::string(SQLite3::ColumnText(statement.get(), 0));
    }

    // The image of the database in memory, the same bytes that a database file would hold.
    engine::Bytes Finish() const { return SQLite3::Serialize(m_db.Handle()); }

private:
    // An integer "id" and a text "name" with "id" as the key give: "id" INTEGER, "name" TEXT,
    // PRIMARY KEY ("id").
    void Create(const std::string& name, const TableSource& table) {
        std::vector<std::string> parts;
        for (const auto& [column, type] : table.columns)
            parts.push_back(fmt::format("{} {}", Quoted(column), StorageOf(type)));
        if (!table.primaryKey.empty())
            parts.push_back(fmt::format("PRIMARY KEY ({})", Quoted(table.primaryKey)));
        Run(fmt::format("CREATE TABLE {} ({})", Quoted(name), fmt::join(parts, ", ")));
    }

    void Insert(const std::string& name, const TableSource& table, const Json& row, JsonReader& reader) {
        // SQLite would let this pass: it numbers a missing INTEGER key by itself, and leaves one
        // of another type NULL.
        if (!table.primaryKey.empty() && !row.Find(table.primaryKey))
            reader.Fail("the row has no " + table.primaryKey);
        std::vector<std::string> columns;
        std::vector<Value> cells;
        // Columns and cells grow together, so that each value is bound to its own column. A column
        // that the row leaves out is not named in the statement and becomes NULL.
        for (const Json::Member& cell : row.AsObject()) {
            const JsonReader::Place place(reader, cell.name);
            if (!table.columns.contains(cell.name)) reader.Fail("there is no such column");
            reader.Placing([&] { cells.push_back(CellOf(table.columns.at(cell.name), cell.value)); });
            columns.push_back(Quoted(cell.name));
        }
        // Joins the single characters of the string, so three cells give "?, ?, ?".
        Run(fmt::format("INSERT INTO {} ({}) VALUES ({})", Quoted(name), fmt::join(columns, ", "),
                        fmt::join(std::string(cells.size(), '?'), ", ")),
            cells);
    }

    // Runs one statement that returns no rows, as any result but Done throws. SQLite counts
    // parameters from 1, so the index goes up before it is used.
    void Run(const std::string& text, const std::vector<Value>& values = {}) {
        const SQLite3::Statement statement = SQLite3::Prepare2(m_db.Handle(), text);
        int index = 0;
        for (const Value& value : values) Quillet::BindParameter(statement.get(), ++index, value, false);
        const SQLite3::Result result = SQLite3::Step(statement.get());
        if (result != SQLite3::Result::Done)
            throw Quillet::SQLiteException(result, SQLite3::GetErrmsg(m_db.Handle()));
    }

    Quillet::SQLiteConnection m_db{":memory:"};
};

// Collects the texts of all files as rows, then writes them out column by column.
class I18nBuilder {
public:
    void AddTexts(const fs::path& file) {
        JsonReader reader(file.string());
        const Json texts = ReadSource<TextsSource>(reader, file).texts;
        if (!texts.IsObject()) reader.Fail("\"texts\" must be an object");
        for (const Json::Member& text : texts.AsObject()) {
            const JsonReader::Place place(reader, text.name);
            // The set spans all files, so a key that two files share is refused as well.
            if (!m_keys.insert(text.name).second) reader.Fail("the key is used twice");
            reader.Placing([&] { m_rows.push_back(RowOf(text)); });
        }
    }

    // Writes the header, the version and the number of rows, then one whole column after another.
    // Rows a and b with columns x and y come out as a.x, b.x, a.y, b.y.
    engine::Bytes Finish() const {
        engine::Bytes bytes;
        AppendText(bytes, DataReader::kHeaderText);
        engine::AppendLittleEndian(bytes, DataReader::CombineFileVersion);
        engine::AppendLittleEndian(bytes, static_cast<int32_t>(m_rows.size()));
        for (const I18nConfig::Column& column : I18nConfig::kColumns) {
            for (const I18nDefine& row : m_rows) AppendText(bytes, row.*column.text);
        }
        return bytes;
    }

private:
    static I18nDefine RowOf(const Json::Member& text) {
        I18nDefine row;
        for (const auto& [language, translation] : text.value.AsObject()) {
            // Finds the column by the language's name; its `text` is a pointer to the member that
            // takes the translation.
            const auto column = std::ranges::find(I18nConfig::kColumns, language, &I18nConfig::Column::name);
            if (column == I18nConfig::kColumns.end())
                throw engine::ArgumentError("there is no language " + language);
            row.*column->text = translation.AsText();
        }
        for (const std::string_view language : kShippedLanguages) {
            // Asks only whether the language is there, so an empty translation passes.
            if (!text.value.Find(language))
                throw engine::ArgumentError(fmt::format("\"{}\" is missing", language));
        }
        // Set after the translations, so that it holds the text's own name whatever the loop has
        // written.
        row.key = text.name;
        return row;
    }

    // The length counts bytes, not letters: "é" in UTF-8 is written as a length of 2 and two
    // bytes.
    static void AppendText(engine::Bytes& bytes, std::string_view text) {
        engine::AppendLittleEndian(bytes, static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<I18nDefine> m_rows;
    std::set<std::string> m_keys;
};

/// An update carries scripts, which nobody on the way may change.
void RequireSecureUpdates(const std::string& url) {
    // An empty address passes, which is also what `Get` answers when there is no such row.
    if (url.empty() || engine::HttpTransport::IsSecure(url)) return;
    throw engine::ContentError(
        "update_url", {}, url + " is not https, and an update would carry scripts that anyone could change");
}

// The order in which a folder is listed is unspecified, and the set makes it the same for every
// build. A missing folder counts as an empty one. Folders below it are not entered.
std::set<fs::path> SortedFiles(const fs::path& folder) {
    if (!fs::exists(folder)) return {};
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

}  // namespace

std::map<std::string, engine::Bytes> BuildSettings(const fs::path& folder,
                                                   const std::map<std::string, std::string>& overrides) {
    DatabaseBuilder database;
    I18nBuilder i18n;
    for (const fs::path& file : SortedFiles(folder)) {
        const std::string name = file.filename();
        if (name.ends_with(kTableSuffix)) {
            // "Item.table.json" becomes the table "Item".
            database.AddTable(name.substr(0, name.size() - kTableSuffix.size()), file);
        } else if (name.ends_with(kTextsSuffix)) {
            i18n.AddTexts(file);
        } else {
            // Refused, not skipped, so that a misspelt suffix cannot drop a table unnoticed.
            throw engine::ContentError(file.string(), {}, "this is neither a table nor a file of texts");
        }
    }
    database.Set(overrides);
    RequireSecureUpdates(database.Get("update_url"));
    return {{"Settings/config.db", database.Finish()}, {"Settings/I18nConfig.bytes", i18n.Finish()}};
}

}  // namespace pack
