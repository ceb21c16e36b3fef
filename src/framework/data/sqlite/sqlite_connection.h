#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "framework/data/sqlite/sqlite3.h"
#include "framework/data/sqlite/sqlite_orm.h"

namespace Quillet {

/// An open database file, and the mappings of the row types that were queried on it. Builders and cursors
/// that outlive it, or its `Close`, throw when they are used. Main thread only.
class SQLiteConnection : public engine::Object {
public:
    /// Throws `ArgumentError` for an empty path, and `SQLiteException` when the file cannot be opened or a
    /// password is given, which the library cannot apply.
    SQLiteConnection(std::string databasePath, std::string_view password, SQLiteOpenFlags openFlags,
                     bool storeDateTimeAsTicks = false);
    /// Opens for reading and writing, and creates a missing file.
    explicit SQLiteConnection(std::string databasePath, std::string_view password = {},
                              bool storeDateTimeAsTicks = false);

    /// A builder for one query over the table of a row type.
    SQLiteORM ORM(const engine::TypeInfo& type);
    template <class T>
    SQLiteORM ORM() {
        return ORM(engine::TypeOf<T>());
    }

    std::shared_ptr<const TableMapping> GetMapping(const engine::TypeInfo& type);
    /// For a type that may end before the connection does. Builders keep their mapping.
    void ForgetMapping(const engine::TypeInfo& type) { m_mappings.erase(&type); }
    void Close();
    void Dispose() { Close(); }

    /// Throws `InvalidOperationError` once closed.
    sqlite3* Handle() const;
    const std::string& DatabasePath() const { return m_databasePath; }
    bool StoreDateTimeAsTicks() const { return m_storeDateTimeAsTicks; }
    std::chrono::milliseconds BusyTimeout() const { return m_busyTimeout; }
    void SetBusyTimeout(std::chrono::milliseconds timeout);
    void EnableLoadExtension(int onoff);

    /// Whether the last `ExecuteCol` produced a value.
    bool LastExeColNoNull() const { return m_lastExeNoNull; }
    void SetLastExeColNoNull(bool noNull) { m_lastExeNoNull = noNull; }
    /// Counts text put into the clearable pool of `UniqueString`, and empties that after each MiB.
    void addReadStringSize(size_t size);

private:
    SQLite3::Database m_handle;
    std::string m_databasePath;
    bool m_storeDateTimeAsTicks;
    std::chrono::milliseconds m_busyTimeout{};
    size_t m_readStringSize = 0;
    bool m_lastExeNoNull = false;
    std::unordered_map<const engine::TypeInfo*, std::shared_ptr<const TableMapping>> m_mappings;
};

}  // namespace Quillet
