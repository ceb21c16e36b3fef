/*
 * Compares reading 10000 rows into objects through the ORM with stepping through the same rows in
 * plain SQLite. Both benchmarks open the database with `Soldiers`, which also creates the table
 * when it is missing, and both prepare their query anew in each iteration.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "framework/data/sqlite/sqlite_connection.h"

namespace {

using Quillet::SQLiteConnection;
using Quillet::SQLiteOpenFlags;

constexpr int kRows = 10'000;

struct Soldier {
    static void Describe(engine::TypeBuilder<Soldier>& type) {
        // The names match the table's columns. `QueryRaw` reads by position instead, so its
        // indices 0 to 5 depend on the column order of the SELECT in `Soldiers`.
        type.Field("id", &Soldier::id).Field("name", &Soldier::name).Field("hp", &Soldier::hp);
        type.Field("speed", &Soldier::speed).Field("price", &Soldier::price).Field("model", &Soldier::model);
    }

    int id = 0;
    std::string name;
    int hp = 0;
    float speed = 0;
    int64_t price = 0;
    std::string model;
};

/// Opened as the game opens its database.
SQLiteConnection Soldiers() {
    // The recursion counts from 1 up to the bound `kRows`. Row 1234, for example, gets hp 234,
    // price 1234000 and model "models/soldier_34". If the table exists the statement changes
    // nothing, so a new `kRows` needs a new file. This writable connection is a temporary and is
    // gone before the next one opens.
    SQLiteConnection("soldiers.db")
        .ORM<Soldier>()
        .Execute(
            "CREATE TABLE IF NOT EXISTS Soldier AS WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 "
            "FROM n WHERE id < ?) "
            "SELECT id, 'soldier ' || id AS name, id % 500 AS hp, id / 7.0 AS speed, id * 1000 AS price, "
            "'models/soldier_' || (id % 40) AS model FROM n")
        .Bind(kRows)
        .ExecuteNonQuery();
    // `NoMutex` leaves out SQLite's own locking of the connection, so two threads must not use it
    // at the same time.
    return {"soldiers.db", {}, SQLiteOpenFlags::ReadOnly | SQLiteOpenFlags::NoMutex};
}

void QueryRows(benchmark::State& state) {
    SQLiteConnection db = Soldiers();
    for (auto _ : state) benchmark::DoNotOptimize(db.ORM<Soldier>().SelectAll().ExecuteList<Soldier>());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueryRows)->Unit(benchmark::kMillisecond);

/// The floor for `QueryRows`: the same columns, read and dropped.
void QueryRaw(benchmark::State& state) {
    const SQLiteConnection db = Soldiers();
    for (auto _ : state) {
        const auto statement = Quillet::SQLite3::Prepare2(db.Handle(), "SELECT * FROM Soldier");
        // Any result but a row ends the loop, be it the end of the data or an error. `statement`
        // keeps ownership and must outlive `row`.
        for (sqlite3_stmt* row = statement.get(); sqlite3_step(row) == SQLITE_ROW;) {
            benchmark::DoNotOptimize(sqlite3_column_int(row, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(row, 1));
            benchmark::DoNotOptimize(sqlite3_column_int(row, 2));
            benchmark::DoNotOptimize(sqlite3_column_double(row, 3));
            benchmark::DoNotOptimize(sqlite3_column_int64(row, 4));
            benchmark::DoNotOptimize(sqlite3_column_text(row, 5));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(QueryRaw)->Unit(benchmark::kMillisecond);

}  // namespace
