#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Quillet {

enum class SQLiteOpenFlags {
    ReadOnly = 1,
    ReadWrite = 2,
    Create = 4,
    NoMutex = 0x8000,
    FullMutex = 0x10000,
    SharedCache = 0x20000,
    PrivateCache = 0x40000,
    ProtectionComplete = 0x100000,
    ProtectionCompleteUnlessOpen = 0x200000,
    ProtectionCompleteUntilFirstUserAuthentication = 0x300000,
    ProtectionNone = 0x400000,
};

constexpr SQLiteOpenFlags operator|(SQLiteOpenFlags a, SQLiteOpenFlags b) {
    return static_cast<SQLiteOpenFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// The functions of the SQLite library, with its handles owned and its texts as strings.
class SQLite3 {
public:
    /// The library's result codes; the rare ones have no name here.
    enum class Result {
        OK = 0,
        Error = 1,
        Busy = 5,
        Locked = 6,
        ReadOnly = 8,
        IOError = 10,
        Corrupt = 11,
        Full = 13,
        CannotOpen = 14,
        Constraint = 19,
        Mismatch = 20,
        Range = 25,
        NonDBFile = 26,
        Row = 100,
        Done = 101
    };
    enum class ColType { Integer = 1, Float, Text, Blob, Null };
    enum class ConfigOption { SingleThread = 1, MultiThread, Serialized };

    static constexpr int kConstraintNotNull = 0x513;

    struct Release {
        void operator()(sqlite3* db) const { Close(db); }
        void operator()(sqlite3_stmt* stmt) const { Finalize(stmt); }
    };
    using Database = std::unique_ptr<sqlite3, Release>;
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    static Result Initialize();
    static Result Shutdown();
    static Result Config(ConfigOption option);
    static int LibVersionNumber();
    /// The member's name in `Result`, else the library's words for the code.
    static std::string ResultName(Result result);

    static Result Open(const std::string& path, Database& db,
                       SQLiteOpenFlags flags = SQLiteOpenFlags::ReadWrite | SQLiteOpenFlags::Create);
    static Result Open16(const std::u16string& path, Database& db);
    /// The library has no cipher, so every key but the empty one is an error.
    static Result Key(sqlite3* db, std::string_view key);
    /// Statements that are still unfinished keep the file open until they are finalised.
    static Result Close(sqlite3* db);
    static Result EnableLoadExtension(sqlite3* db, int onoff);
    static Result BusyTimeout(sqlite3* db, int milliseconds);
    static int Changes(sqlite3* db);
    static int64_t LastInsertRowid(sqlite3* db);
    /// Holds until the next call on `db`.
    static std::u16string_view Errmsg(sqlite3* db);
    static std::string GetErrmsg(sqlite3* db);
    static int ExtendedErrCode(sqlite3* db);
    /// The bytes that the database's file has, or would have.
    static engine::Bytes Serialize(sqlite3* db);

    /// Throws `SQLiteException` with the library's message and the statement.
    static Statement Prepare2(sqlite3* db, std::string_view query);
    static Result Step(sqlite3_stmt* stmt);
    static Result Reset(sqlite3_stmt* stmt);
    static Result Finalize(sqlite3_stmt* stmt);

    // Parameters count from 1. Texts and blobs are copied.
    static int BindParameterIndex(sqlite3_stmt* stmt, const std::string& name);
    static Result BindNull(sqlite3_stmt* stmt, int index);
    static Result BindInt(sqlite3_stmt* stmt, int index, int32_t value);
    static Result BindInt64(sqlite3_stmt* stmt, int index, int64_t value);
    static Result BindDouble(sqlite3_stmt* stmt, int index, double value);
    static Result BindText(sqlite3_stmt* stmt, int index, const std::string& text);
    static Result BindBlob(sqlite3_stmt* stmt, int index, engine::ByteView bytes);

    // Columns count from 0. A view holds until the next step.
    static int ColumnCount(sqlite3_stmt* stmt);
    static std::string_view ColumnName(sqlite3_stmt* stmt, int index);
    static std::u16string_view ColumnName16(sqlite3_stmt* stmt, int index);
    static ColType ColumnType(sqlite3_stmt* stmt, int index);
    static int32_t ColumnInt(sqlite3_stmt* stmt, int index);
    static int64_t ColumnInt64(sqlite3_stmt* stmt, int index);
    static double ColumnDouble(sqlite3_stmt* stmt, int index);
    static int ColumnBytes(sqlite3_stmt* stmt, int index);
    static std::string_view ColumnText(sqlite3_stmt* stmt, int index);
    static std::u16string_view ColumnText16(sqlite3_stmt* stmt, int index);
    static engine::ByteView ColumnBlob(sqlite3_stmt* stmt, int index);
    /// None for a null. Bytes that are not UTF-8 become U+FFFD.
    static std::optional<std::string> ColumnString(sqlite3_stmt* stmt, int index);
    static engine::Bytes ColumnByteArray(sqlite3_stmt* stmt, int index);
};

class SQLiteException : public engine::Exception {
public:
    SQLiteException(SQLite3::Result result, const std::string& message)
        : Exception(message), m_result(result) {}

    SQLite3::Result Result() const { return m_result; }

private:
    SQLite3::Result m_result;
};

class NotNullConstraintViolationException : public SQLiteException {
public:
    using SQLiteException::SQLiteException;
};

}  // namespace Quillet
