/*
 * Runs downloads against a server on this machine and checks the bytes that arrive, the range that
 * was asked for and the files left behind. Data goes into a partial file beside the target, whose
 * 20-byte tail notes the total and the bytes written so far. The next attempt reads that tail,
 * asks for the rest, and the finished file takes the target's name. The later tests drive the
 * partial file alone, without a server, also while another thread tries to remove it.
 */
#include <fstream>
#include <thread>

#include "assets/update/download_manager.h"
#include "assets/update/partial_file.h"
#include "engine/core/files.h"
#include "support/files.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/world_test.h"

namespace {

using namespace testing;
using support::LoopbackServer;
using support::ReadText;
using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

constexpr size_t kSize = 100000;
constexpr size_t kCut = 30000;
const std::string kPartial = std::string("file") + PartialFile::kSuffix;

/// As the downloader writes it, in place.
void Overwrite(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// Each test begins in a folder of its own, without what another one has left.
class Download : private support::ScratchFolder, public support::WorldTest {
protected:
    Download() { DownloadManager::Instance(); }

    // The outer optional tells whether the task has finished, the inner one whether it failed.
    // emplace fills the outer one even when the error is empty, so a success ends the wait too.
    std::optional<Error> Run(HttpRequest request, const std::string& target = "file") {
        std::optional<std::optional<Error>> outcome;
        const auto task = std::make_shared<HttpDownloadTask>();
        task->SetSavePath(target);
        task->SetOnTaskFinishCallback(
            [&](auto&, const std::optional<Error>& error) { outcome.emplace(error); });
        task->SetOnTaskProgressCallback([&](auto&, int64_t cur, int64_t) { progress.push_back(cur); });
        request.SetTimeout(60);
        task->Start(std::move(request));
        StepUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    std::optional<Error> Run() { return Run(HttpRequest(server.Url("/file"))); }

    /// Leaves a partial file of `kCut` bytes.
    void Interrupt() {
        // An older partial file would move the starting offset, so it goes first. The server then
        // announces the whole file and breaks off after `kCut` bytes.
        std::filesystem::remove(kPartial);
        server.Route("/file", Reply{.body = file, .cutAfter = kCut});
        ASSERT_THAT(Run(), Optional(Error{.Code = -1, .Description = "Server disconnect"}));
    }

    std::string LastRange() const { return server.Requests().back().headers.at("Range"); }

    LoopbackServer server;
    const std::string file = support::Noise(kSize);
    std::vector<int64_t> progress;
};

TEST_F(Download, AnInterruptedOneFetchesOnlyWhatIsMissing) {
    support::WriteText("file", "an older file");
    Interrupt();
    EXPECT_EQ(LastRange(), "bytes=0-");
    // The tail is the mark PART, then the total and the written count as 64-bit little-endian
    // numbers: a0 86 01 is 100000 and 30 75 is 30000. The length is given because the text
    // contains zero bytes. The older file is gone by now, although the download failed.
    const std::string tail("PART\xa0\x86\x01\0\0\0\0\0\x30\x75\0\0\0\0\0\0", 20);
    EXPECT_TRUE(support::ReadFolder(".") == (support::Texts{{kPartial, file.substr(0, kCut) + tail}}));

    server.ServeFile("/file", file);
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(LastRange(), "bytes=30000-");
    EXPECT_TRUE(support::ReadFolder(".") == (support::Texts{{"file", file}}));
    // `progress` holds both runs, so it is sorted only if the second one counts from the bytes
    // already there and not from zero.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), static_cast<int64_t>(kSize));
}

TEST_F(Download, AReplyThatDoesNotFitThePartialFileStartsItAgain) {
    const std::string longer = support::Noise(kSize + 5, 2);
    const std::string sameSize = support::Noise(kSize, 3);
    const auto fromWrongOffset = [file = file](Request request) {
        if (request.headers["Range"] != "bytes=0-") request.headers["Range"] = "bytes=100-";
        return LoopbackServer::FileReply(request, file);
    };
    // Three replies to a request from byte 30000: the whole of another file, the right range of a
    // file with a total of 100005 instead of 100000, and a range that begins at 100. In each case
    // the one task starts again by itself and still succeeds.
    const std::pair<LoopbackServer::Handler, std::string> cases[] = {
        {[=](const Request&) { return Reply{.body = sameSize}; }, sameSize},
        {[=](const Request& request) { return LoopbackServer::FileReply(request, longer); }, longer},
        {fromWrongOffset, file},
    };
    for (const auto& [handler, expected] : cases) {
        Interrupt();
        server.Route("/file", handler);
        EXPECT_EQ(Run(), std::nullopt);
        EXPECT_TRUE(ReadText("file") == expected);
    }
}

TEST_F(Download, APartialFileWithADamagedTailIsDropped) {
    // Offset 0 is the first letter of the mark. Offset 12 is the low byte of the written count,
    // which turns 30000 into 30001 and no longer fits the file's length.
    for (const size_t offset : {size_t{0}, size_t{12}}) {
        Interrupt();
        std::string partial = ReadText(kPartial);
        ++partial[kCut + offset];
        Overwrite(kPartial, partial);
        server.ServeFile("/file", file);
        EXPECT_EQ(Run(), std::nullopt);
        EXPECT_EQ(LastRange(), "bytes=0-");
        EXPECT_TRUE(ReadText("file") == file);
    }
}

TEST_F(Download, TheOffsetHasSixtyFourBitsAndARefusedOneDropsThePartialFile) {
    // 5 GiB is 5368709120, which 32 bits would cut down to 1073741824. The tail claims a total of
    // 8 GiB, so the offset looks valid until the server, whose file has 100000 bytes, refuses it
    // with 416.
    constexpr int64_t kWritten = int64_t{5} << 30;
    Overwrite(kPartial, "");
    std::filesystem::resize_file(kPartial, kWritten);
    std::ofstream(kPartial, std::ios::app) << std::string("PART\0\0\0\0\2\0\0\0\0\0\0\x40\1\0\0\0", 20);
    server.ServeFile("/file", file);
    EXPECT_THAT(Run(), Optional(Field(&Error::Code, 416)));
    EXPECT_EQ(LastRange(), "bytes=5368709120-");
    EXPECT_FALSE(std::filesystem::exists(kPartial));
}

TEST_F(Download, AnEmptyFileArrivesWhateverTheServerMakesOfItsRange) {
    // From offset 0, a 416 means that there is no first byte, so it counts as an empty file, with
    // or without a Content-Range. From a later offset it is an error.
    for (const Reply& reply : {Reply{}, Reply{416}, Reply{416, "", {{"Content-Range", "bytes */0"}}}}) {
        server.Route("/file", reply);
        EXPECT_EQ(Run(), std::nullopt);
        EXPECT_EQ(ReadText("file"), "");
    }
}

TEST_F(Download, AnUnusableReplyGivesItsErrorAndNoFile) {
    const auto part = [](const char* range) { return Reply{206, "0123456789", {{"Content-Range", range}}}; };
    const std::tuple<Reply, int, std::string> cases[] = {
        {{404}, 404, "Not Found"},
        {{.body = "text", .chunked = true}, -1, "Content-Length is null"},
        {part("bytes 0-9"), -1, "Content-Range is null"},
        {part("bytes 0-9/*"), -1, "Content-Range is null"},
        {part("bytes 5-14/15"), -1, "Content-Range is not the one asked for"},
        {part("bytes 0-4/5"), -1, "Server sent more than the total"},
        {part("bytes 0-9/20"), -1, "Server disconnect"},
    };
    // The ranges fail in turn for having no total, an unknown total, a start at 5 when 0 was asked
    // for, ten bytes where five were announced, and ten bytes of twenty.
    for (const auto& [reply, code, description] : cases) {
        server.Route("/file", reply);
        EXPECT_THAT(Run(), Optional(Error{.Code = code, .Description = description})) << description;
        EXPECT_FALSE(std::filesystem::exists("file"));
    }
}

TEST_F(Download, ATargetOrAHostThatIsOfNoUseIsReported) {
    server.ServeFile("/file", file);
    const HttpRequest request(server.Url("/file"));
    EXPECT_THAT(Run(request, ""), Optional(Error{.Code = -1, .Description = "File path is empty"}));
    EXPECT_THAT(Run(request, "no/folder"), Optional(Field(&Error::Description, HasSubstr("Cannot write"))));
    EXPECT_THAT(Run(HttpRequest("file:///etc/passwd")), Optional(Field(&Error::Domain, ErrorDomain::Http)));
    LoopbackServer stranger(LoopbackServer::Security::kSelfSigned);
    EXPECT_THAT(Run(HttpRequest(stranger.Url("/file"))),
                Optional(Field(&Error::Code, ErrorCode::HttpServerCertificateUntrusted)));

    // No name has so long a label, so none is looked up.
    HttpRequest elsewhere("http://" + std::string(70, 'a') + ".invalid/file");
    // The name in the address cannot be resolved, so the file can arrive only by way of this host.
    elsewhere.SetCandidateHosts(server.Host());
    EXPECT_EQ(Run(elsewhere), std::nullopt);
    EXPECT_TRUE(ReadText("file") == file);
}

/// Partial files alone, as the downloader writes them.
class PartialDownload : private support::ScratchFolder, public Test {
protected:
    /// Goes on with the download of `content` where the partial file ends, as a server that honours the range
    /// does, up to `end`.
    static void GoOn(PartialFile& file, std::string_view content, size_t end) {
        constexpr size_t kPiece = 16;
        // The total is noted once, at the start. A file that is taken up again keeps the total in
        // its tail and goes on from its own written count.
        if (file.Written() == 0) file.Restart(std::ssize(content));
        for (auto at = static_cast<size_t>(file.Written()); at < end; at += kPiece) {
            file.Append(engine::AsBytes(content.substr(at, std::min(kPiece, end - at))));
        }
    }
};

TEST_F(PartialDownload, OneThatIsTakenUpIsHeldFromThen) {
    const std::string content = "a download in two goes";
    {
        PartialFile first("file");
        GoOn(first, content, 5);
    }
    PartialFile second("file");
    // `second` holds the file from its construction, before it has written anything, so a sweep
    // already has to leave it alone.
    EXPECT_FALSE(engine::RemoveIfAbandoned(kPartial));
    // Another download of the file may take it up beside it.
    EXPECT_EQ(PartialFile("file").Written(), 5);

    GoOn(second, content, content.size());
    second.Complete();
    EXPECT_TRUE(support::ReadFolder(".") == (support::Texts{{"file", content}}));
}

TEST_F(PartialDownload, ALinkInItsPlaceIsNotFollowedButBegunAgain) {
    const std::string elsewhere = std::string("elsewhere") + PartialFile::kSuffix;
    {
        PartialFile other("elsewhere");
        GoOn(other, "another download", 5);
    }
    const std::string left = ReadText(elsewhere);
    // The link leads to a valid partial file with 5 bytes. Following it would take up those bytes
    // and write into the other download, so the count has to be 0 and the other file unchanged.
    std::filesystem::create_symlink(elsewhere, kPartial);

    const std::string content = "a download of its own";
    PartialFile file("file");
    EXPECT_EQ(file.Written(), 0);
    GoOn(file, content, content.size());
    file.Complete();
    EXPECT_TRUE(support::ReadFolder(".") == (support::Texts{{"file", content}, {elsewhere, left}}));
}

TEST_F(PartialDownload, NoneIsLostToASweepMeanwhile) {
    constexpr int kDownloads = 3000;
    std::jthread sweep([](const std::stop_token& stop) {
        while (!stop.stop_requested()) engine::RemoveIfAbandoned(kPartial);
    });
    int failed = 0;
    std::string firstFailure;
    for (int download = 0; download < kDownloads; ++download) {
        // Each round has bytes of its own, so leftovers from an earlier round would show in the
        // comparison.
        const std::string content = support::Noise(100, download);
        std::string failure;
        try {
            // Interrupted, and then taken up again, or begun again when the sweep removed it meanwhile.
            {
                PartialFile first("file");
                GoOn(first, content, 40);
            }
            // If the sweep struck between the two, the written count is 0 and GoOn begins again;
            // otherwise it goes on from 40. Both ways must end with the same file.
            PartialFile second("file");
            GoOn(second, content, content.size());
            second.Complete();
            if (ReadText("file") != content) failure = "other bytes";
        } catch (const engine::IoError& error) {
            failure = error.what();
        }
        if (failure.empty()) continue;
        if (failed++ == 0) firstFailure = failure;
    }
    sweep.request_stop();
    EXPECT_EQ(failed, 0) << "of " << kDownloads << ", the first: " << firstFailure;
}

}  // namespace
