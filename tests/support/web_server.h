#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace support {

/// nginx serving the files of a folder as they are on disk, byte ranges included, on 127.0.0.1 and a port of
/// its own, for as long as this lives. Its configuration, logs and temporary files lie in a folder of its
/// own.
class WebServer {
public:
    /// The installed program, or none.
    static std::optional<std::filesystem::path> Find();

    /// Throws `std::runtime_error`, with what nginx said, when it does not answer within ten seconds.
    WebServer(const std::filesystem::path& program, const std::filesystem::path& root);
    /// Stops the server, and kills it when it has not ended within five seconds.
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    /// Answers whether it listens; false when it ended.
    bool Start(const std::filesystem::path& program, const std::filesystem::path& root);
    void Stop();

    std::filesystem::path m_folder;
    int m_port = 0;
    pid_t m_process = 0;
};

}  // namespace support
