/*
 * Runs HTTP exchanges on one worker thread around a libcurl multi handle. Send builds a transfer
 * on the caller's thread and queues it; the worker takes over the queue, lets libcurl do the
 * socket work, ends finished and silent transfers, and sleeps until there is traffic, a wake-up or
 * the next deadline. The queue, the stop flag and the wake-up connect the two threads. The URL
 * checks use libcurl's own parser.
 */
#include "engine/net/http_transport.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <arpa/inet.h>

#include "engine/net/http_transfer.h"

namespace engine {
namespace {

/// Empty when the URL has no such part.
std::string PartOf(CURLU* url, CURLUPart which) {
    char* part = nullptr;
    if (curl_url_get(url, which, &part, 0) != CURLUE_OK) return {};
    const std::unique_ptr<char, decltype(&curl_free)> owned(part, curl_free);
    return part;
}

/// Takes a host as a URL writes it: an IPv6 address in brackets.
bool IsLoopback(const std::string& host) {
    in_addr v4;
    in6_addr v6;
    const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    if (bracketed)
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return curl_strequal(host.c_str(), "localhost");
}

}  // namespace

class HttpTransport::Worker {
public:
    // The flag must be set before the wake-up, or the worker could poll again without seeing it.
    // Joining first lets the remaining transfers be destroyed on this thread, without a call to
    // End.
    ~Worker() {
        m_stopping = true;
        curl_multi_wakeup(m_multi.get());
        m_thread.join();
    }

    void Add(std::unique_ptr<HttpTransfer> transfer) {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(transfer));
        // A wake-up that comes while the worker is not polling is not lost: it makes the next poll
        // return at once.
        curl_multi_wakeup(m_multi.get());
    }

private:
    using Clock = HttpTransfer::Clock;

    void Run() {
        while (!m_stopping) {
            BeginWaiting();
            // Read before the sockets are served: what waits there unread is not the server's silence.
            const Clock::time_point now = Clock::now();
            int running = 0;
            curl_multi_perform(m_multi.get(), &running);
            // Finished transfers go first, so that one completed just now is not reported as timed
            // out.
            EndFinished();
            EndSilent(now);
            curl_multi_poll(m_multi.get(), nullptr, 0, MillisecondsToNextDeadline(), nullptr);
        }
    }

    void BeginWaiting() {
        const std::lock_guard lock(m_mutex);
        // libcurl's callbacks hold the transfer's address. Growing the vector moves only the
        // pointers, not the transfers.
        for (auto& transfer : m_waiting) m_running.emplace_back(std::move(transfer))->Begin(m_multi.get());
        m_waiting.clear();
    }

    void EndFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            const auto finished = std::ranges::find(m_running, message->easy_handle, &HttpTransfer::Handle);
            (*finished)->End(message->data.result);
            // Erasing destroys the transfer, which takes its handle out of the multi handle and
            // invalidates the message. End must therefore have run before.
            m_running.erase(finished);
        }
    }

    void EndSilent(Clock::time_point now) {
        // erase_if asks the predicate once for each element, so End runs once for each silent
        // transfer.
        std::erase_if(m_running, [now](const std::unique_ptr<HttpTransfer>& transfer) {
            if (transfer->Deadline() > now) return false;
            transfer->End(CURLE_OPERATION_TIMEDOUT);
            return true;
        });
    }

    int MillisecondsToNextDeadline() const {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::hours(1);
        for (const auto& transfer : m_running) next = std::min(next, transfer->Deadline());
        // Rounding up matters: with 0.4 ms left, rounding down would give 0 and the loop would
        // spin until the deadline. A deadline already past gives 0.
        return static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(std::max(next, now) - now).count());
    }

    // Declared before the transfers, so it is destroyed after them: their destructors still use
    // it.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), curl_multi_cleanup};
    std::mutex m_mutex;
    std::vector<std::unique_ptr<HttpTransfer>> m_waiting;  ///< Guarded by `m_mutex`.
    std::vector<std::unique_ptr<HttpTransfer>> m_running;
    std::atomic<bool> m_stopping = false;
    // Must stay the last member, since Run uses the others as soon as the thread starts.
    std::thread m_thread{&Worker::Run, this};
};

HttpTransport::HttpTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpTransport::~HttpTransport() {
    // The worker must be gone before libcurl's global state is; left to the member's own
    // destructor, it would go too late.
    Stop();
    curl_global_cleanup();
}

UrlVerdict HttpTransport::CheckUrl(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (url.find('\0') != std::string::npos) return UrlVerdict::kMalformed;
    // The flag lets unknown schemes parse, so they are reported as unsupported and not as
    // malformed.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return UrlVerdict::kMalformed;
    }
    const bool supported =
        curl_strnequal(url.c_str(), "http:", 5) || curl_strnequal(url.c_str(), "https:", 6);
    return supported ? UrlVerdict::kUsable : UrlVerdict::kUnsupportedScheme;
}

bool HttpTransport::IsSecure(const std::string& url) {
    if (CheckUrl(url) != UrlVerdict::kUsable) return false;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    const std::string scheme = PartOf(parsed.get(), CURLUPART_SCHEME);
    if (curl_strequal(scheme.c_str(), "https")) return true;
    return curl_strequal(scheme.c_str(), "http") && IsLoopback(PartOf(parsed.get(), CURLUPART_HOST));
}

void HttpTransport::Send(HttpWebRequest request, std::unique_ptr<HttpReceiver> receiver) {
    // Created on demand, so a Send after Stop starts a fresh worker.
    if (!m_worker) m_worker = std::make_unique<Worker>();
    m_worker->Add(
        std::make_unique<HttpTransfer>(std::move(request), std::move(receiver), m_trustedCertificates));
}

void HttpTransport::Stop() {
    m_worker.reset();
}

}  // namespace engine
