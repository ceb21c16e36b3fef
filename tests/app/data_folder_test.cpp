/*
 * Runs the real programs against a data folder that cannot be written, holds damaged files, is in
 * use by another copy or has remains of an earlier run. WinLevel() plays one level and so leaves a
 * filled folder. Most tests take a copy of its files, cause the trouble, start a program again,
 * and compare its output, its exit status and the files. The folder is reached by relative paths,
 * so the programs and the test need the same working folder.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include "engine/core/folder_hold.h"
#include "support/program.h"

namespace {

using namespace support;
using namespace testing;
namespace fs = std::filesystem;

constexpr const char* kPreferences = "data/preferences.json";
constexpr const char* kManifest = "data/ryframework/meta.json";

/// Wins one level of the real game, which saves the progress.
Outcome WinLevel(const std::string& environment = {}) {
    return RunProgram("playtest", "--no-render --bot win --data data", environment);
}

/// The player's files without the logs, which grow with each start.
Texts SavedFiles() {
    Texts files = ReadFolder("data");
    std::erase_if(files, [](const auto& file) { return file.first.ends_with(".log"); });
    return files;
}

// ReadOnly takes away the permission to write; Full lets no file grow, as on a disk without space.
enum class Trouble { ReadOnly, Full };

// Runs each test once for either trouble. A test calls Spoil() only when the folder holds what it
// needs, and Mend() before it writes there itself.
class UnwritableDataFolder : public TestWithParam<Trouble> {
protected:
    UnwritableDataFolder() { fs::create_directory("data"); }
    // Gives the permissions back however the test ends, since a folder left read-only could not be
    // emptied.
    ~UnwritableDataFolder() override { Mend(); }

    /// Answers the environment for the programs that are to meet the trouble.
    static std::string Spoil() {
        // A size limit of zero makes every write of content fail. The signal has to be ignored, as
        // it would otherwise kill the program before it could report the error. The folder itself
        // is left as it is.
        if (GetParam() == Trouble::Full) return "--ignore-signal=XFSZ prlimit --fsize=0";
        // Without this, the programs that the superuser starts would write regardless.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
        SetWritable(fs::perm_options::remove);
        return "";
    }

    static void Mend() { SetWritable(fs::perm_options::add); }

    // The system's own texts for the two errors, which the programs are expected to pass on.
    static std::string Reason() {
        return GetParam() == Trouble::Full ? "File too large" : "Permission denied";
    }

private:
    // Covers the folders as well as the files: the permission on a file governs changes to its
    // content, the one on its folder governs creating, renaming and deleting. Reading stays
    // possible, so the tests can still compare.
    static void SetWritable(fs::perm_options change) {
        fs::permissions("data", fs::perms::owner_write, change);
        for (const auto& entry : fs::recursive_directory_iterator("data")) {
            fs::permissions(entry, fs::perms::owner_write, change);
        }
    }
};

TEST_P(UnwritableDataFolder, AFirstStartIsRefusedWithThePathAndTheReason) {
    const Outcome outcome = RunProgram("stockade", "", Spoil());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output,
                ContainsRegex("Stockade cannot start: Cannot [^\n]*/data/[^\n]*: " + Reason()));
    // A refused start must not leave half a set of files, on which the next one would have to
    // build.
    EXPECT_THAT(SavedFiles(), IsEmpty());

    Mend();
    EXPECT_THAT(WinLevel().output, ContainsRegex("result=won [^\n]* errors=0 "));
}

TEST_P(UnwritableDataFolder, ALaterStartPlaysOnAndSaysWhatIsNotSaved) {
    WinLevel();
    const Texts before = SavedFiles();
    // Without saved progress the comparison at the end would prove little.
    ASSERT_THAT(ReadText(kPreferences), HasSubstr(R"("level":2)"));

    EXPECT_THAT(WinLevel(Spoil()).output,
                AllOf(ContainsRegex("Cannot write the log[^\n]*: " + Reason()),
                      ContainsRegex("The preferences were not saved: [^\n]*preferences.json: " + Reason()),
                      HasSubstr("result=won")));
    EXPECT_TRUE(SavedFiles() == before);
}

// A start that cannot release the content plays on with what is there, and the next one that can
// write makes up for it.
TEST_P(UnwritableDataFolder, TheContentOfANewPackageWaitsUntilItCanBeReleased) {
    WinLevel();
    const std::string manifest = ReadText(kManifest);
    // A version that differs from the package's makes the next start take the package for a new
    // one.
    WriteText(kManifest, R"({"version": -1, "files": {}})");
    const Texts before = SavedFiles();

    EXPECT_THAT(WinLevel(Spoil()).output,
                AllOf(ContainsRegex("The content could not be released: [^\n]*: " + Reason()),
                      HasSubstr("result=won")));
    // The old manifest may be gone, which is the mark of a release that has not ended.
    Mend();
    // Puts the manifest back, so that the comparison is about all the other files: none of them
    // may have changed.
    WriteText(kManifest, before.at("ryframework/meta.json"));
    EXPECT_TRUE(SavedFiles() == before);

    EXPECT_THAT(WinLevel().output, HasSubstr(" errors=0 "));
    // The release has now ended, and the manifest is the one that the first start wrote.
    EXPECT_EQ(ReadText(kManifest), manifest);
}

INSTANTIATE_TEST_SUITE_P(, UnwritableDataFolder, Values(Trouble::ReadOnly, Trouble::Full),
                         [](const auto& test) { return test.param == Trouble::Full ? "Full" : "ReadOnly"; });

// The unreadable file is kept under another name and counts as one error. Winning from the first
// level then saves level 2.
TEST(CorruptPreferences, AreSetAsideEachTimeAndTheGameStartsAfresh) {
    const std::string cut = R"({"version": 1, "values": {"level": 4)";
    WriteText(kPreferences, cut);
    EXPECT_THAT(WinLevel().output,
                AllOf(ContainsRegex("The preferences start afresh; [^\n]*preferences.json.unreadable"),
                      ContainsRegex("result=won [^\n]* errors=1 ")));
    EXPECT_THAT(ReadText(kPreferences), HasSubstr(R"("level":2)"));

    // The second damaged file gets a number, so that the first one set aside is not overwritten.
    WriteText(kPreferences, Noise(100));
    WinLevel();
    EXPECT_THAT(SavedFiles(), IsSupersetOf({Pair("preferences.json.unreadable", cut),
                                            Pair("preferences.json.unreadable-2", Noise(100))}));
}

// The file itself can be read here, so there is no error, and the bad values count as missing: one
// win leads to level 2, as after a first start.
TEST(CorruptPreferences, ValuesThatMakeNoSenseArePassedOver) {
    WriteText(kPreferences, R"({"version": 1, "values":
        {"level": -2147483648, "music": "loud", "effects": 0.5, "CUR_LANGUAGE_TYPE": 99}})");
    EXPECT_THAT(WinLevel().output, ContainsRegex("result=won [^\n]* errors=0 "));
    EXPECT_THAT(ReadText(kPreferences), HasSubstr(R"("level":2)"));
}

TEST(HeldDataFolder, AnotherCopyOfTheGameWritesNothingThereAndSaysWhyInOneLine) {
    WinLevel();
    const std::vector<std::string> before = ListingOf("data");
    {
        // As a copy of the game at work would.
        const engine::FolderHold held(std::getenv("STOCKADE_DATA"));
        // Both programs have to refuse, the game and the player of test levels.
        const std::pair<std::string, std::string> copies[] = {
            {"stockade", ""}, {"playtest", "--no-render --bot win --data data --level 3"}};
        for (const auto& [program, arguments] : copies) {
            const Outcome outcome = RunProgram(program, arguments);
            EXPECT_EQ(outcome.status, 1) << program;
            // The pattern must match the entire output, so a second line or a log message fails
            // the test.
            EXPECT_THAT(
                outcome.output,
                MatchesRegex("(Stockade cannot start: )?Another copy of the game is using [^\n]*/data\n"));
            EXPECT_EQ(ListingOf("data"), before) << program;
        }
    }
    EXPECT_THAT(WinLevel().output, ContainsRegex("result=won [^\n]* errors=0 "));
}

TEST(LeftOverFiles, AreRemovedByTheNextStart) {
    WinLevel();
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    const std::string partialDownload("abPART\5\0\0\0\0\0\0\0\2\0\0\0\0\0\0\0", 22);
    // The backslash is an ordinary character of these file names and not a folder separator.
    const char* const leftOver[] = {"data/preferences.json\\draft-1", "data/ryframework/meta.json\\draft",
                                    "data/ryframework/Update/old.download"};
    for (const fs::path path : leftOver) {
        // Needed for a folder that the first run did not create; for one that exists it does
        // nothing.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << partialDownload;
    }
    EXPECT_THAT(WinLevel().output, ContainsRegex("result=won [^\n]* errors=0 "));
    for (const char* path : leftOver) EXPECT_FALSE(fs::exists(path)) << path;
}

}  // namespace
