#include <csignal>
#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/loopback_server.h"
#include "support/program.h"

namespace {

using namespace support;
using namespace testing;
namespace fs = std::filesystem;

const std::string kData = "data/ryframework/";
constexpr const char* kNotUpdated = "The content is not updated: ";

int Replace(Texts& files, const std::string& from, const std::string& to) {
    int count = 0;
    for (auto& [path, text] : files) {
        for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()), ++count) {
            text.replace(at, from.size(), to);
        }
    }
    return count;
}

/// The real game, packed twice: as it is installed, and as a server has it.
class GameUpdate : public Test {
protected:
    GameUpdate() {
        Texts sources = ReadFolder(SourceFolder() / "content");
        EXPECT_EQ(Replace(sources, "void GameInit() {", "void GameInit() { Log::Info(\"old script\");"), 1);
        sources["ExternalRes/removed.txt"] = "removed";
        Pack(sources, "old");

        Replace(sources, "old script", "new script");
        sources.erase("ExternalRes/removed.txt");
        sources["ExternalRes/added.bin"] = Noise(200000);
        sources["ExternalRes/more.zip"] = ZipOf({{"more/", ""}, {"more/a.bin", unpacked}});
        MoveSprites(sources);
        Pack(sources, "new");
        for (const auto& [path, text] : ReadFolder("new/update")) server->ServeFile("/" + path, text);
    }

    /// So that no bundle of the windows works with the other version's sprites.
    static void MoveSprites(Texts& sources) {
        EXPECT_GT(Replace(sources, "sprites/ui/", "sprites/skin/"), 1);
        for (const auto& [path, text] : Texts(sources)) {
            if (!path.starts_with("sprites/ui/")) continue;
            sources["sprites/skin/" + path.substr(std::string_view("sprites/ui/").size())] = text;
            sources.erase(path);
        }
    }

    void Pack(const Texts& sources, const std::string& name) {
        for (const auto& [path, text] : sources) WriteText(name + "/content/" + path, text);
        const Outcome packed =
            RunProgram("pack", fmt::format("--content {0}/content --out {0} --set update_url={1}", name,
                                           server->Url("/meta.json")));
        EXPECT_EQ(packed.status, 0) << packed.output;
    }

    static Outcome Launch(int fatalChange = 0) {
        return RunProgram("test/launch", std::to_string(fatalChange), "STOCKADE_PACKAGE=old/stockade.pkg");
    }

    /// A machine too busy to answer within a second makes the game skip the update, as it should.
    static Outcome LaunchOnline() {
        Outcome outcome = Launch();
        for (int again = 0; again < 2 && Value(outcome.output, HasSubstr(kNotUpdated)); ++again)
            outcome = Launch();
        return outcome;
    }

    static Texts Installed() {
        Texts files = ReadFolder(kData);
        std::erase_if(files, [](const auto& file) {
            return file.first.starts_with("Update/") || file.first.starts_with("logs/");
        });
        return files;
    }

    Texts FilesOfUpdate() const {
        Texts files = ReadFolder("new/update");
        files.erase("ExternalRes/more.zip");
        files["ExternalRes/more/a.bin"] = unpacked;
        return files;
    }

    std::optional<LoopbackServer> server{std::in_place};
    const std::string unpacked = Noise(100000, 2);
};

TEST_F(GameUpdate, TheNewScriptRunsWithoutARestartAndAgainWithTheServerGone) {
    const Outcome updated = LaunchOnline();
    EXPECT_EQ(updated.status, 0) << updated.output;
    EXPECT_THAT(updated.output, ContainsRegex("old script.*new script"));
    EXPECT_TRUE(Installed() == FilesOfUpdate());

    server.reset();
    const Outcome offline = Launch();
    EXPECT_EQ(offline.status, 0);
    EXPECT_THAT(offline.output,
                AllOf(HasSubstr("new script"), HasSubstr(kNotUpdated), Not(HasSubstr("old script"))));
    EXPECT_TRUE(Installed() == FilesOfUpdate());
}

TEST_F(GameUpdate, AServerThatIsOfNoUseLeavesThePlayerWithTheOldContent) {
    for (const char* spoilt : {"/ExternalRes/added.bin", "/meta.json"}) {
        server->ServeFile(spoilt, "something else");
        const Outcome outcome = Launch();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.output, HasSubstr(kNotUpdated));
        EXPECT_TRUE(Installed() == ReadFolder("old/update"));
    }
}

/// Each case takes every `kShares`th of the kills, which are spread over all the changes that a run makes.
class KilledUpdate : public GameUpdate, public WithParamInterface<int> {
public:
    static constexpr int kKills = 100;
    static constexpr int kShares = 4;

protected:
    static std::string Phase() {
        if (!fs::exists(kData + "meta.json")) return "release";
        return Installed() == ReadFolder("old/update") ? "download" : "installation";
    }
};

TEST_P(KilledUpdate, TheNextStartRunsAndEndsWithExactlyTheFilesOfTheUpdate) {
    const std::string whole = LaunchOnline().output;
    const int changes =
        std::stoi(whole.substr(whole.rfind("changes=") + std::string_view("changes=").size()));
    engine::Random random(static_cast<uint64_t>(GetParam()));
    std::set<std::string> phases;
    for (int kill = GetParam(); kill < kKills; kill += kShares) {
        fs::remove_all("data");
        // How the network cuts a file into pieces varies, so a run may end just short of a late change.
        int change = 1 + (kill * changes + random.Range(0, changes)) / kKills;
        for (; Launch(change).status != 128 + SIGKILL; --change) {
            ASSERT_GT(change, changes / 2);
            fs::remove_all("data");
        }
        phases.insert(Phase());

        const Outcome next = LaunchOnline();
        ASSERT_EQ(next.status, 0) << "killed at change " << change << "\n" << next.output;
        ASSERT_THAT(next.output, HasSubstr("new script"));
        ASSERT_TRUE(Installed() == FilesOfUpdate()) << "killed at change " << change;
    }
    EXPECT_THAT(phases, ElementsAre("download", "installation", "release"));
}

INSTANTIATE_TEST_SUITE_P(, KilledUpdate, Range(0, KilledUpdate::kShares));

}  // namespace
