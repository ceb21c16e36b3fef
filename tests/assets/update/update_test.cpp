/*
 * Runs content updates and first releases against a loopback server inside a scratch folder and
 * compares what ends up on disk. The fixture turns bus events into lines of text in `events` and
 * keeps the outcome of a manifest comparison in `meta`. A typical test lays out old content, calls
 * Offer, then StartNextDownload, and steps frames with Finish or Installs. That order matters,
 * because the comparison inside Offer makes the list that StartNextDownload works through. Sync
 * hooks record or fail disk syncs, which exposes the states between two renames. Other tests call
 * extraction, packing, clean-up and the package reader directly.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/core.h>

#include "assets/update/apk_reader.h"
#include "assets/update/download_manager.h"
#include "assets/update/left_over_files.h"
#include "assets/update/partial_file.h"
#include "assets/update/unzip.h"
#include "assets/update/update_center.h"
#include "engine/core/little_endian.h"
#include "engine/core/thread_pool.h"
#include "engine/platform/application.h"
#include "framework/core/event_buses.h"
#include "framework/data/md5.h"
#include "support/loopback_server.h"
#include "support/package_test.h"
#include "support/scratch_folder.h"

namespace {

using namespace testing;
using namespace support;
using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;
using Zol::CrossCtxEvtManager;

// Joins without adding a separator, so names are given relative to the data folder and without a
// leading slash.
std::string Data(const std::string& name = "") {
    return PathHelper::DataPath() + name;
}

/// As a writer that was killed leaves it, also under a scratch name.
void Leave(const std::string& path, std::string_view text) {
    // The stream does not make missing folders, so a nested path such as Update/sub/wanted needs
    // them first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A partial download of `total` bytes that has the first of them, as this build and earlier ones write it.
std::string PartialDownload(const std::string& bytes, int64_t total) {
    // The tail follows the content: the verify code, the total, then the count of bytes present,
    // both numbers as 64-bit little-endian. PartialDownload("ab", 5) is thus "ab", the code, 5 and
    // 2. The clean-up test compares a file written by PartialFile with this, so the two layouts
    // have to stay equal.
    std::vector<uint8_t> tail(PartialFile::VerifyCode.begin(), PartialFile::VerifyCode.end());
    engine::AppendLittleEndian(tail, total);
    engine::AppendLittleEndian(tail, static_cast<int64_t>(bytes.size()));
    return bytes + std::string(tail.begin(), tail.end());
}

/// Each test begins in a folder of its own, without what another one has left.
class Update : private ScratchFolder, public PackageTest {
protected:
    // Bases are built in the order of their declaration, so the scratch folder exists before
    // PackageTest is set up and outlives it. The package has to be written before a test reads
    // anything below update/.
    Update() {
        WritePackage({{"texts/note.txt", "packaged"}});
        DownloadManager::Instance();
        for (const std::string id : {"checkUpdateFinish", "downloadSingleProgress", "keepDownload",
                                     "keepUnzip", "unzipSingleProgress"}) {
            // The suffix tells an int apart from another value that prints the same: an int 1
            // gives "keepDownload 1 present", while a 1 of another type gives "keepDownload 1".
            Listen(id, [this, id](const engine::Value& value) {
                events.push_back(id + " " + value.ToString() + (value.Is<int>() ? " present" : ""));
            });
        }
        // These two carry no value and go through the listener list without arguments, so they are
        // recorded by their bare id.
        for (const std::string id : {"startUnzip", "unzipFinish"}) {
            Listen(id, Zol::EvtCallback([this, id] { events.push_back(id); }));
        }
        Listen("metaDownloadFinish",
               [this](const engine::Value& value) { meta = value.As<UpdateDataEntity>(); });
        // Gives each test an installed manifest that lists no files, so a comparison finds nothing
        // to remove unless the test writes another one. Tests of the release remove it first where
        // its presence would keep the release from running.
        WriteText(Data("meta.json"), ManifestOf({}));
    }
    // The update centre goes first, while the listeners it may still call are in place. The
    // profile is put back because it is set through a static call and one test changes it to
    // Desktop.
    ~Update() override {
        UpdateCenter::DestroyInstance();
        engine::Application::SetProfile(engine::Profile::Phone);
        // The callbacks hold `this` or references to locals of a test, and the bus is not part of
        // the fixture, so a listener left behind would be called with dangling references.
        for (const auto& [id, callback] : m_listeners) CrossCtxEvtManager::RemoveEvtListener(id, callback);
        for (const auto& [id, callback] : m_noArgListeners)
            CrossCtxEvtManager::RemoveNoArgEvtListener(id, callback);
    }

    /// Until the test ends.
    void Listen(const std::string& id, Zol::ObjEvtCallback callback) {
        CrossCtxEvtManager::AddEvtListener(id, callback);
        // Kept because removal asks for the callback together with its id. It is moved only after
        // the bus has been given it.
        m_listeners.emplace_back(id, std::move(callback));
    }
    void Listen(const std::string& id, Zol::EvtCallback callback) {
        CrossCtxEvtManager::AddNoArgEvtListener(id, callback);
        m_noArgListeners.emplace_back(id, std::move(callback));
    }

    // The same files give the same text, which lets tests compare an installed meta.json with this
    // as a whole.
    static std::string ManifestOf(const Texts& files) {
        return std::string(engine::AsText(pack::ContentManifestOf(FilesOf(files), 1)));
    }

    // Serves the manifest and runs the comparison in a new update centre, so no list or refusal of
    // an earlier one is left. An accepted manifest gives the size as text in `data` and no error;
    // a refused one gives an error. The new instance stays, with its list ready for
    // StartNextDownload.
    UpdateDataEntity Compare(const std::string& manifest) {
        server.ServeFile("/v/meta.json", manifest);
        // Without this, StepUntil would return at once with the answer of an earlier comparison.
        meta.reset();
        UpdateCenter::DestroyInstance();
        UpdateCenter::Instance().InitUpdateCheckData(server.Url("/v/meta.json"));
        UpdateCenter::Instance().DownloadMeta();
        StepUntil([&] { return meta.has_value(); });
        return *meta;
    }

    // Serves each file below /v/, next to the manifest, and then has the manifest compared. The
    // assertion ends only this method when it fails, not the test that called it.
    void Offer(const Texts& files) {
        for (const auto& [key, text] : files) server.ServeFile("/v/" + key, text);
        ASSERT_EQ(Compare(ManifestOf(files)).error, std::nullopt);
    }

    // Looks at the last event alone, so it has to be called after StartNextDownload has told
    // something new when an earlier update of the same test has already ended.
    void Finish() {
        StepUntil([&] { return !events.empty() && events.back() == "unzipFinish"; });
    }

    /// Answers whether the update ended, or else whether a file of it failed three times to be downloaded or
    /// installed.
    bool Installs() {
        // The counts below run over everything in `events`, so a test with several updates clears
        // it in between; otherwise tries of an earlier update would count as failures of this one.
        const auto finished = [&] { return !events.empty() && events.back() == "unzipFinish"; };
        // A try of a file tells its count once more when installing it, and twice when downloading it.
        const auto repeated = [&](std::string_view kind, long times) {
            return std::ranges::any_of(events, [&](const std::string& event) {
                return event.starts_with(kind) && std::ranges::count(events, event) >= times;
            });
        };
        StepUntil([&] {
            // An installing count that comes for the third time stands for three tries. While
            // downloading, the count was told once when the file before it ended, and three failed
            // tries add two each: 1 + 3 x 2 = 7.
            return finished() || repeated("unzipSingleProgress", 3) || repeated("downloadSingleProgress", 7);
        });
        return finished();
    }

    /// Answers the progress, or "nothing" when there was nothing to release.
    std::string Release() {
        // Runs the release and waits for either of its two ends: the delegate after a release, or
        // the finishRelease event when there was nothing to do. Four files give "1/4 2/4 3/4 4/4
        // ".
        std::string told;
        bool finished = false;
        const Zol::EvtCallback nothing = [&] { told = "nothing", finished = true; };
        Zol::MainCtxEvtManager::AddEvtListener("finishRelease", nothing);
        ResRelease& release = UpdateCenter::Instance().InitResManifest(PathHelper::AppContentPath());
        // Set after InitResManifest, which hands out the release object, and before StartRelease,
        // which reports to them.
        release.progressDelegate = [&](int cur, int max) { told += fmt::format("{}/{} ", cur, max); };
        release.finishDelegate = [&] { finished = true; };
        release.StartRelease();
        StepUntil([&] { return finished; });
        // The listener writes to locals of this method, so it must be gone before they are.
        Zol::MainCtxEvtManager::RemoveEvtListener("finishRelease", nothing);
        return told;
    }

    /// Into "out"; answers the progress and the error.
    std::string Extract(const std::string& archive) {
        // Relative paths fall into the scratch folder. "out" is not emptied first, so a test that
        // extracts several times sees what earlier archives left there.
        WriteText("archive.zip", archive);
        std::string told;
        bool finished = false;
        const auto finish = [&](Unzip&, const std::optional<Error>& error) {
            told += error ? error->Description : "done";
            finished = true;
        };
        // The first argument names the entry that extraction passes over. It still counts as
        // progress: four entries with one of them ignored are told up to 4/4.
        Unzip::Create("archive.zip", "out")->Start("meta.json", finish, [&](Unzip&, int cur, int total) {
            told += fmt::format("{}/{} ", cur, total);
        });
        StepUntil([&] { return finished; });
        return told;
    }

    /// Records from now on what is synced, apart by whether the installed manifest was `published` then.
    void RecordSyncsAround(std::string published) {
        // Bytes are noted by their content and not by path, because a file is synced under its
        // scratch name before it is renamed. Folders are noted relative to the data folder, which
        // itself becomes "folder .".
        RecordSyncs([this, published = std::move(published)](const std::string& path, bool folder) {
            const std::string manifest = Data("meta.json");
            // The manifest may not exist yet, as during a first release, and a missing one counts
            // as not published.
            const bool isPublished = std::filesystem::exists(manifest) && ReadText(manifest) == published;
            const std::string what = folder ? "folder " + std::filesystem::relative(path, Data()).string()
                                            : "bytes " + ReadText(path);
            (isPublished ? syncedAfter : syncedBefore).insert(what);
        });
    }

    /// Until `healed` is set, the disk fails each sync that `fails` picks by its path and by whether it names
    /// a folder.
    void BreakSyncs(std::function<bool(const std::string& path, bool folder)> fails) {
        // The throw comes out of the sync itself, so the code that writes sees the same error as
        // from a failing disk. Setting `healed` ends the failures without taking the hook away.
        RecordSyncs([this, fails = std::move(fails)](const std::string& path, bool folder) {
            if (!healed && fails(path, folder)) throw engine::IoError("Cannot sync " + path);
        });
    }

    /// Expects that the bytes and the folders of the files in the data folder, the manifest among them, were
    /// synced before the manifest was in place.
    void ExpectOnTheDiskBeforeTheManifest() {
        // Whatever is in the data folder at this moment counts as expected, so the caller removes
        // the Update folder first if downloads are left in it.
        std::set<std::string> expected;
        for (const auto& [path, text] : ReadFolder(Data())) {
            expected.insert("bytes " + text);
            // Walks up to the topmost folder below the data folder. For "b/c/d" it adds "folder
            // b/c" and "folder b" and stops there, as "b" has no parent path; the data folder
            // itself is added after the loop.
            for (std::filesystem::path folder = path; folder.has_parent_path();) {
                folder = folder.parent_path();
                expected.insert("folder " + folder.string());
            }
            expected.insert("folder .");
        }
        // A superset is enough, since scratch files, downloads and folders that are gone by now
        // may have been synced too.
        EXPECT_THAT(syncedBefore, IsSupersetOf(expected));
    }

    LoopbackServer server;
    // One line for each event in the order of arrival, as "id value", or the bare id for those
    // without a value.
    std::vector<std::string> events;
    // Empty until metaDownloadFinish arrives. Its `error` is empty when the manifest was accepted.
    std::optional<UpdateDataEntity> meta;
    // Holds lines such as "bytes new" and "folder b/c"; `syncedAfter` takes the same lines once
    // the expected manifest is in place.
    std::set<std::string> syncedBefore;
    std::set<std::string> syncedAfter;
    // Atomic because the sync hook that reads it may run on a thread of the pool while the test
    // sets it.
    std::atomic<bool> healed = false;

private:
    // What was registered, so that the destructor can remove exactly that.
    std::vector<std::pair<std::string, Zol::ObjEvtCallback>> m_listeners;
    std::vector<std::pair<std::string, Zol::EvtCallback>> m_noArgListeners;
};

TEST_F(Update, DifferencesComeInTheRemoteOrderAndRemovalsLast) {
    WriteText("cloud", R"({"version": 7, "more": 1, "files": {"z.zip": {"hash": "1", "size": "5"},
        "same": {"hash": "2", "size": "9"}, "b.ZIP": {"hash": "3", "size": "6"}}})");
    WriteText("local", R"({"files": {"gone": {"hash": "4", "size": "1"}, "same": {"hash": "2", "size": "1"},
        "b.ZIP": {"hash": "x", "size": "6"}}})");
    ResManifest cloud;
    ResManifest local;
    cloud.Parse("cloud");
    // A file that is not there leaves what was parsed before as it is: the version is still 7
    // below.
    cloud.Parse("missing");
    local.Parse("local");
    using Diff = MetaInfo::MetaDiff;
    EXPECT_EQ(cloud.AppVersionCode(), 7);
    // In the result, 1 stands for new, 0 for changed and -1 for removed. "same" is missing
    // although its sizes differ, 9 and 1, because its hashes agree. The first field marks an
    // archive and goes by the exact ending, so z.zip has it and b.ZIP does not. A removal has no
    // hash and the size "0".
    EXPECT_THAT(ResManifest::CloudDiffWithLocal(cloud, local),
                ElementsAre(Diff{true, 1, "z.zip", "1", "5"}, Diff{false, 0, "b.ZIP", "3", "6"},
                            Diff{false, -1, "gone", "", "0"}));
}

TEST_F(Update, TheCheckTellsWhetherTheServerAnswers) {
    UpdateCenter::Instance().InitUpdateCheckData(server.Url("/v/meta.json"));
    UpdateCenter::Instance().StartCheckUpdate();
    StepUntil([&] { return events.size() == 1; });
    server.ServeFile("/v/meta.json", "");
    // Retry repeats the check that failed. This time the path is served, so the second event
    // carries no message.
    UpdateCenter::Instance().Retry();
    StepUntil([&] { return events.size() == 2; });
    EXPECT_THAT(events, ElementsAre("checkUpdateFinish 拉取meta.json失败", "checkUpdateFinish "));
    EXPECT_EQ(UpdateCenter::Instance().Refusal(), "");
}

TEST_F(Update, AnUpdateFromElsewhereComesOverHttpsOrNotAtAll) {
    server.ServeFile("/v/meta.json", ManifestOf({{"a", "1"}}));
    // Host() ends in ":port", and the search from the end finds the colon in front of the port.
    const std::string port = server.Host().substr(server.Host().rfind(':') + 1);
    UpdateCenter::Instance().InitUpdateCheckData("http://0.0.0.0:" + port + "/v/meta.json");
    UpdateCenter::Instance().StartCheckUpdate();
    UpdateCenter::Instance().DownloadMeta();
    // The check and the download of the manifest are separate requests and report separately, one
    // by event and one through `meta`, so both have to be awaited.
    StepUntil([&] { return events.size() == 1 && meta; });
    EXPECT_THAT(events, ElementsAre("checkUpdateFinish 拉取meta.json失败"));
    EXPECT_THAT(meta->error, Optional(Field(&Error::Description, HasSubstr("https"))));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), Contains(HasSubstr("https")));
    // The address is turned down before anything is sent, so the server sees neither of the two
    // requests.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Update, ARequestThatIsRefusedAsUnsafeSaysSoAtOnceOrAtItsRedirect) {
    // Redirects are followed to https only, also from this machine.
    const auto away = [&](const std::string& path) {
        // The target is plain http on the loopback server. Asked for directly such an address is
        // accepted, but as the target of a redirect it is not.
        server.Route(path, {.status = 302, .headers = {{"Location", server.Url("/elsewhere")}}});
    };
    away("/v/away");
    const std::string port = server.Host().substr(server.Host().rfind(':') + 1);
    const std::pair<std::string, const char*> urls[] = {
        {"http://0.0.0.0:" + port + "/v/meta.json", "is neither https nor on this machine"},
        {server.Url("/v/away"), "/v/away redirects to http://"},
    };
    for (const auto& [url, refusal] : urls) {
        // A new instance for each address, so that the refusal read below belongs to this address
        // and not to the one before.
        UpdateCenter::DestroyInstance();
        events.clear();
        meta.reset();
        UpdateCenter::Instance().InitUpdateCheckData(url);
        UpdateCenter::Instance().StartCheckUpdate();
        UpdateCenter::Instance().DownloadMeta();
        // Both requests are refused, and Refusal() as well as the error of the comparison have to
        // name the same reason.
        StepUntil([&] { return events.size() == 1 && meta; });
        EXPECT_THAT(events, ElementsAre("checkUpdateFinish 拉取meta.json失败"));
        EXPECT_THAT(UpdateCenter::Instance().Refusal(), AllOf(HasSubstr(refusal), HasSubstr("https")));
        EXPECT_THAT(meta->error, Optional(Field(&Error::Description, HasSubstr(refusal))));
    }

    Offer({{"file", "text"}});
    // Set after Offer, which serves the right text at this very path. The manifest is therefore
    // accepted and only the file itself is redirected.
    away("/v/file");
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_FALSE(Installs());
    EXPECT_THAT(UpdateCenter::Instance().Refusal(), HasSubstr("/v/file redirects to http://"));
    // Shows that the redirect was not followed, not merely that its answer was thrown away.
    EXPECT_THAT(server.Requests(), Each(Field(&Request::path, Ne("/elsewhere"))));
}

TEST_F(Update, ARemoteManifestGivesItsSizeOrIsRefusedWhole) {
    // The size is put in as it is, so "5" with quotes gives a JSON string and a bare 5 a number.
    // "fine" is a valid entry beside the one under test, which shows that a single bad entry
    // refuses the whole manifest.
    const auto listing = [](const std::string& key, const std::string& size) {
        return fmt::format(R"({{"files": {{"fine": {{"size": "0"}}, "{}": {{"size": {}}}}}}})", key, size);
    };
    // Whole units are counted and the rest is dropped: 2047 / 1024 is 1, told as 1.00K, and
    // 1572864, one and a half M, is 1.00M. M is the largest unit, so 5 x 1024 M stays 5120.00M;
    // that size also needs more than 32 bits.
    const std::pair<const char*, const char*> sizes[] = {{"0", "0.00B"},
                                                         {"900", "900.00B"},
                                                         {"2047", "1.00K"},
                                                         {"1572864", "1.00M"},
                                                         {"5368709120", "5120.00M"}};
    for (const auto& [size, text] : sizes)
        EXPECT_EQ(Compare(listing("a", fmt::format("\"{}\"", size))).data, text);

    std::vector<std::string> bad{"", "<html>", "[]", "{}", R"({"version": "1", "files": {}})"};
    // A size is a string of decimal digits that fits into 64 bits. A JSON number, a sign, a unit
    // or 20 nines are refused.
    for (const char* size : {"5", R"("")", R"("-1")", R"("1k")", R"("99999999999999999999")"}) {
        bad.push_back(listing("a", size));
    }
    // A key has to be a plain relative path in its shortest form. Refused are paths that climb or
    // are absolute, a drive, a NUL, "." parts and doubled slashes, as well as "fine", which the
    // listing already holds. Update and logs belong to the game itself, in upper case too, as LOGS
    // shows.
    for (const char* key :
         {"", ".", "a/", "/etc/a", "../a", "a/../../b", R"(..\\a)", "C:/a", R"(a\u0000)", "fine", "a/../b",
          "./a", "a/./b", "a//b", "Update", "Update/meta.json", "logs", "logs/a.log", "LOGS/a.log"}) {
        bad.push_back(listing(key, R"("1")"));
    }
    for (const std::string& manifest : bad) {
        EXPECT_THAT(Compare(manifest), FieldsAre("", Ne(std::nullopt))) << manifest;
        UpdateCenter::Instance().StartNextDownload();
        // The count 0/0 means that the list is empty, although "fine" would have been acceptable.
        // The exchange empties `events` for the next manifest.
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("downloadSingleProgress 0/0"));
    }
}

TEST_F(Update, AManifestThatNamesWhatTheGameKeepsIsRefusedWholeAndSaysWhich) {
    const Texts own{{"logs/KEM-1.log", "log"}, {"Update/kept.bin", "downloaded"}};
    // These stand for what the game has written itself; an accepted manifest could replace or
    // remove them.
    for (const auto& [path, text] : own) WriteText(Data(path), text);
    for (const char* key : {"logs", "Update", "a/../b"}) {
        // The file can be fetched, so a manifest accepted by mistake would lead to an installation
        // and not just to a failed download.
        server.ServeFile(std::string("/v/") + key, "x");
        const std::string manifest = ManifestOf({{"fine", "1"}, {key, "x"}});
        EXPECT_THAT(Compare(manifest), FieldsAre("", Optional(Field(&Error::Description, HasSubstr(key)))));
        EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning),
                    Contains(AllOf(HasSubstr("The update is refused"), HasSubstr(key))));
        UpdateCenter::Instance().StartNextDownload();
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("downloadSingleProgress 0/0")) << key;
        for (const auto& [path, text] : own) EXPECT_EQ(ReadText(Data(path)), text) << key;
    }
}

TEST_F(Update, ADownloadedManifestThatIsGoneBeforeItIsComparedRemovesNothing) {
    const Texts installed{{"a", "1"}, {"b/c", "2"}};
    for (const auto& [key, text] : installed) WriteText(Data(key), text);
    WriteText(Data("meta.json"), ManifestOf(installed));
    // The new manifest leaves out b/c, so a comparison that went ahead would have something to
    // remove. Taking the lost manifest for one without files would even remove both.
    server.ServeFile("/v/meta.json", ManifestOf({{"a", "1"}}));
    UpdateCenter::Instance().InitUpdateCheckData(server.Url("/v/meta.json"));
    UpdateCenter::Instance().DownloadMeta();
    // The main thread compares it only in the frame after its download.
    const std::string downloaded = Data("Update/meta.json");
    // Polls without stepping a frame, because a frame would let the comparison run before the file
    // is removed. The limit of 60,000 waits of at least 1 ms each makes a download that does not
    // arrive fail the test.
    for (int wait = 0; !std::filesystem::exists(downloaded); ++wait) {
        ASSERT_LT(wait, 60'000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::filesystem::remove(downloaded);
    StepUntil([&] { return meta.has_value(); });
    EXPECT_THAT(meta->error, Optional(Field(&Error::Description, HasSubstr(downloaded))));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning),
                Contains(AllOf(HasSubstr("The update is refused"), HasSubstr(downloaded))));
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_THAT(events, ElementsAre("downloadSingleProgress 0/0"));
    // Both files and the old manifest are unchanged, and nothing is left of the Update folder's
    // manifest.
    Texts expected = installed;
    expected["meta.json"] = ManifestOf(installed);
    EXPECT_EQ(ReadFolder(Data()), expected);
}

TEST_F(Update, APackageWithoutAManifestReleasesNothingAndKeepsTheInstalledOne) {
    const std::string installed = ReadText(Data("meta.json"));
    std::filesystem::create_directories("bare");
    // The trailing slash is needed because file names are appended to this path as they are. An
    // empty Md5Path tells that no packaged manifest was found.
    EXPECT_EQ(
        UpdateCenter::Instance().InitResManifest(std::filesystem::absolute("bare").string() + "/").Md5Path(),
        "");
    EXPECT_EQ(ReadText(Data("meta.json")), installed);
}

TEST_F(Update, AnInstalledManifestThatCannotBeUsedGivesWayToThePackagedOne) {
    WriteText("victim", "");
    // The key leads out of the data folder, so the installed manifest is unusable as a whole. Were
    // it used, the comparison would list the victim as a file to be removed.
    WriteText(Data("meta.json"), R"({"files": {"../../victim": {}}})");
    // The packaged manifest now stands on both sides of the comparison, so there is no difference
    // to download.
    EXPECT_EQ(Compare(ReadText("update/meta.json")).data, "0.00B");
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_THAT(events, ElementsAre("downloadSingleProgress 0/0"));
}

TEST_F(Update, EveryKindOfFileIsInstalledAndTheEventsComeInOrder) {
    const Texts before{{"a", "old"}, {"gone", "x"}};
    const Texts after{
        {"a", "new"}, {"b #1?/木.txt", "kept"}, {"c/d.zip", ZipOf({{"in/", ""}, {"in/e", "unpacked"}})}};
    for (const auto& [key, text] : before) WriteText(Data(key), text);
    WriteText(Data("meta.json"), ManifestOf(before));
    // "bad" has as many bytes as "new", so only the hash can tell that this earlier download is
    // wrong. The archive written next is right and needs no download.
    WriteText(Data("Update/a"), "bad");
    WriteText(Data("Update/c/d.zip"), after.at("c/d.zip"));
    Offer(after);
    UpdateCenter::Instance().StartNextDownload();
    // A retry while the update is running must add nothing, which the exact list of events below
    // would show.
    UpdateCenter::Instance().Retry();
    Finish();

    const std::string count = "downloadSingleProgress ";
    // The total of 4 is made of a, the added text file, the archive and the removal of "gone". A
    // download count appears once as one item ends and again as the next begins; installing then
    // counts the same four from the start.
    EXPECT_THAT(events, ElementsAreArray<std::string>({count + "0/4",
                                                       "keepDownload 1",
                                                       count + "1/4",
                                                       count + "1/4",
                                                       "keepDownload 1",
                                                       count + "2/4",
                                                       count + "2/4",
                                                       count + "3/4",
                                                       count + "3/4",
                                                       count + "4/4",
                                                       "startUnzip",
                                                       "keepUnzip 0/4",
                                                       "keepDownload 1 present",
                                                       "keepUnzip 1/4",
                                                       "unzipSingleProgress 0.25",
                                                       "keepUnzip 1/4",
                                                       "keepUnzip 2/4",
                                                       "unzipSingleProgress 0.5",
                                                       "keepUnzip 2/4",
                                                       "keepUnzip 3/4",
                                                       "unzipSingleProgress 0.75",
                                                       "keepUnzip 3/4",
                                                       "keepUnzip 4/4",
                                                       "unzipSingleProgress 1",
                                                       "unzipFinish"}));
    std::filesystem::remove_all(Data("Update"));
    // The archive itself is not installed. Its entries go into the folder it is listed in, so in/e
    // of c/d.zip becomes c/in/e.
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"a", "new"},
                                         {"b #1?/木.txt", "kept"},
                                         {"c/in/e", "unpacked"},
                                         {"meta.json", ManifestOf(after)}}));
}

TEST_F(Update, AFileMayBecomeAFolderAndAFolderAFile) {
    struct Case {
        Texts before, after, installed;
    };
    // Each case gives the old files, the listed new ones and the expected result. Together they
    // put a folder in the place of a file and a file in the place of a folder, through archives
    // with and without folder entries and through plain files.
    const Case cases[] = {
        {{{"a", "file"}}, {{"z.zip", ZipOf({{"a/b.txt", "b"}})}}, {{"a/b.txt", "b"}}},
        {{{"a", "file"}}, {{"z.zip", ZipOf({{"a/", ""}, {"a/b.txt", "b"}})}}, {{"a/b.txt", "b"}}},
        {{{"a", "file"}}, {{"z.zip", ZipOf({{"a/b/", ""}, {"a/b/c", "c"}})}}, {{"a/b/c", "c"}}},
        {{{"a", "file"}}, {{"a/b/z.zip", ZipOf({{"c", "c"}})}}, {{"a/b/c", "c"}}},
        {{{"a", "file"}}, {{"a/b/c", "c"}}, {{"a/b/c", "c"}}},
        {{{"a/b/c", "c"}, {"a/d", "d"}}, {{"a", "file"}}, {{"a", "file"}}},
        {{{"a/b/c", "c"}}, {{"z.zip", ZipOf({{"a/b", "file"}})}}, {{"a/b", "file"}}},
    };
    // The older content came with the release, or with an update that left its downloads.
    for (const bool downloaded : {false, true}) {
        for (const Case& test : cases) {
            std::filesystem::remove_all(Data());
            for (const auto& [key, text] : test.before) {
                WriteText(Data(key), text);
                // The same clash then also arises inside the Update folder, where an old download
                // "a" is in the way of "a/b/c" or the other way round.
                if (downloaded) WriteText(Data("Update/" + key), text);
            }
            WriteText(Data("meta.json"), ManifestOf(test.before));
            // As a run before this one would have left it.
            engine::SyncChangedFolders();
            events.clear();
            Offer(test.after);
            UpdateCenter::Instance().StartNextDownload();
            std::string listed = downloaded ? "downloaded before: " : "";
            for (const auto& [key, text] : test.after) listed += key + " ";
            EXPECT_TRUE(Installs()) << listed;
            std::filesystem::remove_all(Data("Update"));
            Texts installed = test.installed;
            installed["meta.json"] = ManifestOf(test.after);
            EXPECT_EQ(ReadFolder(Data()), installed) << listed;
        }
    }

    // A manifest lists what goes after what comes; a list made otherwise works too.
    std::filesystem::remove_all(Data());
    WriteText(Data("a"), "file");
    WriteText(Data("meta.json"), ManifestOf({{"a", "file"}}));
    const std::string archive = ZipOf({{"a/b.txt", "b"}});
    server.ServeFile("/v/z.zip", archive);
    // Comparing with a manifest without files puts just the removal of "a" on the list.
    ASSERT_EQ(Compare(ManifestOf({})).error, std::nullopt);
    // The archive now comes after the removal of "a" and puts a folder there. The entry is made as
    // a comparison would make it: archive flag, new, key, hash and the size as decimal text.
    UpdateCenter::Instance().Add2UpdateList(
        UpdateContent::GetResult({true, MetaInfo::MetaDiff::kNew, "z.zip", Md5::Of(engine::AsBytes(archive)),
                                  std::to_string(archive.size())}));
    events.clear();
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_TRUE(Installs());
    std::filesystem::remove_all(Data("Update"));
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"a/b.txt", "b"}, {"meta.json", ManifestOf({})}}));
}

TEST_F(Update, FilesNamedLikeTheScratchFilesOfOthersAreInstalledToo) {
    // Scratch files are named with a backslash, as in x\download, so names with a dot are ordinary
    // content. Here x comes after the two names that a dotted scratch name of x would overwrite,
    // and the archive does the same with y.
    const std::vector<std::pair<std::string, std::string>> files{
        {"x.download", "1"}, {"x.draft", "2"}, {"x", "3"}, {"z.zip", ZipOf({{"y.draft", "4"}, {"y", "5"}})}};
    // The manifest is written by hand because the order of the files matters here, and Texts,
    // being looked up by key, would not keep it.
    std::string listing;
    for (const auto& [key, text] : files) {
        server.ServeFile("/v/" + key, text);
        listing += fmt::format(R"({}"{}": {{"hash": "{}", "size": "{}"}})", listing.empty() ? "" : ", ", key,
                               Md5::Of(engine::AsBytes(text)), text.size());
    }
    const std::string manifest = R"({"version": 1, "files": {)" + listing + "}}";
    ASSERT_EQ(Compare(manifest).error, std::nullopt);
    UpdateCenter::Instance().StartNextDownload();
    Finish();
    std::filesystem::remove_all(Data("Update"));
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"x.download", "1"},
                                         {"x.draft", "2"},
                                         {"x", "3"},
                                         {"y.draft", "4"},
                                         {"y", "5"},
                                         {"meta.json", manifest}}));
}

TEST_F(Update, TheManifestIsPutInPlaceOnceWhatItListsIsOnTheDiskAndStaysSo) {
    const Texts before{{"a", "old"}, {"gone", "x"}};
    const Texts after{{"a", "new"}, {"b/c/d", "deep"}, {"e.zip", ZipOf({{"f/", ""}, {"f/g", "unpacked"}})}};
    for (const auto& [key, text] : before) WriteText(Data(key), text);
    WriteText(Data("meta.json"), ManifestOf(before));
    Offer(after);
    // Starts after the old content is written and the new manifest compared, so only syncs from
    // here on are noted.
    RecordSyncsAround(ManifestOf(after));
    UpdateCenter::Instance().StartNextDownload();
    Finish();

    std::filesystem::remove_all(Data("Update"));
    EXPECT_EQ(
        ReadFolder(Data()),
        (Texts{{"a", "new"}, {"b/c/d", "deep"}, {"f/g", "unpacked"}, {"meta.json", ManifestOf(after)}}));
    ExpectOnTheDiskBeforeTheManifest();
    // Putting the manifest in place is a rename, which lasts only once its folder has been synced.
    // That sync can come only afterwards, hence `syncedAfter`.
    EXPECT_THAT(syncedAfter, Contains("folder ."));
}

TEST_F(Update, AManifestThatCannotBePutInPlaceFailsTheUpdateAndTheNextStartTriesAgain) {
    const Texts before{{"a", "old"}};
    const Texts after{{"a", "new"}, {"b/c", "added"}};
    const auto isPublished = [&] { return ReadText(Data("meta.json")) == ManifestOf(after); };
    // The failures hit three moments in turn: before the manifest is put in place, while its own
    // bytes are synced from the Update folder, and after the rename, when its folder is synced. In
    // the last case the new manifest is already visible and has to be taken back.
    const std::pair<const char*, std::function<bool(const std::string&, bool)>> failures[] = {
        {"the folders of what it lists",
         [&](const std::string&, bool folder) { return folder && !isPublished(); }},
        {"its bytes", [](const std::string& path, bool) { return path == Data("Update/meta.json"); }},
        {"its folder", [&](const std::string&, bool folder) { return folder && isPublished(); }},
    };
    for (const auto& [failing, fails] : failures) {
        std::filesystem::remove_all(Data());
        for (const auto& [key, text] : before) WriteText(Data(key), text);
        WriteText(Data("meta.json"), ManifestOf(before));
        // Has to be false again before the hook is set, since the case before ended with a healed
        // disk.
        healed = false;
        BreakSyncs(fails);
        events.clear();
        Offer(after);
        UpdateCenter::Instance().StartNextDownload();
        EXPECT_FALSE(Installs()) << failing;
        EXPECT_THAT(events, Not(Contains("unzipFinish"))) << failing;
        EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning),
                    Contains(AllOf(HasSubstr("manifest"), HasSubstr("Cannot sync"))))
            << failing;
        // With the old manifest in place the next start still sees a difference and goes on. A new
        // manifest left here would claim content that may not have reached the disk.
        EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf(before)) << failing;

        healed = true;
        events.clear();
        // Offer makes a new update centre, which stands for the next start of the game.
        Offer(after);
        UpdateCenter::Instance().StartNextDownload();
        EXPECT_TRUE(Installs()) << failing;
        EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf(after)) << failing;
    }
}

TEST_F(Update, WhileTheOldManifestIsPutBackAnInstalledOneIsOnTheDisk) {
    const Texts before{{"a", "old"}};
    const Texts after{{"a", "new"}};
    for (const auto& [key, text] : before) WriteText(Data(key), text);
    WriteText(Data("meta.json"), ManifestOf(before));
    // A file is renamed into its place after its bytes are synced, so this sees each state between renames.
    std::mutex mutex;
    // Collects what was installed at each sync: "old", "new", "none" when there was no manifest,
    // or the text itself when it was neither.
    std::set<std::string> installed;
    RecordSyncs([&](const std::string& path, bool folder) {
        std::string now = "none";
        if (std::filesystem::exists(Data("meta.json"))) {
            const std::string text = ReadText(Data("meta.json"));
            now = text == ManifestOf(before) ? "old" : text == ManifestOf(after) ? "new" : text;
        }
        // The hook can run on another thread than the test, so the set is guarded here and where
        // it is read below.
        const std::scoped_lock lock(mutex);
        installed.insert(now);
        // Fails the folder sync right after the rename, which forces the old manifest to be put
        // back. Syncs during that step see "new" until the old one is in place again.
        if (!healed && folder && now == "new") throw engine::IoError("Cannot sync " + path);
    });
    Offer(after);
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_FALSE(Installs());
    EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf(before));
    {
        const std::scoped_lock lock(mutex);
        // "none" would mean a moment without a manifest, in which a killed game would be left with
        // none installed. Any other text would be a half-written one.
        EXPECT_EQ(installed, (std::set<std::string>{"new", "old"}));
    }

    // The update tries again by itself, with the manifest that it downloaded.
    healed = true;
    Finish();
    EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf(after));
}

TEST_F(Update, OnlyThePlaceOfTheManifestIsKeptFromTheContent) {
    const Texts before{{"sub/meta.json", "old"}};
    WriteText(Data("sub/meta.json"), "old");
    WriteText(Data("meta.json"), ManifestOf(before));
    // The manifest's place is protected in whatever spelling reaches it: "./meta.json" and
    // "meta.json\download" in the archive at the top are passed over, and so is the listed
    // meta.json/x, which would need a folder there. Names that merely begin alike, or lie in
    // another folder, are installed.
    const Texts after{
        {"sub/meta.json", "new"},
        {"meta.json.old", "added"},
        {"top.zip", ZipOf({{"./meta.json", "x"}, {"meta.json\\download", "x"}, {"meta.json.bak", "bak"}})},
        {"deep/in.zip", ZipOf({{"meta.json", "inner"}})},
        {"meta.json.download", "a name like any other"},
        {"meta.json/x", "nor a file in its place"}};
    Offer(after);
    UpdateCenter::Instance().StartNextDownload();
    Finish();
    // Six files are listed but five are counted, as meta.json/x is left out of the list from the
    // start.
    EXPECT_THAT(events, Contains("keepUnzip 5/5"));
    std::filesystem::remove_all(Data("Update"));
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"deep/meta.json", "inner"},
                                         {"meta.json", ManifestOf(after)},
                                         {"meta.json.bak", "bak"},
                                         {"meta.json.download", "a name like any other"},
                                         {"meta.json.old", "added"},
                                         {"sub/meta.json", "new"}}));
}

TEST_F(Update, NoServerGetsAWrongFileInstalled) {
    const std::string right = Noise(60000);
    const std::string swapped = Noise(60000, 2);
    // Three kinds of wrong bytes: another text of the same length, one flipped bit, and further
    // below a body that is too short.
    std::string flipped = right;
    flipped[40000] ^= 1;
    const auto cut = [](Reply reply) { return reply.cutAfter = 10000, reply; };
    // Each try gets the next reply. The cut ones leave a part to be continued, the complete but
    // wrong ones have to be thrown away, and the 503 must not harm the part that is there.
    const std::vector<LoopbackServer::Handler> tricks{
        [=](const Request& request) { return cut(LoopbackServer::FileReply(request, right)); },
        [=](const Request& request) { return LoopbackServer::FileReply(request, swapped); },
        [=](const Request&) { return Reply{.body = flipped}; },
        [=](const Request&) { return Reply{.body = "too short"}; },
        [=](const Request& request) { return cut(LoopbackServer::FileReply(request, swapped)); },
        [=](const Request&) { return cut({.body = right}); },
        [=](const Request&) { return Reply{503}; },
        [=](const Request& request) { return cut(LoopbackServer::FileReply(request, right)); },
        [=](const Request& request) { return LoopbackServer::FileReply(request, right); },
    };
    WriteText(Data("file"), "old");
    Offer({{"file", right}});
    // Shared between the copies of the handler, and atomic because the server may call it on a
    // thread of its own.
    const auto tries = std::make_shared<std::atomic<size_t>>();
    server.Route("/v/file", [=, installed = Data("file")](const Request& request) {
        // Checks at each request that no earlier reply has touched the installed file.
        EXPECT_EQ(ReadText(installed), "old");
        // After the list is used up, its last reply, the right one, is given again.
        return tricks[std::min((*tries)++, tricks.size() - 1)](request);
    });
    UpdateCenter::Instance().StartNextDownload();
    Finish();
    // Compared as a bool, so a failure does not print 60,000 bytes twice.
    EXPECT_TRUE(ReadText(Data("file")) == right);
    // The sixth reply ignores the requested range and starts the file anew with 10,000 right
    // bytes. The 503 leaves them, the eighth reply adds another 10,000, and the ninth request
    // therefore asks from 20,000 on.
    EXPECT_EQ(server.Requests().back().headers.at("Range"), "bytes=20000-");
}

TEST_F(Update, AFailingInstallationIsNotCountedAndFromItsThirdTryOnWaits) {
    // The download is already there, so only the installation can fail.
    WriteText(Data("Update/folder/file"), "text");
    BreakSyncs([](const std::string& path, bool) { return path.starts_with(Data("folder/")); });
    Offer({{"folder/file", "text"}});
    UpdateCenter::Instance().StartNextDownload();
    for (int frame = 0; frame < 80; ++frame) {
        // Waiting for the pool before each frame makes the number of tries depend on frames and
        // not on the speed of the threads.
        engine::ThreadPool::Shared().WaitUntilIdle();
        Step();
    }
    // Without a wait between tries, 80 frames would allow far more than five. The progress stays
    // at 0, since a failed file is not counted as installed.
    EXPECT_EQ(std::ranges::count(events, "unzipSingleProgress 0"), 5);
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), Contains(HasSubstr("has failed 3 times")));
    EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf({}));

    healed = true;
    Finish();
    EXPECT_EQ(ReadText(Data("folder/file")), "text");
}

TEST_F(Update, ManyFilesThatNeedNoDownloadTakeNoStack) {
    constexpr int kCount = 100000;
    WriteText(Data("Update/a"), "text");
    for (int i = 0; i < kCount; ++i) {
        // Every tenth entry is a changed file whose download is present, the others are removals;
        // neither has to wait for the network.
        UpdateCenter::Instance().Add2UpdateList({"a", 4, Md5::Of(engine::AsBytes("text")), i % 10 ? -1 : 0});
    }
    UpdateCenter::Instance().StartNextDownload();
    // No frame has been stepped, so the whole list was gone through inside the one call. Going
    // deeper by a call for each entry would have needed 100,000 levels of stack.
    EXPECT_THAT(events, Contains("startUnzip"));
    EXPECT_EQ(std::ranges::count(events, "keepDownload 1 present"), kCount / 10);
    // Lets the work that the installation has handed to the pool end before the fixture is torn
    // down.
    engine::ThreadPool::Shared().WaitUntilIdle();
}

TEST_F(Update, AListenerMayEndTheUpdate) {
    std::string last;
    for (const char* id : {"downloadSingleProgress", "keepUnzip"}) {
        Listen(id, [&](const engine::Value&) {
            // Relies on the listener of the fixture, added earlier, having recorded the event
            // already. The update centre is destroyed while it is still sending that event, so it
            // must not touch itself afterwards.
            if (events.back() == last) UpdateCenter::DestroyInstance();
        });
    }
    // Ends the update in the middle of the downloads, in the middle of the installation, and after
    // the last file.
    for (const char* event : {"downloadSingleProgress 1/2", "keepUnzip 1/2", "keepUnzip 2/2"}) {
        last = event;
        Offer({{"a", "1"}, {"b", "2"}});
        events.clear();
        UpdateCenter::Instance().StartNextDownload();
        StepUntil([&] { return std::ranges::count(events, last) > 0; });
        // Gives late events a few frames to arrive; the check below wants the first occurrence of
        // the event to be the last entry.
        Step(5);
        EXPECT_EQ(std::ranges::find(events, last), events.end() - 1) << last;
    }
    // The last count comes after the manifest is in place, so ending the update there loses
    // nothing.
    EXPECT_EQ(ReadText(Data("meta.json")), ManifestOf({{"a", "1"}, {"b", "2"}})) << "Every file is in";
}

TEST_F(Update, ExtractionReplacesFilesAndPassesOverTheIgnored) {
    // Longer than its replacement, so bytes left over from the old text would show.
    WriteText("out/d/a", "an older and longer text");
    EXPECT_EQ(Extract(ZipOf({{"d/", ""}, {"d/a", "new"}, {"./meta.json", "x"}, {"meta.json.bak", "y"}})),
              "1/4 2/4 3/4 4/4 done");
    EXPECT_EQ(ReadFolder("out"), (Texts{{"d/a", "new"}, {"meta.json.bak", "y"}}));

    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 250; ++i) many.emplace_back(std::to_string(i), "");
    // Progress is told at most 100 times, also for 250 entries. Each report holds one slash and
    // the names hold none, so counting slashes counts reports.
    EXPECT_EQ(std::ranges::count(Extract(ZipOf(many)), '/'), 100);
}

TEST_F(Update, ExtractionStopsAtAnEntryThatIsOutsideOrDamaged) {
    const std::string absolute = std::filesystem::absolute("escaped");
    // An absolute path, a climb, a climb hidden behind a folder, and a backslash used as a
    // separator.
    for (const std::string& name : {absolute, {"../escaped"}, {"a/../../escaped"}, {"..\\escaped"}}) {
        EXPECT_THAT(Extract(ZipOf({{"first", "1"}, {name, "x"}, {"last", "2"}})), Not(EndsWith("done")))
            << name;
        // Entries are handled in order: what came before the bad one stays, and "last" is not
        // reached.
        EXPECT_EQ(ReadFolder("out"), (Texts{{"first", "1"}}));
        EXPECT_FALSE(std::filesystem::exists("escaped"));
    }
    std::string damaged = ZipOf({{"first", Noise(50000)}});
    // The flipped byte has to lie within the packed data of the entry. Noise hardly shrinks, so
    // offset 40,000 of 50,000 does.
    damaged[40000] ^= 1;
    EXPECT_THAT(Extract(damaged), HasSubstr("CRC"));
    EXPECT_THAT(Extract("no archive"), HasSubstr("Not a zip archive"));
    // "first" still has the text of the loop above: the damaged entry of the same name was not put
    // in its place.
    EXPECT_EQ(ReadFolder("out"), (Texts{{"first", "1"}}));
}

TEST_F(Update, ExtractionMakesTheFoldersThatAnArchiveDoesNotList) {
    WriteText("out/a", "a file where a folder is to be");
    WriteText("out/x/y/z/old", "in a folder where a file is to be");
    // Covers a file in the way of a folder, a folder in the way of a file, backslashes as
    // separators, and "e", which is a file first and must give way to e/f of the same archive.
    EXPECT_EQ(Extract(ZipOf(
                  {{"a/b/c", "1"}, {"w\\", ""}, {"x\\y\\z", "2"}, {"a/d", "3"}, {"e", "4"}, {"e/f", "5"}})),
              "1/6 2/6 3/6 4/6 5/6 6/6 done");
    EXPECT_EQ(ReadFolder("out"), (Texts{{"a/b/c", "1"}, {"a/d", "3"}, {"e/f", "5"}, {"x/y/z", "2"}}));
    // ReadFolder gives files only, so the empty folder has to be checked by itself.
    EXPECT_TRUE(std::filesystem::is_directory("out/w"));
}

TEST_F(Update, AnArchiveRemovesNothingBehindALinkThatLeadsOutside) {
    const Texts elsewhere{{"victim/kept", "v"}, {"file", "f"}};
    // Each entry needs something removed first: the folder "victim" to make way for a file, or
    // "file" to make way for a folder. Through the link, that would happen outside of "out".
    for (const auto& entry : {"link/victim", "link/file/x", "link/file/"}) {
        std::filesystem::remove_all("out");
        std::filesystem::remove_all("elsewhere");
        for (const auto& [path, text] : elsewhere) WriteText("elsewhere/" + path, text);
        std::filesystem::create_directories("out");
        // Absolute, because a relative target would be looked up from the folder that holds the
        // link.
        std::filesystem::create_directory_symlink(std::filesystem::absolute("elsewhere"), "out/link");
        EXPECT_THAT(Extract(ZipOf({{entry, ""}})), HasSubstr("outside")) << entry;
        EXPECT_EQ(ReadFolder("elsewhere"), elsewhere) << entry;
    }
}

TEST_F(Update, NoDownloadRemovesOrWritesBehindALinkThatLeadsOutside) {
    WriteText("elsewhere/x", "kept");
    std::filesystem::create_directories(Data("Update"));
    // The link sits in the download folder, so fetching sub/x would end in elsewhere/x, which
    // exists and has other content.
    std::filesystem::create_directory_symlink(std::filesystem::absolute("elsewhere"), Data("Update/sub"));
    Offer({{"sub/x", "new"}});
    UpdateCenter::Instance().StartNextDownload();
    EXPECT_FALSE(Installs());
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), Contains(HasSubstr("outside")));
    EXPECT_EQ(ReadFolder("elsewhere"), (Texts{{"x", "kept"}}));
    EXPECT_FALSE(std::filesystem::exists(Data("sub/x")));
}

TEST_F(Update, APackageHoldsNoArchiveThatCouldNotBeExtracted) {
    std::string damaged = ZipOf({{"a", Noise(50000)}});
    damaged[40000] ^= 1;
    // The second fault has the first four bytes of a zip file and nothing after them, so a check
    // of the signature alone would let it through.
    const std::pair<std::string, const char*> faults[] = {{"", "Not a zip archive"},
                                                          {"PK\3\4", "Not a zip archive"},
                                                          {ZipOf({{"../a", ""}}), "outside"},
                                                          {damaged, "CRC"}};
    for (const auto& [archive, fault] : faults) {
        const Texts sources{{"bundles.json", R"({"version": 1, "loose": ["ExternalRes/"]})"},
                            {"ExternalRes/in.zip", archive}};
        // Packing fails with the path of the archive and the reason, so the fault shows when the
        // package is made and not on a device.
        EXPECT_THAT(
            [&] { pack::Pack({.sources = FilesOf(sources)}); },
            ThrowsMessage<engine::ContentError>(AllOf(HasSubstr("ExternalRes/in.zip"), HasSubstr(fault))));
    }
}

TEST_F(Update, APackageNamesNothingThatTheGameKeepsForItself) {
    const std::pair<Texts, const char*> faults[] = {
        {{{"logs/a.txt", "1"}}, "logs/a.txt"},
        {{{"Update/meta.json", "1"}}, "Update/meta.json"},
        {{{"meta.json", "1"}}, "meta.json"},
        {{{"top.zip", ZipOf({{"logs/", ""}, {"logs/a.txt", "1"}})}}, "top.zip"},
    };
    for (const auto& [files, named] : faults) {
        Texts sources{
            {"bundles.json", R"({"version": 1, "loose": ["logs/", "Update/", "meta.json", "top.zip"]})"}};
        sources.insert(files.begin(), files.end());
        EXPECT_THAT(
            [&] { pack::Pack({.sources = FilesOf(sources)}); },
            ThrowsMessage<engine::ContentError>(AllOf(HasSubstr(named), HasSubstr("keeps for itself"))));
    }
    // Below a folder of the content those names are content like any other.
    const Texts sources{{"bundles.json", R"({"version": 1, "loose": ["ExternalRes/"]})"},
                        {"ExternalRes/logs/a.txt", "1"},
                        {"ExternalRes/in.zip", ZipOf({{"Update/b", "2"}})}};
    // The archive is unpacked where it lies, so its entry becomes ExternalRes/Update/b, which is
    // not the folder of the update.
    EXPECT_NO_THROW(pack::Pack({.sources = FilesOf(sources)}));
}

TEST_F(Update, AnEntryThatIsALinkBecomesAPlainFile) {
    const auto linked = [](const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string archive = ZipOf(entries);
        // The offset, counted from the signature of a central directory record, of the upper half
        // of the external attributes, where Unix tools keep the file mode. The two bytes, low one
        // first, make 0xA1FF, a symbolic link. The search finds the first record, so only the
        // first entry is changed.
        constexpr size_t kModeInDirectory = 40;
        return archive.replace(archive.find("PK\1\2") + kModeInDirectory, 2, "\xff\xa1");
    };
    EXPECT_THAT(Extract(linked({{"link", ".."}})), EndsWith("done"));
    EXPECT_EQ(std::filesystem::symlink_status("out/link").type(), std::filesystem::file_type::regular);
    // If the first entry became a real link to "..", the second would be written beside "out". As
    // a plain file, it gives way to a folder instead.
    EXPECT_THAT(Extract(linked({{"link", ".."}, {"link/escaped", "x"}})), EndsWith("done"));
    EXPECT_EQ(ReadFolder("out"), (Texts{{"link/escaped", "x"}}));
    EXPECT_FALSE(std::filesystem::exists("escaped"));
}

TEST_F(Update, TheReleaseRunsWhenTheInstalledManifestIsMissingUnusableOrOfAnotherVersion) {
    for (const char* installed : {"", "{", R"({"version": 2, "files": {}})"}) {
        std::filesystem::remove_all(Data());
        // The case without a text writes nothing and so stands for the missing manifest; the next
        // cannot be parsed, and the third has another version.
        if (*installed) WriteText(Data("meta.json"), installed);
        WriteText("data/Init.zip", "");
        EXPECT_EQ(Release(), "1/4 2/4 3/4 4/4 ");
        EXPECT_EQ(ReadFolder(Data()), ReadFolder("update"));
        EXPECT_FALSE(std::filesystem::exists("data/Init.zip"));
    }
    // With a fitting manifest installed nothing is copied, so a file that differs from the
    // packaged one must keep its text.
    WriteText(Data("buildInfo.json"), "updated");
    EXPECT_EQ(Release(), "nothing");
    EXPECT_EQ(ReadText(Data("buildInfo.json")), "updated");
}

TEST_F(Update, TheReleasedManifestIsPutInPlaceOnceWhatItListsIsOnTheDisk) {
    std::filesystem::remove(Data("meta.json"));
    // The manifest to be published is the packaged one here, so its text divides the syncs.
    RecordSyncsAround(ReadText("update/meta.json"));
    Release();
    EXPECT_EQ(ReadFolder(Data()), ReadFolder("update"));
    ExpectOnTheDiskBeforeTheManifest();
}

TEST_F(Update, APreparedReleaseKnowsThePackagedContentAndItsManifest) {
    std::filesystem::remove(Data("meta.json"));
    const std::string packaged = PathHelper::AppContentPath();
    const ResRelease& release = UpdateCenter::Instance().InitResManifest(packaged);
    // The paths are known after the preparation alone, without StartRelease.
    EXPECT_EQ(std::pair(release.FileReleasePath(), release.Md5Path()),
              std::pair(packaged, packaged + "meta.json"));
}

TEST_F(Update, TheReleaseExtractsAnArchiveAsAnUpdateDoes) {
    // Both archives hold a meta.json. The one at the top would land on the manifest and is passed
    // over; the other goes into ExternalRes and is installed.
    const std::string top = ZipOf({{"meta.json", "x"}, {"c", "3"}});
    const std::string inner = ZipOf({{"a/b", "1"}, {"meta.json", "2"}});
    WritePackage({{"bundles.json", R"({"version": 1, "loose": ["ExternalRes/", "top.zip"]})"},
                  {"ExternalRes/in.zip", inner},
                  {"top.zip", top}});
    std::filesystem::remove(Data("meta.json"));
    Release();
    // The expected content is the packaged one with each archive replaced by its entries.
    Texts released = ReadFolder("update");
    released.erase("ExternalRes/in.zip");
    released.erase("top.zip");
    released.insert({{"ExternalRes/a/b", "1"}, {"ExternalRes/meta.json", "2"}, {"c", "3"}});
    EXPECT_EQ(ReadFolder(Data()), released);
}

TEST_F(Update, TheReleaseTurnsAnOlderBuildsFilesIntoFoldersAndFoldersIntoFiles) {
    WritePackage({{"bundles.json", R"({"version": 1, "loose": ["ExternalRes/"]})"},
                  {"ExternalRes/in.zip", ZipOf({{"a/b", "1"}})},
                  {"ExternalRes/c/d", "2"},
                  {"ExternalRes/e", "3"}});
    std::filesystem::remove(Data("meta.json"));
    // Old files "a" and "c" are where folders have to go, and the old folder "e" is where a file
    // has to go.
    for (const char* older : {"ExternalRes/a", "ExternalRes/c", "ExternalRes/e/f"})
        WriteText(Data(older), "old");
    engine::SyncChangedFolders();
    Release();
    Texts released = ReadFolder("update");
    released.erase("ExternalRes/in.zip");
    released["ExternalRes/a/b"] = "1";
    EXPECT_EQ(ReadFolder(Data()), released);
}

TEST_F(Update, AReleaseThatCannotWriteIsLoggedAndRunsAgain) {
    std::filesystem::remove(Data("meta.json"));
    BreakSyncs([](const std::string& path, bool) { return path.starts_with(Data("AssetBundles/")); });
    Release();
    // The release ends and reports even when it fails; Release() would otherwise go on waiting.
    EXPECT_THAT(TakeAllErrors(), ElementsAre(HasSubstr("Cannot sync")));
    // The manifest comes last, so its absence marks the release as unfinished and makes the next
    // one run.
    EXPECT_FALSE(std::filesystem::exists(Data("meta.json")));
    healed = true;
    Release();
    EXPECT_EQ(ReadFolder(Data()), ReadFolder("update"));
}

TEST_F(Update, OffAndroidOnlyContentWithAnInitArchiveIsReleased) {
    engine::Application::SetProfile(engine::Profile::Desktop);
    WriteText(PathHelper::AppContentPath() + "meta.json", ReadText("update/meta.json"));
    // The manifest alone does not start a release in this profile; adding Init.zip does.
    EXPECT_EQ(Release(), "nothing");
    WriteText(PathHelper::AppContentPath() + "Init.zip", "");
    Release();
    EXPECT_EQ(ReadFolder(Data()), ReadFolder("update"));
}

TEST_F(Update, StartUpRemovesWhatIsLeftOverButWhatTheUpdateGoesOnWithAndWhatMayBeContent) {
    const std::string partial = PartialDownload("ab", 5);
    // "same" is already installed and needs no download, while "wanted" and "sub/wanted" are still
    // to come, so their partial downloads are worth keeping. y.download is listed as content,
    // z.download lacks the tail of a partial download, and x.download lies outside the Update
    // folder, so these stay too.
    const Texts kept{{"meta.json", ManifestOf({{"same", "1"}})},
                     {"Update/meta.json",
                      ManifestOf({{"same", "1"}, {"wanted", "2"}, {"sub/wanted", "3"}, {"y.download", "4"}})},
                     {"Update/wanted\\download", partial},
                     {"Update/sub/wanted\\download", partial},
                     {"Update/y.download", partial},
                     {"Update/z.download", "no partial download"},
                     {"x.download", partial},
                     {"x.draft", "content"},
                     {"meta.json.download", "content"}};
    // Partial downloads go when the downloaded manifest does not ask for them or the file is
    // installed already. old.download has the older naming but is known by its tail. Drafts go
    // wherever they lie, also with a number at the end.
    const Texts leftOver{{"Update/same\\download", partial},
                         {"Update/gone\\download", partial},
                         {"Update/meta.json\\download", partial},
                         {"Update/old.download", partial},
                         {"Update/sub/old.download", partial},
                         {"file\\draft", "half"},
                         {"file\\draft-2", "half"},
                         {"sub/deep\\draft", "half"}};
    for (const Texts& files : {kept, leftOver}) {
        for (const auto& [path, text] : files) Leave(Data(path), text);
    }
    Leave("data/preferences.json\\draft", "half");

    engine::SceneObject& next = engine::SceneObject::Create("next");
    // Inactive until the release is through, which makes its activation the sign that start-up has
    // ended.
    next.SetActive(false);
    engine::SceneObject::Create("first").AddComponent<FirstRunRelease>().next = &next;
    Step();
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_EQ(ReadFolder(Data()), kept);
    EXPECT_FALSE(std::filesystem::exists("data/preferences.json\\draft"));
}

TEST_F(Update, AScratchFileThatAWriterHoldsIsNotRemoved) {
    // Until Commit the text is in file\draft, a name that the clean-up would otherwise remove.
    engine::ReplacementFile writer(Data("file"));
    writer.Write(engine::AsBytes("written"));
    std::filesystem::create_directories(Data("Update"));
    // Held in an optional so that reset() below can close it while the test goes on.
    std::optional<PartialFile> download(std::in_place, Data("Update/gone"));
    download->Restart(5);
    download->Append(engine::AsBytes("ab"));
    RemoveLeftOverFiles();
    // Both scratch files are still there because their writers are alive; the partial one already
    // ends in its total of 5 and its count of 2.
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"meta.json", ManifestOf({})},
                                         {"file\\draft", "written"},
                                         {"Update/gone\\download", PartialDownload("ab", 5)}}));

    writer.Commit();
    download.reset();
    // With its writer closed, the partial download is a left-over that no manifest asks for. The
    // committed file has its proper name by now and stays.
    RemoveLeftOverFiles();
    EXPECT_EQ(ReadFolder(Data()), (Texts{{"meta.json", ManifestOf({})}, {"file", "written"}}));
}

TEST_F(Update, ThePackageIsReadByNameOrPathAndCopiedByFolder) {
    ApkReader& package = ApkReader::Instance();
    package.Setup("packaged", "stockade.pkg", "home");
    // A path that begins with the first argument of Setup is taken as a path into the package.
    EXPECT_EQ(package.ReadAll("packaged/meta.json"), engine::ReadFile("update/meta.json"));
    EXPECT_FALSE(package.CopyFile("none", "none"));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Info), Contains("Can not find entry assets/none"));
    EXPECT_TRUE(package.CopyDirectory("AssetBundles", "copy"));
    // The copy lands below the third argument of Setup and keeps the name of the folder, hence
    // home/copy/AssetBundles.
    EXPECT_EQ(ReadFolder("home/copy/AssetBundles"), ReadFolder("update/AssetBundles"));
}

}  // namespace
