/*
 * Drives the file helpers, the path search and the background file jobs against real files, with a
 * small zip package as the installed content. The fixture writes that package and names it in the
 * environment before it reloads the search paths. RunJob carries one job from its start on the
 * thread pool to its callback in a later step. Writers lists the ways to put "new" in "to/file",
 * so that two tests can hold them all to the same promises: neighbouring files stay untouched, and
 * the bytes reach the disk before the name changes. The last test covers the in-memory byte stream
 * and needs no fixture.
 */
#include "support/files.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/content/package_reader.h"
#include "engine/content/zip_writer.h"
#include "engine/core/errors.h"
#include "engine/core/thread_pool.h"
#include "engine/platform/application.h"
#include "framework/data/byte_stream.h"
#include "framework/data/file_coper.h"
#include "framework/data/path_helper.h"
#include "support/world_test.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Optional;

class FilesTest : public support::WorldTest {
protected:
    FilesTest() {
        engine::ZipWriter package;
        package.AddFile("assets/Settings/a.json", engine::ToBytes("packaged"));
        package.AddFile("assets/Settings/new", engine::ToBytes("new"));
        package.AddFile("assets/AssetBundles/Android/assets/bundleediting/ext/zh-cn/ui", {});
        FileHelper::WriteFile(package.Finish(), "game.pak");
        setenv("STOCKADE_PACKAGE", "game.pak", 1);
        // Comes last, once the package is written and named, so that each test starts with the
        // roots of the default language.
        PathHelper::Reload(EnumI18nType::kDefault);
    }

    // A missing file reads as an empty text, so an empty answer does not prove that the file is
    // there.
    static std::string Text(const std::string& path) {
        return std::string(engine::AsText(FileHelper::ReadFile(path)));
    }

    /// Runs a job from "from" to "to/file", and answers its error.
    std::optional<Error> RunJob(const std::string& source, int state, bool canMove = true) {
        Zol::Runloop::Instance();
        const auto job = FileHelper::FileCoper::Create(source, "to/file", state);
        job->SetCanMove(canMove);
        std::vector<std::optional<Error>> results;
        job->Start("meta.json", [&](auto&, const std::optional<Error>& error) { results.push_back(error); });
        // Once the pool is idle the work is done, but the callback must not have run yet: it
        // arrives during the steps that follow.
        engine::ThreadPool::Shared().WaitUntilIdle();
        EXPECT_TRUE(results.empty());
        Step(2);
        EXPECT_EQ(results.size(), 1);
        // If no callback came, at() throws instead of reading from an empty list.
        return results.at(0);
    }

    /// Each puts "new" in "to/file", from the sources that `WriteSources` writes.
    std::vector<std::pair<const char*, std::function<void()>>> Writers() {
        // Some of these lambdas use the fixture's members, so the list must not outlive the
        // fixture.
        return {
            {"WriteFile", [] { FileHelper::WriteFile(engine::ToBytes("new"), "to/file"); }},
            {"WriteToFile", [] { FileHelper::WriteToFile("to/file", "new"); }},
            {"CopyFile", [] { FileHelper::CopyFile("from", "to/file"); }},
            {"CopyFile from the package",
             [&] { FileHelper::CopyFile(packaged + "Settings/new", "to/file"); }},
            {"MoveFileSync", [] { FileHelper::MoveFileSync("from", "to/file"); }},
            {"CopyDir", [] { FileHelper::CopyDir("tree", "to"); }},
            {"a job that copies", [&] { RunJob("from", 0, false); }},
            {"a job that moves", [&] { RunJob("from", 0); }},
        };
    }

    // Has to run again before each writer, because those that move use up "from".
    static void WriteSources() {
        support::WriteText("from", "new");
        support::WriteText("tree/file", "new");
    }

    // Members are initialised after the base class, so this is the working directory as
    // WorldTest's constructor leaves it.
    const std::string here = fs::current_path();
    const std::string data = here + "/data/ryframework/";
    // The part before "!" is the archive on disk, the part after it the path inside.
    const std::string packaged = "jar:file://" + here + "/game.pak!/assets/";
};

TEST_F(FilesTest, EachProfileHasItsRoots) {
    // The order is the order of search: patches come first and the package last, so a file in the
    // data folders hides a packaged one.
    EXPECT_THAT(PathHelper::GetSearchPath(), ElementsAre(data + "Patch/", data + "AssetBundles/Android/",
                                                         data, packaged + "AssetBundles/Android/", packaged));
    EXPECT_TRUE(PathHelper::IsLangExist(EnumI18nType::kZh_cn));
    EXPECT_FALSE(PathHelper::IsLangExist(EnumI18nType::kBr));

    // The paths follow the profile at once, without another Reload.
    Application::SetProfile(engine::Profile::Desktop);
    EXPECT_EQ(PathHelper::DownloadPath(), here + "/Data/ryframework/Update/");
    EXPECT_EQ(Utility::GetPlatformName(), "StandaloneWindows");
    Application::SetProfile(engine::Profile::Editor);
    EXPECT_EQ(PathHelper::DataPath(), PathHelper::AppContentPath());
    EXPECT_EQ(PathHelper::PatchPath(), here + "/Patch/");
}

TEST_F(FilesTest, APatchShadowsThePackageOnceTheCacheIsPurged) {
    EXPECT_EQ(PathHelper::FullPathForFileName("b.json").FullPath, "");
    const ResFile found = PathHelper::FullPathForFileName("Settings\\a.json");
    EXPECT_EQ(Text(found.FullPath), "packaged");
    EXPECT_EQ(found.FileName, "a.json");
    EXPECT_TRUE(found.IsAbsolutePath);

    for (const char* name : {"b.json", "Settings/a.json", "Patch/Settings/a.json"})
        FileHelper::WriteToFile(data + name, "");
    // A miss is not cached, so "b.json" turns up as soon as it exists. The earlier hit is cached
    // and keeps pointing into the package until the purge.
    EXPECT_EQ(PathHelper::FullPathForFileName("b.json").FullPath, data + "b.json");
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/a.json").FullPath, found.FullPath);
    PathHelper::PurgeCachedEntries();
    // The data folder and its Patch folder both hold the name now, and Patch wins because it is
    // searched first.
    EXPECT_EQ(PathHelper::FullPathForFileName("Settings/a.json").FullPath, data + "Patch/Settings/a.json");
}

TEST_F(FilesTest, AnEmptyRootEndsTheSearchForUnlistedTypes) {
    for (const char* name : {"a.PNG", "a.odd"}) FileHelper::WriteToFile(data + name, "");
    // The empty root goes to the front of the list. "a.PNG" is still found behind it, but for
    // "a.odd" the search stops there with an empty path, although the file exists in the data
    // folder.
    PathHelper::AddSearchPath("", true);
    EXPECT_EQ(PathHelper::FullPathForFileName("a.PNG").FullPath, data + "a.PNG");
    EXPECT_EQ(PathHelper::FullPathForFileName("a.odd").FullPath, "");
}

TEST_F(FilesTest, TheCurrentLanguageIsSearchedBeforeTheDefault) {
    I18nHelper::SwitchLang(EnumI18nType::kBr);
    // GetSearchPath hands out the list itself, so the assignment replaces the roots that are in
    // use.
    PathHelper::GetSearchPath() = {"old/", "p/"};
    PathHelper::AddI18nPath("back\\", false);
    // "p/" is already listed in second place. It moves to the front instead of appearing twice,
    // with its language folders ahead of it, and "old/" follows.
    PathHelper::AddPatchHash("p/");
    EXPECT_THAT(PathHelper::GetSearchPath(),
                ElementsAre("p/Br/AssetBundles/Android/", "p/Default/AssetBundles/Android/", "p/", "old/",
                            "back/Br/", "back/Default/"));
}

TEST_F(FilesTest, FailuresLeaveTheTargetAsItWas) {
    FileHelper::WriteToFile("target", "a long, old text");
    // A failed move is reported as false, while a failed copy throws.
    EXPECT_FALSE(FileHelper::MoveFileSync("missing", "target"));
    EXPECT_THROW(FileHelper::CopyFile("missing", "target"), engine::IoError);
    EXPECT_THROW(FileHelper::CopyFile(packaged + "missing", "target"), engine::IoError);
    // "target" is a file, so nothing can be created below it.
    EXPECT_THROW(FileHelper::CopyFile(packaged + "Settings/a.json", "target/below"), engine::IoError);
    EXPECT_FALSE(FileHelper::WriteFile({}, "target/below"));
    // Copying a file onto itself must not empty it, as opening the target for writing before
    // reading the source would.
    FileHelper::CopyFile("target", "target");
    EXPECT_EQ(Text("target"), "a long, old text");
    EXPECT_EQ(Text("missing"), "");

    // The new text is shorter than the old one, so any bytes left over from the old file would
    // show.
    FileHelper::CopyFile(packaged + "Settings/a.json", "target");
    EXPECT_EQ(Text("target"), "packaged");
}

TEST_F(FilesTest, FoldersAreListedCopiedAndMeasured) {
    FileHelper::WriteToFile("tree/b.txt", std::string(100'000, 'x'));
    FileHelper::WriteToFile("tree/deep/a.txt", "123");
    FileHelper::WriteToFile("tree/deep/plain", "1");
    EXPECT_TRUE(FileHelper::CreateNewFolder("tree", "empty"));
    EXPECT_FALSE(FileHelper::CreateNewFolder("tree/empty"));

    // The destination lies inside the source. The copy must not take itself in, which is why
    // "copy" is missing from the folders listed next.
    FileHelper::CopyDir("tree/", "tree/copy");
    EXPECT_THAT(FileHelper::GetFolders("tree/copy"), ElementsAre("deep", "empty"));
    // The sum of the three files at both levels: 100,000 + 3 + 1.
    EXPECT_EQ(FileHelper::DirSize("tree/copy"), 100'004);
    const auto named = [](const char* name) { return Field(&FileHelper::FileInfo::Name, name); };
    // A folder's own files are listed before those of its subfolders, so "b.txt" precedes "a.txt".
    EXPECT_THAT(FileHelper::GetAllFileNames("tree/copy", "*.txt"),
                ElementsAre(named("b.txt"), named("a.txt")));
    EXPECT_FALSE(FileHelper::DelFile("tree"));
    EXPECT_TRUE(FileHelper::DelDir("tree"));
    EXPECT_TRUE(FileHelper::GetAllFileNames("tree", "*").empty());
}

TEST_F(FilesTest, ClearingSparesWhatWasInstalled) {
    Application::SetProfile(engine::Profile::Desktop);
    FileHelper::WriteToFile("Data/Raw/kept", "1");
    FileHelper::WriteToFile("data/cache/deep/gone", "1");
    EXPECT_FALSE(FileHelper::ClearDirectory(here + "/Data/Raw"));
    EXPECT_FALSE(FileHelper::ClearDirectory(""));
    EXPECT_FALSE(FileHelper::ClearDirectory("missing"));
    // The bare name reaches "data/cache". What lies in it goes at any depth, while the folder
    // itself stays.
    EXPECT_TRUE(FileHelper::ClearDirectory("cache"));
    EXPECT_TRUE(fs::is_empty("data/cache"));
    EXPECT_EQ(Text("Data/Raw/kept"), "1");
}

TEST_F(FilesTest, WhatMakesWayLiesInsideTheFolderAlsoBehindALink) {
    const support::Texts elsewhere{{"victim/kept", "v"}, {"file", "f"}};
    // Rebuilds both folders for each case, since a call may remove things. The outward link gets
    // an absolute target because a relative one is resolved from the link's own folder, as "real"
    // is for "inward".
    const auto lay = [&] {
        fs::remove_all("inst");
        fs::remove_all("elsewhere");
        for (const auto& [path, text] : elsewhere) support::WriteText("elsewhere/" + path, text);
        support::WriteText("inst/real/file", "inside");
        fs::create_directory_symlink(fs::absolute("elsewhere"), "inst/link");
        fs::create_directory_symlink("real", "inst/inward");
    };
    // Three things in the way behind the link: a folder where a file should go, a file where a
    // parent folder should be, and a file where a folder should go.
    const std::pair<const char*, bool> outside[] = {
        {"link/victim", false}, {"link/file/x", false}, {"link/file", true}};
    for (const auto& [name, isFolder] : outside) {
        lay();
        EXPECT_THROW(FileHelper::MakeWayFor("inst", name, isFolder), engine::IoError) << name;
        // The refusal has to come before anything is removed, so the whole folder is compared.
        EXPECT_EQ(support::ReadFolder("elsewhere"), elsewhere) << name;
        EXPECT_EQ(Text("inst/real/file"), "inside") << name;
    }

    // A link that leads inside, or that is itself in the way, goes as anything else would.
    lay();
    // "inst/real/file" is a file where the path needs a folder. It is inside "inst", so it is
    // replaced by one.
    FileHelper::MakeWayFor("inst", "inward/file/x", false);
    EXPECT_TRUE(fs::is_directory("inst/real/file"));
    FileHelper::MakeWayFor("inst", "link", false);
    // symlink_status asks about the link itself. A check that follows the link would also find
    // nothing if it were left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status("inst/link")));
    EXPECT_EQ(support::ReadFolder("elsewhere"), elsewhere);
}

TEST_F(FilesTest, AJobRemovesNothingBehindALinkThatLeadsOutside) {
    support::WriteText("elsewhere/file", "f");
    fs::create_directories("inst");
    fs::create_directory_symlink(fs::absolute("elsewhere"), "inst/link");
    Zol::Runloop::Instance();
    const auto job =
        FileHelper::FileCoper::Create("", "inst/link/file", FileHelper::FileCoper::kRemoveDestination);
    // Names the folder the job has to stay in, and must be set before Start. RunJob does not fit
    // here because it sets no root and fixes another destination.
    job->SetDestinationRoot("inst");
    std::vector<std::optional<Error>> results;
    job->Start("", [&](auto&, const std::optional<Error>& error) { results.push_back(error); });
    engine::ThreadPool::Shared().WaitUntilIdle();
    Step(2);
    EXPECT_THAT(results, ElementsAre(Optional(Field(&Error::Description, testing::HasSubstr("outside")))));
    EXPECT_EQ(Text("elsewhere/file"), "f");
}

TEST_F(FilesTest, HashesComeInTwoForms) {
    FileHelper::WriteToFile("empty", "");
    // The hash of a file and the hash of bytes in memory differ even for equal content, so one
    // cannot be compared with the other.
    EXPECT_EQ(FileHelper::XXHash("empty"), "02cc5d05");
    EXPECT_EQ(FileHelper::XXHash(engine::Bytes()), "46947589");
}

TEST_F(FilesTest, JobsCopyMoveAndDelete) {
    FileHelper::WriteToFile("from", "first");
    EXPECT_EQ(RunJob("from", 0, false), std::nullopt);
    // Joining the two texts checks both files at once: a source that was moved away adds nothing.
    EXPECT_EQ(Text("to/file") + Text("from"), "firstfirst");

    FileHelper::WriteToFile("from", "second");
    EXPECT_EQ(RunJob("from", 1), std::nullopt);
    EXPECT_EQ(Text("to/file") + Text("from"), "second");

    FileHelper::WriteToFile("from", "third");
    // State -2 drops the source and leaves the destination alone. State -1, below, deletes the
    // destination and reports no error although the source is gone by then.
    EXPECT_EQ(RunJob("from", -2), std::nullopt);
    EXPECT_EQ(Text("to/file") + Text("from"), "second");

    EXPECT_EQ(RunJob("from", -1), std::nullopt);
    EXPECT_FALSE(fs::exists("to/file"));
}

TEST_F(FilesTest, JobsThatBringNoFileLeaveTheDestination) {
    FileHelper::WriteToFile("to/file", "old");
    EXPECT_EQ(RunJob("missing", 0), (Error{.Code = -1, .Description = "missing is not exist!"}));

    // RunJob starts its jobs with "meta.json". A source of that name plus ".new" stays where it
    // is, without an error, even though the job may move files.
    FileHelper::WriteToFile("meta.json.new", "new");
    EXPECT_EQ(RunJob("meta.json.new", 0), std::nullopt);
    EXPECT_EQ(Text("meta.json.new"), "new");

    FileHelper::WriteToFile("from", "new");
    // A folder where the scratch file would be.
    fs::create_directories("to/file\\draft/blocked");
    // Moving is off, so the job has to write a copy, and it fails before the destination is
    // touched. The old text also shows that the earlier jobs left it alone.
    EXPECT_THAT(RunJob("from", 0, false), Optional(Field(&Error::Code, -1)));
    EXPECT_EQ(Text("to/file"), "old");
}

TEST_F(FilesTest, WritersLeaveTheFilesBesideTheirTargetAlone) {
    support::Texts neighbours{{"file", "old"}};
    // Names that a writer might pick for its own scratch file. Here they belong to someone else.
    for (const char* suffix : {".draft", ".draft-1", ".tmp", ".new", ".download", "~"}) {
        neighbours[std::string("file") + suffix] = "a file of its own";
    }
    for (const auto& [writer, write] : Writers()) {
        fs::remove_all("to");
        for (const auto& [name, text] : neighbours) support::WriteText("to/" + name, text);
        WriteSources();
        write();
        support::Texts expected = neighbours;
        expected["file"] = "new";
        // Comparing the whole folder also catches a scratch file that was left behind.
        EXPECT_EQ(support::ReadFolder("to"), expected) << writer;
    }
}

TEST_F(FilesTest, WritersPutNoNameInPlaceBeforeItsBytesAreOnTheDisk) {
    std::vector<std::string> syncs;
    // For a file this notes the bytes being synced and what "to/file" holds at that moment. "new
    // while old" therefore means that the new bytes were synced before they took over the name.
    const auto record = [&](const std::string& path, bool folder) {
        syncs.push_back(folder ? "folder " + fs::path(path).lexically_relative(here).string()
                               : Text(path) + " while " + Text("to/file"));
    };
    for (const auto& [writer, write] : Writers()) {
        fs::remove_all("to");
        support::WriteText("to/file", "old");
        WriteSources();
        // Flushes the folders that the set-up changed, so that they do not show up among the
        // writer's own syncs.
        engine::SyncChangedFolders();
        syncs.clear();
        support::RecordSyncs(record);
        write();
        EXPECT_THAT(syncs, ElementsAre("new while old")) << writer;
        syncs.clear();
        engine::SyncChangedFolders();
        // The new name is on the disk only once its folder is synced too. Contains is used because
        // some writers change other folders as well, such as the one "from" is moved out of.
        EXPECT_THAT(syncs, Contains("folder to")) << writer;
        // Takes the recorder away so that the next round's set-up runs without it.
        engine::DiskSync::Install(nullptr);
    }

    support::RecordSyncs(record);
    EXPECT_TRUE(FileHelper::DeleteFileSync("to/file"));
    syncs.clear();
    engine::SyncChangedFolders();
    // A deletion has no bytes to sync, so the folder that lost the name is the one thing recorded.
    EXPECT_THAT(syncs, ElementsAre("folder to"));
}

TEST(ByteStream, ReadsStopAtTheEnd) {
    const auto stream = StreamByteHelper::BytesToStream({1, 2, 3});
    EXPECT_EQ(stream->ReadByte(), 1);
    // The result is as long as the whole stream but is filled from the current position, so the
    // byte already read leaves a zero at the end. Afterwards the stream is back at its start.
    EXPECT_THAT(StreamByteHelper::StreamToBytes(*stream), ElementsAre(2, 3, 0));
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->Seek(0, SeekOrigin::End), 3);
    EXPECT_EQ(stream->ReadByte(), -1);
    // The position is 3, so four back would be before the start.
    EXPECT_THROW(stream->Seek(-4, SeekOrigin::Current), engine::ArgumentError);
}

}  // namespace
