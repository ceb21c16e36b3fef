#include "framework/data/sqlite/sqlite_connection.h"

#include <fmt/core.h>

#include "framework/core/log.h"
#include "framework/data/unique_string.h"

namespace Quillet {
namespace {

constexpr std::chrono::milliseconds kDefaultBusyTimeout{100};
constexpr size_t kMaxReadStringSize = 1 << 20;

}  // namespace

SQLiteConnection::SQLiteConnection(std::string databasePath, std::string_view password,
                                   SQLiteOpenFlags openFlags, bool storeDateTimeAsTicks)
    : m_databasePath(std::move(databasePath)), m_storeDateTimeAsTicks(storeDateTimeAsTicks) {
    if (m_databasePath.empty()) throw engine::ArgumentError("Must be specified: databasePath");
    SQLite3::Result result = SQLite3::Open(m_databasePath, m_handle, openFlags);
    if (result == SQLite3::Result::OK) result = SQLite3::Key(Handle(), password);
    if (result != SQLite3::Result::OK) {
        throw SQLiteException(result, fmt::format("Could not open database file: {0} ({1})", m_databasePath,
                                                  SQLite3::ResultName(result)));
    }
    SetBusyTimeout(kDefaultBusyTimeout);
}

SQLiteConnection::SQLiteConnection(std::string databasePath, std::string_view password,
                                   bool storeDateTimeAsTicks)
    : SQLiteConnection(std::move(databasePath), password,
                       SQLiteOpenFlags::ReadWrite | SQLiteOpenFlags::Create, storeDateTimeAsTicks) {}

SQLiteORM SQLiteConnection::ORM(const engine::TypeInfo& type) {
    return {*this, type};
}

std::shared_ptr<const TableMapping> SQLiteConnection::GetMapping(const engine::TypeInfo& type) {
    std::shared_ptr<const TableMapping>& mapping = m_mappings[&type];
    if (!mapping) mapping = std::make_shared<TableMapping>(type);
    return mapping;
}

void SQLiteConnection::Close() {
    const SQLite3::Result result = SQLite3::Close(m_handle.release());
    if (result != SQLite3::Result::OK) throw SQLiteException(result, SQLite3::ResultName(result));
}

sqlite3* SQLiteConnection::Handle() const {
    if (!m_handle) throw engine::InvalidOperationError("The database is closed");
    return m_handle.get();
}

void SQLiteConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
    m_busyTimeout = timeout;
    if (m_handle) SQLite3::BusyTimeout(Handle(), static_cast<int>(timeout.count()));
}

void SQLiteConnection::EnableLoadExtension(int onoff) {
    const SQLite3::Result result = SQLite3::EnableLoadExtension(Handle(), onoff);
    if (result != SQLite3::Result::OK) throw SQLiteException(result, SQLite3::GetErrmsg(Handle()));
}

void SQLiteConnection::addReadStringSize(size_t size) {
    m_readStringSize += size;
    if (m_readStringSize <= kMaxReadStringSize) return;
    Log::InfoFormat("DataBase read string size :{0}", std::exchange(m_readStringSize, 0));
    UniqueString::Clear();
}

}  // namespace Quillet
