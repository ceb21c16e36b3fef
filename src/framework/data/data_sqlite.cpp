/*
 * Opens the configuration database at a readable path and holds that single connection until
 * Close, logging how long opening and closing take.
 */
#include "framework/data/data_sqlite.h"

#include "framework/core/log.h"
#include "framework/data/settings_file.h"
#include "framework/data/stopwatch.h"

namespace {

constexpr std::string_view kFileName = "config.db";

}  // namespace

void DataSqlite::Init(const std::string& path, std::string_view password) {
    // An open connection stays, even if the path or password differs; Close must come first to
    // change it.
    if (s_db) return;
    const Stopwatch watch;
    Log::QO("dataSqlitePath: " + path);
    const std::string finalPath = SettingsFile::Readable(path, kFileName);
    Log::QO("dataSqliteFinalPath: " + finalPath);
    using Quillet::SQLiteOpenFlags;
    // NoMutex leaves out SQLite's own locking, so two threads must not use the connection at once.
    s_db = std::make_unique<Quillet::SQLiteConnection>(finalPath, password,
                                                       SQLiteOpenFlags::ReadOnly | SQLiteOpenFlags::NoMutex);
    Log::WarnFormat("Sqlite open data PATH: {0} cost :{1} ", finalPath, watch.Seconds());
}

void DataSqlite::InitFromSearchRoots() {
    Init(SettingsFile::Find(kFileName));
}

void DataSqlite::Close() {
    if (!s_db) return;
    const Stopwatch watch;
    // Taken out first, so DB is already empty while the connection closes, and its path can still
    // be logged afterwards.
    const std::unique_ptr<Quillet::SQLiteConnection> closing = std::move(s_db);
    closing->Close();
    Log::WarnFormat("Sqlite close data PATH: {0} cost:{1}", closing->DatabasePath(), watch.Seconds());
}
