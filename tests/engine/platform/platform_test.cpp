/*
 * Checks where the platform layer keeps its files, what it reads from the environment, and how
 * preferences survive restarts, damaged files and failed saves. The tests share one process, so
 * environment variables and the static preferences carry over from one to the next. The
 * preferences fixture therefore starts by emptying the folder and reloading, and Reload then plays
 * the part of a restart.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "support/files.h"
#include "support/world_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string TextOf(const std::string& path) {
    return std::string(AsText(ReadFile(path)));
}

TEST(Application, FoldersFollowTheEnvironment) {
    // Kept so that it can be put back below: later tests write to this folder, and the preferences
    // fixture deletes it whole.
    const std::string scratch = Application::PersistentFolder();
    setenv("STOCKADE_DATA", "saves/", 1);
    EXPECT_EQ(Application::PersistentFolder(), fs::current_path() / "saves");
    // An empty variable counts as unset, so the choice falls to XDG_DATA_HOME and, without that,
    // to HOME.
    setenv("STOCKADE_DATA", "", 1);
    setenv("XDG_DATA_HOME", "/shared", 1);
    EXPECT_EQ(Application::PersistentFolder(), "/shared/stockade");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/ada", 1);
    EXPECT_EQ(Application::PersistentFolder(), "/home/ada/.local/share/stockade");
    setenv("STOCKADE_DATA", scratch.c_str(), 1);

    setenv("STOCKADE_PACKAGE", "/games/a.pak", 1);
    EXPECT_EQ(Application::PackagedContentFolder(), "jar:file:///games/a.pak!/assets");
    unsetenv("STOCKADE_PACKAGE");
    EXPECT_EQ(fs::path(Application::PackagePath()).parent_path(),
              fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Application, TheLocaleNamesTheLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "Portuguese"},   {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"}, {"zh", "Chinese"},
        {"de_DE@euro", "German"},        {"C.UTF-8", "English"},
        {"art_XX", "Unknown"},
    };
    // LC_ALL must win over LANG, so French never appears. The encoding after the dot and the
    // modifier after the @ are ignored, but the region decides between the two Chinese scripts.
    setenv("LANG", "fr_FR", 1);
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(NameOf(Application::Language()), language) << locale;
    }
}

TEST(Screen, TheSafeAreaStaysOnTheScreen) {
    Screen::SetSize(400, 800);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 400, 800}));
    // Only what sticks out is cut: the width of 750 becomes 400, while 30 + 700 still fits into
    // 800.
    Screen::SetSafeArea(Rect{0, 30, 750, 700});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 30, 400, 700}));
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Size(), Vec2(1, 1));
}

TEST(Device, TheIdOfAnEarlierRunIsKept) {
    const std::string id(32, 'a');
    WriteFile(Application::PersistentFolder() + "/device-id", AsBytes(id));
    EXPECT_EQ(Device::UniqueId(), id);
}

class PreferencesTest : public testing::Test {
protected:
    // The folder goes first, since Reload would otherwise bring back the values of the test
    // before.
    PreferencesTest() {
        fs::remove_all(Application::PersistentFolder());
        Preferences::Reload();
    }

    const std::string path = Application::PersistentFolder() + "/preferences.json";
    support::ConsoleCapture console;
};

TEST_F(PreferencesTest, ValuesAndTheirTypesSurviveARestart) {
    Preferences::SetInt("level", -3);
    // A whole number set as a float must come back as one, so GetInt below finds no integer and
    // returns its default of 7.
    Preferences::SetFloat("volume", 1);
    Preferences::SetFloat("tiny", 0.1f);
    Preferences::SetString("name", "木\"\n");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    // Both refused values, NaN and text that is not UTF-8, leave the earlier ones in place.
    EXPECT_THROW(Preferences::SetFloat("volume", NAN), ArgumentError);
    EXPECT_THROW(Preferences::SetString("name", "\xff"), ArgumentError);
    // There is no call to Save before this: each change is written when it is made.
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetInt("level"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetFloat("tiny"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "木\"\n");
    EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_THAT(console.TakeErrors(), IsEmpty());

    // Of two equal keys the last one counts.
    WriteFile(path, AsBytes(R"({"version": 1, "values": {"level": 1, "level": 2}})"));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 2);
}

TEST_F(PreferencesTest, EveryUnreadableFileIsSetAside) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"version": 1, "val)", ".unreadable"},
        {R"({"version": 2, "values": {"level": 9}})", ".unreadable-2"},
        {R"({"version": 1, "values": {"level": 9, "odd": [1]}})", ".unreadable-3"},
    };
    // One bad entry is enough to reject a whole file, so "level" is missing in the third case too.
    // Each rejected file gets a name not yet taken, and the save that follows must not touch it.
    for (const auto& [text, suffix] : cases) {
        WriteFile(path, AsBytes(text));
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("level"));
        Preferences::SetInt("level", 1);
        EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr(path + suffix)));
    }
    for (const auto& [text, suffix] : cases) EXPECT_EQ(TextOf(path + suffix), text);
}

TEST_F(PreferencesTest, ASaveLeavesTheFilesBesideItAlone) {
    for (const char* suffix : {".draft", ".tmp", ".new"})
        WriteFile(path + suffix, AsBytes("a file of its own"));
    Preferences::SetInt("level", 1);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 1);
    for (const char* suffix : {".draft", ".tmp", ".new"})
        EXPECT_EQ(TextOf(path + suffix), "a file of its own");
}

TEST_F(PreferencesTest, ASaveIsOnTheDiskBeforeItReplacesTheFile) {
    Preferences::SetInt("level", 1);
    const std::string before = TextOf(path);
    std::vector<std::pair<std::string, std::string>> syncs;
    // While the new file is synced, the old one must still be in place under the real name. Folder
    // syncs are skipped because a folder has no text to read.
    support::RecordSyncs([&](const std::string& synced, bool folder) {
        if (!folder) syncs.emplace_back(TextOf(synced), TextOf(path));
    });
    Preferences::SetInt("level", 2);
    const std::string after = TextOf(path);
    EXPECT_NE(after, before);
    EXPECT_THAT(syncs, ElementsAre(std::pair(after, before)));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheFileAndTheValue) {
    Preferences::SetInt("level", 1);
    const std::string saved = TextOf(path);
    // A folder where the scratch file would be.
    fs::create_directories(path + "\\draft/blocked");
    // The folder is not empty, so it cannot be removed like a file to make room. The save fails,
    // but the new value stays in memory.
    Preferences::SetInt("level", 2);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("Cannot write " + path)));
    EXPECT_EQ(TextOf(path), saved);
    EXPECT_EQ(Preferences::GetInt("level"), 2);

    fs::remove_all(path + "\\draft");
    // Writes the value that the failed save left in memory; Reload then proves that it reached the
    // disk.
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 2);
}

}  // namespace
}  // namespace engine
