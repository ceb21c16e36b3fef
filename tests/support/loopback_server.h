#pragma once

#include <chrono>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

/// A real HTTP server on 127.0.0.1, on a port of its own, that records what it is asked. A path without a
/// route answers 404. Handlers run on the server's threads.
class LoopbackServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string path;
        Fields query;  ///< Decoded, in the order sent.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    /// Sent as it stands, whatever range was asked for.
    struct Reply {
        int status = 200;
        std::string body;
        Fields headers;
        bool silent = false;                 ///< No answer at all until the server is destroyed.
        bool chunked = false;                ///< Without a "Content-Length".
        std::optional<size_t> cutAfter;      ///< The connection is dropped after this much of the body.
        std::chrono::milliseconds pause{0};  ///< Before each 4096 bytes of the body.
    };

    using Handler = std::function<Reply(const Request&)>;
    enum class Security { kPlain, kSelfSigned };

    explicit LoopbackServer(Security security = Security::kPlain);
    ~LoopbackServer();

    /// What a file server would answer: the whole file, or the part that an open range asks for.
    static Reply FileReply(const Request& request, const std::string& file);
    /// An address and port on which nothing listens for the rest of the process.
    static std::string RefusingHost();

    /// Sets or replaces the answer for a path, with any method. The path "*" answers all that have no route.
    void Route(const std::string& path, std::invocable<const Request&> auto handler) {
        SetRoute(path, std::move(handler));
    }
    void Route(const std::string& path, Reply reply);
    void ServeFile(const std::string& path, std::string file);

    /// The address and the port.
    std::string Host() const;
    std::string Url(const std::string& path) const;
    /// The PEM file that a client must trust to accept a self-signed server.
    std::string CertificatePath() const;
    /// All requests so far, in order of arrival.
    std::vector<Request> Requests() const;

private:
    class Server;

    void SetRoute(const std::string& path, Handler handler);

    std::unique_ptr<Server> m_server;
};

}  // namespace support
