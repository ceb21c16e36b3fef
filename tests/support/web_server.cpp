/*
 * Runs nginx as a child process for the lifetime of one object. The constructor makes up to three
 * attempts, and each picks a free loopback port, writes a configuration for it, forks, and polls
 * until the port accepts a connection or the child has ended. `m_process` goes back to zero as
 * soon as the child is reaped, which is how Stop knows that nothing is left to end.
 */
#include "support/web_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kStartTime = 10s;
constexpr auto kStopTime = 5s;
constexpr auto kPoll = 20ms;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

/// One that was free a moment ago. Another program may take it before the server does, which then fails.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the kernel choose. `getsockname` then reads the choice back into the same
    // address, which is why `size` is passed in and out.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const bool found = bind(socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(socket);
    if (!found) throw std::runtime_error("No free port on 127.0.0.1");
    return ntohs(address.sin_port);
}

// An accepted connection is enough; no request is sent.
bool Answers(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

std::string TextOf(const fs::path& file) {
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

/// One process that stays in the foreground, so that its id is the server's. Every path is its own.
std::string ConfigurationOf(const fs::path& folder, const fs::path& root, int port) {
    // Doubled braces come out as single ones, since the text goes through fmt. {0} is the server's
    // folder, {1} the served root and {2} the port.
    return fmt::format(R"(daemon off;
master_process off;
pid "{0}/nginx.pid";
lock_file "{0}/nginx.lock";
error_log "{0}/error.log";
events {{ worker_connections 64; }}
http {{
    access_log off;
    client_body_temp_path "{0}/body";
    proxy_temp_path "{0}/proxy";
    fastcgi_temp_path "{0}/fastcgi";
    uwsgi_temp_path "{0}/uwsgi";
    scgi_temp_path "{0}/scgi";
    server {{
        listen 127.0.0.1:{2};
        root "{1}";
    }}
}}
)",
                       folder.string(), root.string(), port);
}

}  // namespace

std::optional<fs::path> WebServer::Find() {
    const char* path = std::getenv("PATH");
    // Where Debian installs it, which a user's search path may lack.
    std::istringstream folders(std::string(path ? path : "") + ":/usr/sbin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path program = fs::path(folder) / "nginx";
        // An empty entry, as in "/bin::/usr/bin", would give the bare name "nginx" and so look in
        // the working folder.
        if (!folder.empty() && access(program.c_str(), X_OK) == 0) return program;
    }
    return std::nullopt;
}

// Both paths are made absolute, because nginx resolves relative ones against its prefix, not
// against the test's working folder.
WebServer::WebServer(const fs::path& program, const fs::path& root) : m_folder(fs::absolute("web-server")) {
    fs::create_directories(m_folder);
    // A port taken by another program between the look and the start makes the server end at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Start(program, fs::absolute(root))) return;
    }
    throw std::runtime_error("nginx did not start: " + TextOf(m_folder / "error.log"));
}

WebServer::~WebServer() {
    Stop();
}

std::string WebServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_port, path);
}

bool WebServer::Start(const fs::path& program, const fs::path& root) {
    m_port = FreePort();
    const fs::path configuration = m_folder / "nginx.conf";
    std::ofstream(configuration) << ConfigurationOf(m_folder, root, m_port);

    const std::string log = (m_folder / "error.log").string();
    const std::string prefix = m_folder.string() + "/";
    const std::string configurationPath = configuration.string();
    // Built before the fork, so that the child need not allocate: another thread may have held the
    // heap's lock at that moment. The pointers borrow from the strings above, which must outlive
    // the call, and the null ends the list for `execv`.
    const std::vector<const char*> arguments{
        "nginx", "-p", prefix.c_str(), "-c", configurationPath.c_str(), "-e", log.c_str(), nullptr};
    const pid_t parent = getpid();
    m_process = fork();
    if (m_process < 0) throw std::runtime_error("Cannot start " + program.string());
    if (m_process == 0) {
        // The server ends with the test's process, also when that crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before `prctl` took effect would send no signal any more. The child
        // has a new parent by then, and ends itself.
        if (getppid() != parent) _exit(1);
        // The output joins nginx's own error log, so the constructor's exception also shows what
        // was printed before that log was opened. Appending keeps the text of earlier attempts.
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int input = open("/dev/null", O_RDONLY);
        if (output < 0 || input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
            dup2(output, STDERR_FILENO) < 0)
            _exit(1);
        execv(program.c_str(), const_cast<char* const*>(arguments.data()));
        // Reached only when `execv` fails. `_exit` skips the exit handlers and the buffered output
        // that the child inherited from the test.
        _exit(127);
    }

    for (const auto deadline = Clock::now() + kStartTime; Clock::now() < deadline;
         std::this_thread::sleep_for(kPoll)) {
        if (Answers(m_port)) return true;
        // With WNOHANG the result is 0 while the child runs, and its id once it has ended and been
        // reaped. The id may then be given to another process, so it is forgotten at once, before
        // Stop could signal it.
        if (waitpid(m_process, nullptr, WNOHANG) == m_process) {
            m_process = 0;
            return false;
        }
    }
    Stop();
    return false;
}

void WebServer::Stop() {
    if (m_process == 0) return;
    kill(m_process, SIGTERM);
    for (const auto deadline = Clock::now() + kStopTime; Clock::now() < deadline;
         std::this_thread::sleep_for(kPoll)) {
        if (waitpid(m_process, nullptr, WNOHANG) == m_process) {
            m_process = 0;
            return;
        }
    }
    kill(m_process, SIGKILL);
    // Waits without a limit, as SIGKILL cannot be caught or ignored, and reaps the child so that
    // no zombie stays.
    waitpid(m_process, nullptr, 0);
    m_process = 0;
}

}  // namespace support
