/*
 * Answers HTTP or HTTPS inside the test process, with replies that can be slowed, cut short,
 * chunked or withheld. A request reaches `Server::Answer` on a library thread, is recorded and
 * matched to a handler under the mutex, and the handler then runs without it. `Send` turns the
 * handler's reply into the library's response. The outer class reaches routes and requests through
 * the same mutex, so a test may change routes while the server runs.
 */
#include "support/loopback_server.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

/// The server's library is not instrumented, so the thread sanitizer misses how it guards its statics.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so";
}

namespace support {
namespace {

constexpr const char* kAddress = "127.0.0.1";
constexpr size_t kPieceSize = 4096;

std::unique_ptr<httplib::Server> SelfSignedServer(const std::string& certificatePath) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), X509_free);
    X509* certificate = owner.get();
    // Valid from an hour before now to an hour after, so a server kept for longer than that shows
    // an expired certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>(kAddress), -1, -1,
                               0);
    // The issuer is the certificate's own subject, which is what makes it self-signed: a client
    // has to be given this very certificate to trust it.
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key.get());
    // Comes after every field is set, because the signature covers them all.
    X509_sign(certificate, key.get(), EVP_sha256());

    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(certificatePath.c_str(), "w"),
                                                         BIO_free);
    PEM_write_bio_X509(file.get(), certificate);
    return std::make_unique<httplib::SSLServer>(certificate, key.get());
}

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // "%41+b" becomes "A b": "41" in base 16 is 65, and the two digits are skipped. A '%'
            // with no hexadecimal digit after it makes `stoi` throw.
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

/// The library's own parameters are sorted, which would hide their order.
LoopbackServer::Fields QueryOf(const std::string& target) {
    LoopbackServer::Fields fields;
    const size_t mark = target.find('?');
    // "/a?b=1&a=2" gives b=1 and then a=2. A target without '?' gives no fields.
    std::istringstream query(mark == std::string::npos ? "" : target.substr(mark + 1));
    for (std::string field; std::getline(query, field, '&');) {
        const size_t equals = field.find('=');
        fields.emplace_back(PercentDecoded(field.substr(0, equals)),
                            PercentDecoded(field.substr(equals + 1)));
    }
    return fields;
}

void Send(const LoopbackServer::Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    // With nothing to send, the first call of `sendPiece` would already answer false, which the
    // library takes as a failure.
    if (reply.body.empty()) return;

    // Holds its own copy of the reply, since the library calls it after `Send` has returned.
    const auto sendPiece = [reply](size_t offset, httplib::DataSink& sink) {
        const size_t end = std::min(reply.body.size(), reply.cutAfter.value_or(reply.body.size()));
        // Answering false makes the library drop the connection. A body of 10000 with `cutAfter`
        // 5000 goes out as 4096 and 904 bytes, and the third call, at offset 5000, ends here.
        if (offset >= end) return false;
        std::this_thread::sleep_for(reply.pause);
        const size_t size = std::min(kPieceSize, end - offset);
        const bool sent = sink.write(reply.body.data() + offset, size);
        // Only a complete body gets the closing chunk, so a client can tell a cut reply from a
        // finished one.
        if (reply.chunked && offset + size == reply.body.size()) sink.done();
        return sent;
    };
    if (reply.chunked) {
        response.set_chunked_content_provider("application/octet-stream", sendPiece);
    } else {
        response.set_content_provider(
            reply.body.size(), "application/octet-stream",
            [sendPiece](size_t offset, size_t, httplib::DataSink& sink) { return sendPiece(offset, sink); });
    }
}

}  // namespace

// What the outer class works on. `mutex` guards `routes`, `requests` and `m_closing`; the port and
// the certificate are settled before the listening thread starts.
class LoopbackServer::Server {
public:
    explicit Server(Security security) : secure(security == Security::kSelfSigned) {
        m_http = secure ? SelfSignedServer(certificatePath) : std::make_unique<httplib::Server>();
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        // One pattern takes every path, as the routes are looked up per request in `Record` and
        // can be set later.
        m_http->Get(".*", answer).Post(".*", answer);
        // An idle connection would hold up the server's end.
        m_http->set_keep_alive_max_count(1);
        // Binding apart from listening makes the port known before the thread starts.
        port = m_http->bind_to_any_port(kAddress);
        if (port < 0) throw std::runtime_error("No loopback port is free");
        // The constructor then waits until the server runs, so that `stop` in the destructor has a
        // running server to end.
        m_thread = std::thread([this] { m_http->listen_after_bind(); });
        while (!m_http->is_running()) std::this_thread::yield();
    }

    ~Server() {
        {
            // Setting the flag under the mutex keeps a silent reply from missing the wake-up
            // between its check and its sleep. Silent replies must be released before the join,
            // which would otherwise wait for them forever.
            const std::lock_guard lock(mutex);
            m_closing = true;
        }
        m_closingChanged.notify_all();
        m_http->stop();
        m_thread.join();
    }

    const bool secure;
    // Made absolute, so it stays right if the working folder changes later.
    const std::string certificatePath = std::filesystem::absolute("loopback_server.pem");
    int port = 0;
    std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;

private:
    void Answer(const httplib::Request& raw, httplib::Response& response) {
        // The library would cut the reply to the range by itself.
        const_cast<httplib::Request&>(raw).ranges.clear();
        const Request request{
            raw.method, raw.path, QueryOf(raw.target), {raw.headers.begin(), raw.headers.end()}, raw.body};
        // A copy, called without the lock: a handler may itself set routes, and a slow one does
        // not hold up other requests.
        const Handler handler = Record(request);
        const Reply reply = handler ? handler(request) : Reply{.status = 404, .body = "Nothing here"};
        if (reply.silent) {
            std::unique_lock lock(mutex);
            m_closingChanged.wait(lock, [this] { return m_closing; });
        }
        Send(reply, response);
    }

    Handler Record(const Request& request) {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
        // If "*" has no route either, this inserts an empty handler, which `Answer` turns into
        // 404.
        return routes[routes.contains(request.path) ? request.path : "*"];
    }

    std::unique_ptr<httplib::Server> m_http;
    bool m_closing = false;
    std::condition_variable m_closingChanged;
    std::thread m_thread;
};

LoopbackServer::LoopbackServer(Security security) : m_server(std::make_unique<Server>(security)) {}

// Defined here because `Server` is an incomplete type in the header.
LoopbackServer::~LoopbackServer() = default;

LoopbackServer::Reply LoopbackServer::FileReply(const Request& request, const std::string& file) {
    const auto range = request.headers.find("Range");
    if (range == request.headers.end() || file.empty()) return {.body = file};
    // For "bytes=3-" and a file of 10 bytes, `stoull` stops at the '-' and gives 3. The answer is
    // 206 with the last 7 bytes and "bytes 3-9/10". A start of 10 or more gets 416.
    const size_t from = std::stoull(range->second.substr(range->second.find('=') + 1));
    if (from >= file.size()) return {.status = 416};
    return {
        .status = 206,
        .body = file.substr(from),
        .headers = {{"Content-Range", fmt::format("bytes {}-{}/{}", from, file.size() - 1, file.size())}}};
}

std::string LoopbackServer::RefusingHost() {
    // Bound and never listened on, so that no test running beside this one is given the port.
    static const int port = [] {
        // The port is left at 0 for the system to choose, and `getsockname` writes the chosen one
        // back. The socket stays open, which keeps the port taken.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        const int handle = socket(AF_INET, SOCK_STREAM, 0);
        if (bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("No loopback port is free");
        }
        return ntohs(address.sin_port);
    }();
    return fmt::format("{}:{}", kAddress, port);
}

void LoopbackServer::SetRoute(const std::string& path, Handler handler) {
    const std::lock_guard lock(m_server->mutex);
    m_server->routes[path] = std::move(handler);
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    Route(path, Handler([reply = std::move(reply)](const Request&) { return reply; }));
}

void LoopbackServer::ServeFile(const std::string& path, std::string file) {
    Route(path,
          Handler([file = std::move(file)](const Request& request) { return FileReply(request, file); }));
}

std::string LoopbackServer::Host() const {
    return fmt::format("{}:{}", kAddress, m_server->port);
}

std::string LoopbackServer::Url(const std::string& path) const {
    // `path` has to bring its own leading slash.
    return fmt::format("{}://{}{}", m_server->secure ? "https" : "http", Host(), path);
}

std::string LoopbackServer::CertificatePath() const {
    return m_server->certificatePath;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    // Answers a copy, as the server's threads may go on adding requests.
    const std::lock_guard lock(m_server->mutex);
    return m_server->requests;
}

}  // namespace support
