/*
 * Writes small JSON sources for tables and texts into a settings folder, has pack::BuildSettings
 * turn them into the packed files, and reads those back through DataSqlite and through DataReader
 * with I18nConfig. The other tests hand it faulty sources or update addresses and look for the
 * file, the place and the problem in the message of the ContentError. Paths are relative
 * throughout, so sources and results stay in the folder that the fixture gives each test.
 */
#include "engine/core/files.h"
#include "framework/data/data_reader.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/i18n_config.h"
#include "pack/settings.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Raider {
    static void Describe(engine::TypeBuilder<Raider>& type) {
        type.Field("id", &Raider::id, {"PrimaryKey"}).Field("speed", &Raider::speed);
        type.Field("boss", &Raider::boss).Field("drops", &Raider::drops);
    }

    int id = 0;
    // Not zero, so that a row without a speed can be told from one that was read as 0.
    float speed = 1;
    bool boss = false;
    std::vector<int> drops;
};

struct Setting {
    static void Describe(engine::TypeBuilder<Setting>& type) {
        type.Field("key", &Setting::key, {"PrimaryKey"}).Field("value", &Setting::value);
    }

    std::string key, value;
};

// The members come without the outer braces: "texts": {} is written as {"version": 1, "texts":
// {}}. They can't be empty, as the comma before them would then end the object.
void WriteSource(const std::string& name, const std::string& members) {
    engine::WriteFile("settings/" + name, engine::AsBytes(R"({"version": 1, )" + members + "}"));
}

// The rows must be a whole JSON array, since nothing follows them but the brace from WriteSource.
std::string RaiderRows(const std::string& rows) {
    return R"("primaryKey": "id", "columns": {"id": "integer", "speed": "real", "boss": "boolean", "drops": "json"}, "rows": )" +
           rows;
}

/// Each test begins in a folder of its own, without what another one has left.
class PackedSettings : private support::ScratchFolder, public support::WorldTest {};

TEST_F(PackedSettings, TheGameReadsWhatTheSourcesSay) {
    WriteSource(
        "Raider.table.json",
        RaiderRows(R"([{"id": 1, "speed": 2.5, "boss": true, "drops": [5, 6]}, {"id": 2, "drops": []}])"));
    WriteSource(
        "Setting.table.json",
        R"("primaryKey": "key", "columns": {"key": "text", "value": "text"}, "rows": [{"key": "url", "value": "old"}])");
    WriteSource("menu.texts.json", R"("texts": {"play": {"en": "Play", "zh_ch": "开始", "pt": "Jogar"}})");
    // The single quotes would end an SQL literal early if the value were pasted into a statement
    // as it is.
    const std::map<std::string, std::string> overrides{{"url", "http://h/?a='b'"}};
    const auto files = pack::BuildSettings("settings", overrides);
    // Two builds from the same input must match byte for byte, so nothing that varies between runs
    // may enter the files.
    EXPECT_TRUE(files == pack::BuildSettings("settings", overrides));

    // DataSqlite opens a path, so these bytes go to the disk first, while the texts below are read
    // straight from memory.
    engine::WriteFile("config.db", files.at("Settings/config.db"));
    DataSqlite::Init("config.db");
    const auto raiders = DataSqlite::DB()->ORM<Raider>().SelectAll().OrderByPK().ExecuteList<Raider>();
    ASSERT_EQ(raiders.size(), 2);
    // The second row gives only id and drops, so its speed must be the member's default of 1.
    EXPECT_EQ(std::tuple(raiders[0].speed, raiders[0].boss, raiders[1].speed), std::tuple(2.5f, true, 1.f));
    EXPECT_THAT(raiders[0].drops, ElementsAre(5, 6));
    EXPECT_EQ(DataSqlite::DB()->ORM<Setting>().SelectAllWherePK("url").ExecuteRow<Setting>()->value,
              overrides.at("url"));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Info),
                testing::Not(testing::Contains(HasSubstr("ERROR"))));

    DataReader reader(files.at("Settings/I18nConfig.bytes"));
    ASSERT_TRUE(reader.ReadHeader());
    EXPECT_EQ(I18nConfig::Deserialize(reader).GetI18nByID("play")->zh_ch, "开始");
}

TEST_F(PackedSettings, AFaultySourceIsRefusedWithItsFileAndPlace) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Raider.table.json", RaiderRows(R"([{"id": 1, "speed": "fast"}])"),
         "rows[0].speed: expected a number"},
        {"Raider.table.json", RaiderRows(R"([{"id": 1, "sped": 1}])"),
         "rows[0].sped: there is no such column"},
        {"Raider.table.json", RaiderRows(R"([{"id": 1}, {"id": 1}])"), "rows[1]: UNIQUE"},
        {"Raider.table.json", RaiderRows(R"([{"speed": 1}])"), "rows[0]: the row has no id"},
        {"a b.table.json", RaiderRows("[]"), "\"a b\" is not a name"},
        {"menu.texts.json", R"("texts": {"play": {"en": "Play", "pt": "Jogar"}})",
         "play: \"zh_ch\" is missing"},
        {"menu.texts.json", R"("texts": {"play": {"english": "Play"}})",
         "play: there is no language english"},
        {"menu.json", R"("texts": {})", "this is neither"},
    };
    for (const auto& [name, members, problem] : cases) {
        // The cases use different file names, so a faulty source left from the case before could
        // be reported in place of the new one.
        std::filesystem::remove_all("settings");
        WriteSource(name, members);
        EXPECT_THAT([] { pack::BuildSettings("settings", {}); },
                    testing::ThrowsMessage<engine::ContentError>(HasSubstr(name + ": " + problem)));
    }
}

TEST_F(PackedSettings, AnUpdateComesOverHttpsOrFromThisMachine) {
    // An empty second argument means that there is no override at all, not an override with an
    // empty value.
    const auto pack = [](const std::string& table, const std::string& given) {
        WriteSource("Setting.table.json", R"("primaryKey": "key", "columns": {"key": "text", "value": "text"},
            "rows": [{"key": "update_url", "value": ")" +
                                              table + R"("}])");
        std::map<std::string, std::string> overrides;
        if (!given.empty()) overrides["update_url"] = given;
        pack::BuildSettings("settings", overrides);
    };
    for (const char* url : {"", "https://a.test/1/meta.json", "http://127.0.0.1:8000/meta.json"}) {
        EXPECT_NO_THROW(pack(url, "")) << url;
        // Only the value that ends up in the table counts: a good override makes up for a bad
        // source. For the empty url another https address steps in, as pack would otherwise leave
        // the bad one in force.
        EXPECT_NO_THROW(
            pack("http://a.test/meta.json", std::string_view(url).empty() ? "https://a.test/m" : url))
            << url;
    }
    for (const char* url : {"http://a.test/1/meta.json", "ftp://a.test/meta.json", "a.test/meta.json"}) {
        // Each address is tried once as the source's value and once as an override of an empty
        // one.
        for (const auto& settings : {std::pair<std::string, std::string>(url, ""), {"", url}}) {
            EXPECT_THAT([&] { pack(settings.first, settings.second); },
                        testing::ThrowsMessage<engine::ContentError>(
                            testing::AllOf(HasSubstr("update_url"), HasSubstr(url), HasSubstr("https"))));
        }
    }
}

}  // namespace
