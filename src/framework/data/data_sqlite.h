#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/data/sqlite/sqlite_connection.h"

/// Owns the program's one connection to the configuration database, which is read-only. It is closed while
/// the application is paused. Main thread only.
class DataSqlite {
public:
    /// The connection; empty while closed.
    static engine::Ref<Quillet::SQLiteConnection> DB() { return s_db.get(); }

    /// Opens the database unless it is open. One inside the package is first copied into the data folder.
    /// A failure throws, and leaves it closed.
    static void Init(const std::string& path, std::string_view password = {});
    /// `Init` with the database that the search roots hold.
    static void InitFromSearchRoots();
    static void Close();

private:
    static inline std::unique_ptr<Quillet::SQLiteConnection> s_db;
};
