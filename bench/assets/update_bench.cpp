// Each of ours runs beside its bare library. "heap_KiB" is the most that the heap grew while it ran.

#include <array>
#include <cstdio>
#include <thread>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/core.h>
#include <malloc.h>
#include <unistd.h>
#include <zip.h>

#include "assets/update/download_manager.h"
#include "assets/update/left_over_files.h"
#include "assets/update/unzip.h"
#include "assets/update/update_center.h"
#include "framework/core/event_buses.h"
#include "framework/data/md5.h"
#include "framework/data/path_helper.h"
#include "support/files.h"
#include "support/loopback_server.h"

namespace {

// Measures the stages of an asset update (download, extraction, installation) and the removal of
// left-over files. Download and extraction go through `RunJobs`, which steps a world until the
// job's callback fires, while their raw counterparts call libcurl and libzip directly on the same
// input. `InstallUpdate` is driven by events instead: its listeners set the flags that `StepUntil`
// waits for. Downloads and extractions write to relative paths in the current folder and remove
// their output within the round, so the next round starts without it.
constexpr size_t kDownloadSize = 256 << 20;
constexpr size_t kEntrySize = 2 << 20;
constexpr size_t kEntryCount = 32;
constexpr int kUpdateFiles = 300;
constexpr size_t kUpdateFileSize = 2000;

/// Answers each request with `kDownloadSize` bytes, doing so little that the client is what is measured.
class Firehose {
public:
    // The address names no port, so the kernel picks a free one, and `getsockname` reads it back
    // for `url`. The thread starts last, when the socket is listening and `m_block` is filled,
    // because it uses both at once.
    Firehose() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(m_socket, generic, length) || listen(m_socket, 1) ||
            getsockname(m_socket, generic, &length)) {
            throw std::runtime_error("Cannot listen");
        }
        url = fmt::format("http://127.0.0.1:{}/file", ntohs(address.sin_port));
        m_thread = std::thread([this] {
            for (int client; (client = accept(m_socket, nullptr, nullptr)) >= 0; close(client)) Serve(client);
        });
    }

    // Shutting the listening socket down makes the blocked `accept` fail, which ends the thread's
    // loop. The descriptor is closed only after the join, so its number cannot be reused while the
    // thread may still call `accept` on it.
    ~Firehose() {
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        close(m_socket);
    }

    std::string url;

private:
    void Serve(int client) const {
        std::array<char, 4096> request;
        recv(client, request.data(), request.size(), 0);
        const std::string head =
            fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: {}\r\n\r\n", kDownloadSize);
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        // 256 MiB in blocks of 1 MiB makes 256 sends, exactly the announced length.
        // `kDownloadSize` must stay a multiple of the block size, or the body would run past its
        // Content-Length. `MSG_NOSIGNAL` keeps a client that hangs up early from ending the
        // process with SIGPIPE.
        for (size_t sent = 0; sent < kDownloadSize; sent += m_block.size()) {
            send(client, m_block.data(), m_block.size(), MSG_NOSIGNAL);
        }
    }

    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
    std::string m_block = support::Noise(1 << 20);
    std::thread m_thread;
};

// glibc counts small blocks in `uordblks` and the large ones that it maps separately in `hblkhd`,
// so both are needed to see big buffers.
double HeapKiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

/// Times `start`, which is given a finish callback, and the frames until that is called.
template <class Start>
void RunJobs(benchmark::State& state, const char* output, Start start) {
    engine::World world;
    // Called ahead of the first heap reading, so that what this call itself allocates is not
    // charged to the job.
    DownloadManager::Instance();
    const double before = HeapKiB();
    double most = before;
    for (auto _ : state) {
        bool finished = false;
        // An error sets `finished` too, since the loop below has no other way out. The callback
        // refers to locals of this round, which stay alive because the round waits for it.
        start([&](auto& /*job*/, const std::optional<Error>& error) {
            if (error) state.SkipWithError(error->Description.c_str());
            finished = true;
        });
        // The end is noticed at the next step, so a round's time is coarse by about 5 ms. The heap
        // is sampled once in each step.
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world.Step(0.005f);
            most = std::max(most, HeapKiB());
        }
        // Works for the single file of a download and for the folder of an extraction. It is
        // inside the timing, as the removal is in the raw versions.
        std::filesystem::remove_all(output);
    }
    state.counters["heap_KiB"] = most - before;
}

void SetBytes(benchmark::State& state, size_t each) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(each));
}

void Download(benchmark::State& state) {
    const Firehose server;
    RunJobs(state, "file", [&](auto finish) { DownloadManager::StartDownLoad(server.url, "file", finish); });
    SetBytes(state, kDownloadSize);
}

void DownloadRaw(benchmark::State& state) {
    const Firehose server;
    for (auto _ : state) {
        FILE* file = std::fopen("file", "wb");
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, server.url.c_str());
        // With no write callback set, libcurl passes what it receives to `fwrite` on this `FILE*`,
        // so the file must stay open until the transfer has ended.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("The download failed");
        curl_easy_cleanup(curl);
        std::fclose(file);
        std::filesystem::remove("file");
    }
    SetBytes(state, kDownloadSize);
}

/// Its entries shrink to about half.
void WriteArchive() {
    // The archive is shared by both extraction benchmarks and by the repeated calls that the
    // library makes to settle on an iteration count.
    if (std::filesystem::exists("archive.zip")) return;
    std::string text = support::Noise(kEntrySize);
    // Keeps four of the eight bits, so 0xA7 becomes 0x07. With 16 possible values a byte needs
    // about four bits once compressed.
    for (char& byte : text) byte &= 0x0f;
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = 0; i < kEntryCount; ++i) entries.emplace_back(std::to_string(i), text);
    support::WriteText("archive.zip", support::ZipOf(entries));
}

void Extract(benchmark::State& state) {
    WriteArchive();
    RunJobs(state, "out",
            [](auto finish) { Unzip::Create("archive.zip", "out")->Start("meta.json", finish); });
    SetBytes(state, kEntrySize * kEntryCount);
}

void ExtractRaw(benchmark::State& state) {
    WriteArchive();
    std::array<char, 8192> buffer;
    for (auto _ : state) {
        std::filesystem::create_directory("out");
        zip_t* archive = zip_open("archive.zip", ZIP_RDONLY, nullptr);
        for (size_t i = 0; i < kEntryCount; ++i) {
            zip_file_t* entry = zip_fopen_index(archive, i, 0);
            FILE* file = std::fopen(fmt::format("out/{}", zip_get_name(archive, i, 0)).c_str(), "wb");
            // Without a stdio buffer each chunk of up to 8 KiB goes straight to the kernel, 256 of
            // them for an entry of 2 MiB. Nothing is then left in user space when `fdatasync`
            // runs, which could not see it there. The call has to come before the first write to
            // the stream.
            std::setvbuf(file, nullptr, _IONBF, 0);
            // `zip_fread` gives 0 at the end and -1 on failure. The count is signed, so both end
            // the loop.
            for (zip_int64_t count; (count = zip_fread(entry, buffer.data(), buffer.size())) > 0;) {
                std::fwrite(buffer.data(), 1, static_cast<size_t>(count), file);
            }
            // As the extractor does, so that a power cut keeps what it wrote.
            fdatasync(fileno(file));
            std::fclose(file);
            zip_fclose(entry);
        }
        zip_discard(archive);
        std::filesystem::remove_all("out");
    }
    SetBytes(state, kEntrySize * kEntryCount);
}

/// Leaves what is written where a power cut may take it.
struct NoSync final : engine::DiskSync {
    void SyncData(int /*descriptor*/, const std::string& /*path*/) override {}
    void SyncFolder(int /*descriptor*/, const std::string& /*path*/) override {}
};

/// Steps the world, without pausing, until `done`.
void StepUntil(engine::World& world, const bool& done) {
    while (!done) {
        world.Step(0.001f);
        std::this_thread::yield();
    }
}

/// Installs an update of `kUpdateFiles` small files in ten folders, downloaded already, and then its
/// manifest: synced with the disk, or with the argument 0 not.
void InstallUpdate(benchmark::State& state) {
    engine::World world;
    DownloadManager::Instance();
    if (state.range(0) == 0) engine::DiskSync::Install(std::make_unique<NoSync>());
    std::string listing;
    for (int i = 0; i < kUpdateFiles; ++i) {
        // For example, file 37 becomes "folder7/file37", and each folder gets 30 files.
        const std::string key = fmt::format("folder{}/file{}", i % 10, i);
        const std::string text = support::Noise(kUpdateFileSize, i);
        support::WriteText(PathHelper::DownloadPath() + key, text);
        // Hash and size come from the very text that was just written, so the manifest agrees with
        // the file on disk.
        listing += fmt::format(R"({}"{}": {{"hash": "{}", "size": "{}"}})", i == 0 ? "" : ", ", key,
                               Md5::Of(engine::AsBytes(text)), text.size());
    }
    support::LoopbackServer server;
    server.ServeFile("/meta.json", R"({"version": 2, "files": {)" + listing + "}}");
    bool compared = false;
    bool installed = false;
    // Kept in named variables because the same objects are handed to the removal calls after the
    // loop.
    const Zol::ObjEvtCallback compare = [&](const engine::Value&) { compared = true; };
    const Zol::EvtCallback install = [&] { installed = true; };
    Zol::CrossCtxEvtManager::AddEvtListener("metaDownloadFinish", compare);
    Zol::CrossCtxEvtManager::AddNoArgEvtListener("unzipFinish", install);

    for (auto _ : state) {
        // Preparing a round is not timed: the installed manifest goes back to version 1 with no
        // files, so that version 2 lists all 300 as new, and a fresh update centre fetches it.
        state.PauseTiming();
        support::WriteText(PathHelper::DataPath() + "meta.json", R"({"version": 1, "files": {}})");
        UpdateCenter::DestroyInstance();
        UpdateCenter::Instance().InitUpdateCheckData(server.Url("/meta.json"));
        // Both flags are still true from the round before, and would end the waits below at once.
        compared = installed = false;
        UpdateCenter::Instance().DownloadMeta();
        StepUntil(world, compared);
        state.ResumeTiming();

        UpdateCenter::Instance().StartNextDownload();
        StepUntil(world, installed);
    }
    // The listeners refer to the local flags, so they must be gone before this function returns.
    Zol::CrossCtxEvtManager::RemoveEvtListener("metaDownloadFinish", compare);
    Zol::CrossCtxEvtManager::RemoveNoArgEvtListener("unzipFinish", install);
    UpdateCenter::DestroyInstance();
    world.Step(0.001f);
    engine::DiskSync::Install(nullptr);
}

/// Looks for what is left over in a data folder of `range(0)` files in folders of 100, which an installed
/// manifest lists; with the argument 1 there is a partial download to remove, which makes it read the
/// manifests.
void RemoveLeftOvers(benchmark::State& state) {
    std::string listing;
    for (int i = 0; i < state.range(0); ++i) {
        // File 250 goes to "folder2/file250", so 1000 files fill 10 folders and 10000 fill 100.
        const std::string key = fmt::format("folder{}/file{}", i / 100, i);
        support::WriteText(PathHelper::DataPath() + key, "");
        listing +=
            fmt::format(R"({}"{}": {{"hash": "{}", "size": "0"}})", i == 0 ? "" : ", ", key, Md5::Of({}));
    }
    support::WriteText(PathHelper::DataPath() + "meta.json", R"({"version": 1, "files": {)" + listing + "}}");
    // On Linux a backslash is an ordinary character in a name, so this is one file directly in the
    // download folder and needs no folder "gone".
    const std::string leftOver = PathHelper::DownloadPath() + "gone\\download";
    std::filesystem::create_directories(PathHelper::DownloadPath());
    for (auto _ : state) {
        if (state.range(1) != 0) {
            state.PauseTiming();
            // The timed call removes the file, so each round needs a new, empty one.
            std::fclose(std::fopen(leftOver.c_str(), "w"));
            state.ResumeTiming();
        }
        RemoveLeftOverFiles();
    }
    std::filesystem::remove_all(PathHelper::DataPath());
}

// The CPU time covers all threads of the process, and so includes the server's thread in both
// download benchmarks.
BENCHMARK(Download)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadRaw)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Extract)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractRaw)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InstallUpdate)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveLeftOvers)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
