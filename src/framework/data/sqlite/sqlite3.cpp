/*
 * Wraps the SQLite C library: codes become `Result`, and opened databases and prepared statements
 * get owners that release them. A query runs from `Open` through `Prepare2`, the bind functions
 * and `Step` to the column functions, which read the current row. Failures come back as codes,
 * except that `Prepare2` and `Serialize` throw. Views point into the library's memory, while
 * strings and `Bytes` are copies.
 */
#include "framework/data/sqlite/sqlite3.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/core/utf8.h"

namespace Quillet {
namespace {

// A null address, as for a null cell, becomes an empty view, since a view must not be built from
// null. The text ends at its first zero unit.
std::u16string_view Utf16Text(const void* text) {
    return text ? static_cast<const char16_t*>(text) : u"";
}

}  // namespace

using Result = SQLite3::Result;

// clang-format off
Result SQLite3::Initialize() { return Result{sqlite3_initialize()}; }
Result SQLite3::Shutdown() { return Result{sqlite3_shutdown()}; }
// The library accepts this only before `Initialize` or after `Shutdown`; in between it answers
// with a misuse code.
Result SQLite3::Config(ConfigOption option) { return Result{sqlite3_config(static_cast<int>(option))}; }
int SQLite3::LibVersionNumber() { return sqlite3_libversion_number(); }

Result SQLite3::Key(sqlite3*, std::string_view key) { return key.empty() ? Result::OK : Result::Error; }
Result SQLite3::Close(sqlite3* db) { return Result{sqlite3_close_v2(db)}; }
int SQLite3::Changes(sqlite3* db) { return sqlite3_changes(db); }
int64_t SQLite3::LastInsertRowid(sqlite3* db) { return sqlite3_last_insert_rowid(db); }
std::u16string_view SQLite3::Errmsg(sqlite3* db) { return Utf16Text(sqlite3_errmsg16(db)); }
// Returns a copy, which outlasts later calls on `db`, unlike the view from `Errmsg`.
std::string SQLite3::GetErrmsg(sqlite3* db) { return sqlite3_errmsg(db); }
int SQLite3::ExtendedErrCode(sqlite3* db) { return sqlite3_extended_errcode(db); }

// Statements come from the v2 prepare call, so a failed step gives its specific code at once and
// not only after a reset.
Result SQLite3::Step(sqlite3_stmt* stmt) { return Result{sqlite3_step(stmt)}; }
// Repeats the error of the last step if that failed, so a bad code here does not mean that the
// reset failed. Bound values stay.
Result SQLite3::Reset(sqlite3_stmt* stmt) { return Result{sqlite3_reset(stmt)}; }
Result SQLite3::Finalize(sqlite3_stmt* stmt) { return Result{sqlite3_finalize(stmt)}; }

int SQLite3::ColumnCount(sqlite3_stmt* stmt) { return sqlite3_column_count(stmt); }
// Keeps the low 32 bits of a larger integer: 4294967297 reads as 1.
int32_t SQLite3::ColumnInt(sqlite3_stmt* stmt, int index) { return sqlite3_column_int(stmt, index); }
int64_t SQLite3::ColumnInt64(sqlite3_stmt* stmt, int index) { return sqlite3_column_int64(stmt, index); }
double SQLite3::ColumnDouble(sqlite3_stmt* stmt, int index) { return sqlite3_column_double(stmt, index); }
// The length belongs to the form that the cell has now, so fetch the text or blob first and then
// ask for this.
int SQLite3::ColumnBytes(sqlite3_stmt* stmt, int index) { return sqlite3_column_bytes(stmt, index); }
// clang-format on

std::string SQLite3::ResultName(Result result) {
    // There is no default case: a code without a member, such as 21 for misuse, leaves the switch
    // and gets the library's own description.
    switch (result) {
        case Result::OK: return "OK";
        case Result::Error: return "Error";
        case Result::Busy: return "Busy";
        case Result::Locked: return "Locked";
        case Result::ReadOnly: return "ReadOnly";
        case Result::IOError: return "IOError";
        case Result::Corrupt: return "Corrupt";
        case Result::Full: return "Full";
        case Result::CannotOpen: return "CannotOpen";
        case Result::Constraint: return "Constraint";
        case Result::Mismatch: return "Mismatch";
        case Result::Range: return "Range";
        case Result::NonDBFile: return "NonDBFile";
        case Result::Row: return "Row";
        case Result::Done: return "Done";
    }
    return sqlite3_errstr(static_cast<int>(result));
}

Result SQLite3::Open(const std::string& path, Database& db, SQLiteOpenFlags flags) {
    sqlite3* handle = nullptr;
    const Result result{sqlite3_open_v2(path.c_str(), &handle, static_cast<int>(flags), nullptr)};
    // Even a failed open usually yields a handle, which must be closed and holds the error
    // message, so it is handed over before the result is looked at. A database that `db` held
    // before is closed here.
    db.reset(handle);
    return result;
}

// Takes no flags: the library opens for reading and writing and creates a file that does not
// exist.
Result SQLite3::Open16(const std::u16string& path, Database& db) {
    sqlite3* handle = nullptr;
    const Result result{sqlite3_open16(path.c_str(), &handle)};
    db.reset(handle);
    return result;
}

Result SQLite3::EnableLoadExtension(sqlite3* db, int onoff) {
    return Result{sqlite3_enable_load_extension(db, onoff)};
}

// Zero or less turns waiting off, so a locked database is reported at once.
Result SQLite3::BusyTimeout(sqlite3* db, int milliseconds) {
    return Result{sqlite3_busy_timeout(db, milliseconds)};
}

engine::Bytes SQLite3::Serialize(sqlite3* db) {
    sqlite3_int64 size = 0;
    // The library allocates this buffer, so it must go back through `sqlite3_free`, also when the
    // copy below throws.
    const std::unique_ptr<uint8_t, decltype(&sqlite3_free)> bytes(sqlite3_serialize(db, "main", &size, 0),
                                                                  sqlite3_free);
    if (!bytes) throw SQLiteException(Result::Error, GetErrmsg(db));
    return {bytes.get(), bytes.get() + size};
}

SQLite3::Statement SQLite3::Prepare2(sqlite3* db, std::string_view query) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed, so `query` need not end in a zero. Only its first statement is
    // compiled; the null at the end drops the position of any text after it.
    const Result result{sqlite3_prepare_v2(db, query.data(), static_cast<int>(query.size()), &stmt, nullptr)};
    if (result != Result::OK) throw SQLiteException(result, fmt::format("{0} {1}", GetErrmsg(db), query));
    // An empty text or a mere comment compiles without an error but yields no statement.
    if (!stmt) throw SQLiteException(Result::Error, fmt::format("The statement is empty {0}", query));
    return Statement(stmt);
}

// Answers 0 for a name that the statement lacks. The name includes its prefix, as in ":id".
int SQLite3::BindParameterIndex(sqlite3_stmt* stmt, const std::string& name) {
    return sqlite3_bind_parameter_index(stmt, name.c_str());
}

Result SQLite3::BindNull(sqlite3_stmt* stmt, int index) {
    return Result{sqlite3_bind_null(stmt, index)};
}

Result SQLite3::BindInt(sqlite3_stmt* stmt, int index, int32_t value) {
    return Result{sqlite3_bind_int(stmt, index, value)};
}

Result SQLite3::BindInt64(sqlite3_stmt* stmt, int index, int64_t value) {
    return Result{sqlite3_bind_int64(stmt, index, value)};
}

Result SQLite3::BindDouble(sqlite3_stmt* stmt, int index, double value) {
    return Result{sqlite3_bind_double(stmt, index, value)};
}

Result SQLite3::BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // `SQLITE_TRANSIENT` makes the library copy the text before it returns, so callers may pass a
    // temporary, as `Bind` does for GUIDs and dates. The explicit size keeps zero bytes inside the
    // text.
    return Result{sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8)};
}

Result SQLite3::BindBlob(sqlite3_stmt* stmt, int index, engine::ByteView bytes) {
    // Without an address the library would bind a null.
    if (bytes.empty()) return Result{sqlite3_bind_zeroblob(stmt, index, 0)};
    return Result{sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT)};
}

std::string_view SQLite3::ColumnName(sqlite3_stmt* stmt, int index) {
    const char* name = sqlite3_column_name(stmt, index);
    // The library can answer null, for example when memory runs out, and a view must not be built
    // from that.
    return name ? name : "";
}

std::u16string_view SQLite3::ColumnName16(sqlite3_stmt* stmt, int index) {
    return Utf16Text(sqlite3_column_name16(stmt, index));
}

// Ask this before fetching the value in another form, because a conversion may change the answer.
SQLite3::ColType SQLite3::ColumnType(sqlite3_stmt* stmt, int index) {
    return ColType{sqlite3_column_type(stmt, index)};
}

std::string_view SQLite3::ColumnText(sqlite3_stmt* stmt, int index) {
    // Fetched in a statement of its own, before the size, because the fetch may convert the cell
    // and so change its length.
    const uint8_t* text = sqlite3_column_text(stmt, index);
    return engine::AsText({text, static_cast<size_t>(ColumnBytes(stmt, index))});
}

// Stops at the first zero unit, whereas `ColumnText` takes its length from the library.
std::u16string_view SQLite3::ColumnText16(sqlite3_stmt* stmt, int index) {
    return Utf16Text(sqlite3_column_text16(stmt, index));
}

engine::ByteView SQLite3::ColumnBlob(sqlite3_stmt* stmt, int index) {
    // The library gives no address for an empty blob, so it looks the same here as a null; only
    // `ColumnType` tells them apart.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, index));
    return {bytes, static_cast<size_t>(ColumnBytes(stmt, index))};
}

std::optional<std::string> SQLite3::ColumnString(sqlite3_stmt* stmt, int index) {
    const std::string_view text = ColumnText(stmt, index);
    // Tests the address and not the length: an empty text has an address and gives "", while a
    // null cell has none.
    if (!text.data()) return std::nullopt;
    return engine::utf8::Repair(text);
}

// Copies the blob, so the result stays valid after the next step. A null cell gives an empty
// array.
engine::Bytes SQLite3::ColumnByteArray(sqlite3_stmt* stmt, int index) {
    const engine::ByteView bytes = ColumnBlob(stmt, index);
    return {bytes.begin(), bytes.end()};
}

}  // namespace Quillet
