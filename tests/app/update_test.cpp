#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "support/loopback_server.h"
#include "support/program.h"
#include "support/web_server.h"

namespace {

using namespace support;
using namespace testing;
namespace fs = std::filesystem;

const std::string kData = "data/ryframework/";
constexpr const char* kNotUpdated = "The content is not updated: ";
constexpr const char* kOldPackage = "STOCKADE_PACKAGE=old/stockade.pkg";

int Replace(Texts& files, const std::string& from, const std::string& to) {
    int count = 0;
    for (auto& [path, text] : files) {
        for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()), ++count) {
            text.replace(at, from.size(), to);
        }
    }
    return count;
}

/// Into the folder `name`, as the old or the new version.
void PackInto(const std::string& name, const Texts& sources, const std::string& updateUrl) {
    for (const auto& [path, text] : sources) WriteText(name + "/content/" + path, text);
    const Outcome packed = RunProgram(
        "pack", fmt::format("--content {0}/content --out {0} --set update_url={1}", name, updateUrl));
    EXPECT_EQ(packed.status, 0) << packed.output;
}

/// The old version, which the player has installed.
Outcome Launch(int fatalChange = 0) {
    return RunProgram("test/launch", std::to_string(fatalChange), kOldPackage);
}

/// A machine too busy to answer within a second makes the game skip the update, as it should.
Outcome LaunchOnline() {
    Outcome outcome = Launch();
    for (int again = 0; again < 2 && Value(outcome.output, HasSubstr(kNotUpdated)); ++again)
        outcome = Launch();
    return outcome;
}

Texts Installed() {
    Texts files = ReadFolder(kData);
    std::erase_if(files, [](const auto& file) {
        return file.first.starts_with("Update/") || file.first.starts_with("logs/");
    });
    return files;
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
        PackInto(name, sources, server->Url("/meta.json"));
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

TEST_F(GameUpdate, ARedirectToPlainHttpIsRefusedAndSaidToBe) {
    const std::string elsewhere = server->Url("/elsewhere");
    for (const std::string path : {"/meta.json", "/ExternalRes/added.bin"}) {
        for (const auto& [file, text] : ReadFolder("new/update")) server->ServeFile("/" + file, text);
        server->Route(path, {.status = 302, .headers = {{"Location", elsewhere}}});
        const Outcome outcome = Launch();
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.output, HasSubstr(kNotUpdated + server->Url(path) + " redirects to " + elsewhere +
                                              ", which is not https"));
        EXPECT_TRUE(Installed() == ReadFolder("old/update"));
    }
}

/// Holds back the answer to the first request for a path until it is let go, and then serves the file.
class HeldRequest {
public:
    HeldRequest(LoopbackServer& server, const std::string& path, std::string file) {
        server.Route(path, [state = m_state, file = std::move(file)](const LoopbackServer::Request& request) {
            std::unique_lock lock(state->mutex);
            if (!std::exchange(state->arrived, true)) {
                state->changed.notify_all();
                state->changed.wait(lock, [&] { return state->released; });
            }
            return LoopbackServer::FileReply(request, file);
        });
    }

    ~HeldRequest() { Release(); }
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;

    bool HasArrived() const {
        const std::scoped_lock lock(m_state->mutex);
        return m_state->arrived;
    }

    /// Until it arrives, or the program ends without asking.
    void WaitFor(const StartedProgram& program) {
        std::unique_lock lock(m_state->mutex);
        while (!m_state->arrived && !program.HasEnded())
            m_state->changed.wait_for(lock, std::chrono::milliseconds(10));
    }

    void Release() {
        const std::scoped_lock lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    /// Shared with the server's threads.
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool arrived = false;
        bool released = false;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/// The old version runs in the background, and waits in the middle of its update for the test to let the
/// download of a file go on.
class HeldUpdate : public GameUpdate {
protected:
    /// As `LaunchOnline` does, it starts again a copy that skipped the update.
    void SetUp() override {
        for (int start = 0; start < 3 && !held.HasArrived(); ++start) {
            first.emplace("test/launch", "0", kOldPackage);
            held.WaitFor(*first);
        }
        ASSERT_TRUE(held.HasArrived()) << first->Wait().output;
    }

    HeldRequest held{*server, "/ExternalRes/added.bin", ReadFolder("new/update").at("ExternalRes/added.bin")};
    /// Killed, if it still runs, before the request is let go.
    std::optional<StartedProgram> first;
};

TEST_F(HeldUpdate, ASecondCopyOnTheFolderEndsBeforeItsMenuAndSaysWhyAndTheFirstEndsUpdated) {
    const Outcome second = Launch();
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output, fmt::format("Stockade cannot start: Another copy of the game is using {}\n",
                                         std::getenv("STOCKADE_DATA")));

    held.Release();
    const Outcome updated = first->Wait();
    EXPECT_EQ(updated.status, 0) << updated.output;
    EXPECT_THAT(updated.output, ContainsRegex("old script.*new script"));
    EXPECT_TRUE(Installed() == FilesOfUpdate());
}

TEST_F(HeldUpdate, ACopyKilledWhileItUpdatesKeepsNoLaterStartOut) {
    first->Kill(SIGKILL);
    EXPECT_EQ(first->Wait().status, 128 + SIGKILL);

    held.Release();
    const Outcome next = LaunchOnline();
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_THAT(next.output, HasSubstr("new script"));
    EXPECT_TRUE(Installed() == FilesOfUpdate());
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

/// An archive as the usual command-line tool makes it when told to list no folders, of files written below
/// `folder`.
std::string ZipWithoutFolders(const fs::path& folder, const Texts& files) {
    for (const auto& [path, text] : files) WriteText((folder / path).string(), text);
    const std::string command = fmt::format("cd '{}' && zip -q -D -X -r ../archive.zip .", folder.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string archive = ReadText("archive.zip");
    fs::remove("archive.zip");
    return archive;
}

/// The paths that the second lacks or holds with other bytes.
std::vector<std::string> Unlike(const Texts& files, const Texts& others) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : files) {
        const auto other = others.find(path);
        if (other == others.end() || other->second != text) paths.push_back(path);
    }
    return paths;
}

/// The real game, updated by a web server on this machine as a publisher would run it.
class PublishedUpdate : public Test {
protected:
    void SetUp() override {
        const std::optional<fs::path> nginx = WebServer::Find();
        if (!nginx) GTEST_SKIP() << "nginx is not installed";
        fs::create_directory("www");
        server.emplace(*nginx, "www");
    }

    /// The game's content, with a folder "levels/" of loose files, and an old or a new version of its own.
    static Texts Content(const std::string& version, const Texts& archived) {
        Texts sources = ReadFolder(SourceFolder() / "content");
        EXPECT_EQ(Replace(sources, R"("loose": ["ExternalRes/"])", R"("loose": ["ExternalRes/", "levels/"])"),
                  1);
        EXPECT_EQ(
            Replace(sources, "void GameInit() {", "void GameInit() { Log::Info(\"" + version + " script\");"),
            1);
        sources["levels/meta.json"] = R"({"levels": ")" + version + R"("})";
        sources["ExternalRes/more.zip"] = ZipWithoutFolders(version + "-archive", archived);
        return sources;
    }

    std::optional<WebServer> server;
};

TEST_F(PublishedUpdate, EndsWithExactlyTheFilesOfTheUpdate) {
    Texts old = Content("old", {{"more/a.bin", Noise(1000, 3)}});
    old["ExternalRes/removed.txt"] = "removed";
    // The new archive makes a folder of this name, and lists it nowhere.
    old["ExternalRes/held"] = "a file";
    PackInto("old", old, server->Url("/meta.json"));
    const Texts archived{{"more/a.bin", Noise(100000, 2)}, {"more/deep/b.txt", "b"}, {"held/c.txt", "c"}};
    PackInto("new", Content("new", archived), server->Url("/meta.json"));
    fs::copy("new/update", "www", fs::copy_options::recursive);

    const Outcome updated = LaunchOnline();
    EXPECT_EQ(updated.status, 0) << updated.output;
    EXPECT_THAT(updated.output, ContainsRegex("old script.*new script"));

    Texts expected = ReadFolder("new/update");
    expected.erase("ExternalRes/more.zip");
    for (const auto& [path, text] : archived) expected["ExternalRes/" + path] = text;
    ASSERT_TRUE(expected.contains("levels/meta.json"));
    const Texts installed = Installed();
    EXPECT_TRUE(installed == expected)
        << "not as in the update: " << PrintToString(Unlike(expected, installed))
        << ", left over: " << PrintToString(Unlike(installed, expected));
}

}  // namespace
