/*
 * Checks how the settings database and the JSON tables are found, opened and read, from loose
 * files and from a package. The fixture makes source.db with a single Wave of size 12, packs it
 * together with waves.json, and only then starts PathHelper and DataJson. DataSqlite keeps one
 * shared connection, which has to be closed before another database can be opened. Packaged files
 * are read through copies under the data path, and the tests inspect or change those copies by way
 * of CopyOf.
 */
#include <filesystem>

#include "engine/content/zip_writer.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/path_helper.h"
#include "support/files.h"
#include "support/world_test.h"

namespace {

using Quillet::SQLiteException;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Wave {
    static void Describe(engine::TypeBuilder<Wave>& type) { type.Field("size", &Wave::size); }

    int size = 0;
};

class Settings : public support::WorldTest {
protected:
    Settings() {
        // The connection is a temporary that is gone at the end of this statement, before the file
        // is read into the package.
        Quillet::SQLiteConnection("source.db")
            .ORM<Wave>()
            .Execute("CREATE TABLE Wave AS SELECT 12 AS size")
            .ExecuteNonQuery();
        // An absolute path names the same file whichever folder is current when it is used.
        setenv("STOCKADE_PACKAGE", std::filesystem::absolute("game.pak").c_str(), 1);
        engine::ZipWriter package;
        package.AddFile("assets/Settings/config.db", engine::ReadFile("source.db"));
        package.AddFile("assets/Settings/waves.json",
                        engine::ToBytes(R"({"b": {"size": 2, "other": 0}, "a": {"size": 1}})"));
        engine::WriteFile(engine::Application::PackagePath(), package.Finish());
        PathHelper::Init(EnumI18nType::kDefault);
        DataJson::Init();
    }

    // A failing query throws SQLiteException here, which the test of corrupt files relies on; an
    // empty table would make value() throw instead.
    static int FirstSize() {
        return DataSqlite::DB()->ORM<Wave>().SelectAll().ExecuteRow<Wave>().value().size;
    }
    static std::string CopyOf(const std::string& file) { return PathHelper::DataPath() + "Settings/" + file; }
};

TEST_F(Settings, TheDatabaseOpensOnceAndReadOnly) {
    DataSqlite::Init("source.db");
    // There is no other.db, and opening a missing file throws, so this call must return without
    // trying its path.
    DataSqlite::Init("other.db");
    EXPECT_EQ(FirstSize(), 12);
    EXPECT_THROW(DataSqlite::DB()->ORM<Wave>().Execute("DELETE FROM Wave").ExecuteNonQuery(),
                 SQLiteException);

    // A chain belongs to the connection it was made from. After Close it must fail, even when the
    // same file has been opened again.
    Quillet::SQLiteORM stale = DataSqlite::DB()->ORM<Wave>().SelectAll();
    DataSqlite::Close();
    EXPECT_FALSE(DataSqlite::DB());
    DataSqlite::Init("source.db");
    EXPECT_EQ(FirstSize(), 12);
    EXPECT_THROW(stale.ExecuteCount(), engine::NullReferenceError);
}

TEST_F(Settings, APackagedDatabaseIsOpenedAsACopy) {
    // This file must survive, so the copy can't be written by way of this name.
    engine::WriteFile(CopyOf("config.db.draft"), engine::AsBytes("a file of its own"));
    std::vector<std::pair<engine::Bytes, bool>> syncs;
    support::RecordSyncs([&](const std::string& path, bool folder) {
        // Notes what the file held at the moment of the sync, and whether the final name existed
        // by then.
        if (!folder) syncs.emplace_back(engine::ReadFile(path), std::filesystem::exists(CopyOf("config.db")));
    });
    DataSqlite::InitFromSearchRoots();
    EXPECT_EQ(DataSqlite::DB()->DatabasePath(), CopyOf("config.db"));
    // It is on the disk before it has its name.
    EXPECT_THAT(syncs, ElementsAre(std::pair(engine::ReadFile("source.db"), false)));
    EXPECT_EQ(FirstSize(), 12);
    EXPECT_EQ(engine::AsText(engine::ReadFile(CopyOf("config.db.draft"))), "a file of its own");
    // With the remembered paths gone the search runs anew, and must find the copy ahead of the
    // packaged file.
    PathHelper::PurgeCachedEntries();
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/config.db").FullPath, CopyOf("config.db"));
}

TEST_F(Settings, OpeningAgainKeepsACopyThatAnUpdateHasReplaced) {
    DataSqlite::InitFromSearchRoots();
    DataSqlite::Close();
    // Plays the part of the update. Copying from the package again would bring back 12 instead of
    // 13.
    Quillet::SQLiteConnection(CopyOf("config.db"))
        .ORM<Wave>()
        .Execute("UPDATE Wave SET size = 13")
        .ExecuteNonQuery();
    DataSqlite::InitFromSearchRoots();
    EXPECT_EQ(FirstSize(), 13);
}

TEST_F(Settings, AFailedOpenLeavesItClosedAndNothingToShadowThePackage) {
    EXPECT_THAT([] { DataSqlite::Init(""); },
                ThrowsMessage<engine::ArgumentError>(HasSubstr("Must be specified")));
    EXPECT_THAT(
        [] { DataSqlite::Init("none.db"); },
        ThrowsMessage<SQLiteException>(HasSubstr("Could not open database file: none.db (CannotOpen)")));
    // The database was made without a password, so opening it with one has to fail.
    EXPECT_THROW(DataSqlite::Init("source.db", "secret"), SQLiteException);
    EXPECT_THROW(DataSqlite::Init(PathHelper::AppContentPath() + "Settings/none.db"), engine::IoError);
    EXPECT_FALSE(DataSqlite::DB());
    EXPECT_FALSE(std::filesystem::exists(CopyOf("config.db")));
}

TEST_F(Settings, ACorruptDatabaseFailsItsQueries) {
    // The first 100 bytes are SQLite's file header, and 4096 is its usual page size, which leaves
    // the schema readable but not the row. In each case Init succeeds and the first query throws.
    for (const size_t intact : {0, 100, 4096}) {
        engine::Bytes bytes = engine::ReadFile("source.db");
        std::fill(bytes.begin() + intact, bytes.end(), 0xa5);
        engine::WriteFile("corrupt.db", bytes);
        DataSqlite::Init("corrupt.db");
        EXPECT_THROW(FirstSize(), SQLiteException);
        DataSqlite::Close();
    }
}

TEST_F(Settings, JsonTablesKeepFileOrderAndAreReadAnew) {
    // The order is that of the file, b before a, and the member that Wave lacks is passed over.
    EXPECT_THAT(DataJson::DS()->GetData<Wave>("waves"),
                ElementsAre(Field(&Wave::size, 2), Field(&Wave::size, 1)));
    EXPECT_TRUE(std::filesystem::exists(CopyOf("waves.json")));
    PathHelper::PurgeCachedEntries();
    // An array in place of an object, a text in place of a number, and nesting deep enough to
    // exhaust the stack of a parser that recurses without a limit.
    for (const std::string& text :
         {std::string("[]"), std::string(R"({"a": {"size": "x"}})"), std::string(100'000, '[')}) {
        engine::WriteFile(CopyOf("waves.json"), engine::AsBytes(text));
        EXPECT_THROW(DataJson::DS()->GetData<Wave>("waves"), engine::ContentError);
    }
    EXPECT_THROW(DataJson::DS()->GetData<Wave>("none"), engine::FileNotFoundError);

    // Like any map, a table holds a key once, with the value given last.
    engine::WriteFile(CopyOf("waves.json"),
                      engine::AsBytes(R"({"b": {"size": 2}, "a": {"size": 1}, "b": {"size": 3}})"));
    // The repeated key b keeps its first place although its value comes from the end.
    EXPECT_THAT(DataJson::DS()->GetData<Wave>("waves"),
                ElementsAre(Field(&Wave::size, 3), Field(&Wave::size, 1)));

    // No file has this name, as shown above, so the rows can come only from the entry put in by
    // hand.
    DataJson::DS()->sources["none"] = engine::Value::Of(std::vector<Wave>(3));
    EXPECT_EQ(DataJson::DS()->GetData<Wave>("none").size(), 3u);
    EXPECT_THROW(DataJson::DS()->GetData<int>("none"), engine::InvalidCastError);
}

}  // namespace
