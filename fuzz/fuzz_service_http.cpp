// The service's whole request path, as a client reaches it: the input is sent on a connection to a
// running server (127.0.0.1, a SQLite list), the client then half-closes, and everything the server sends
// back is read. Whatever comes must be whole HTTP/1.1 answers, each framed by its Content-Length; a
// refusal closes the connection, so nothing may follow it; and the server keeps answering.
#include "query/answer_format.h"
#include "query/request_body.h"
#include "query/statements.h"
#include "service/http_server.h"
#include "service/sqlite_store.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace quorrin;

constexpr const char* kKey = "MAPLEHOUNDBRISKET";

struct Service {
    Service() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-fuzz-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        store = std::make_unique<service::SqliteStore>(dir + "/g.db");
        std::string error;
        if (!store->prepare({{"Ottawa", 98066, "Canada"}}, &error))
            std::abort();
        server = std::make_unique<service::GravityServer>(*store, kKey);
        service::ServerOptions options;
        options.port = 0;
        options.threads = 1;
        options.ioThreads = 1;
        options.logRequests = false;
        options.maxHeadBytes = 2048;
        options.maxBodyBytes = 2048;
        if (!server->start(options, &error))
            std::abort();
    }
    ~Service() {
        server.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<service::SqliteStore> store;
    std::unique_ptr<service::GravityServer> server;
};

std::function<unsigned()> gOpen; // the server's open connections, for the message of a hang

// For the message of a hang: what a new connection with a request the server refuses at once gets back
// within 5 s.
std::string Probe(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return "connect failed";
    }
    const std::string_view request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    [[maybe_unused]] const ssize_t n = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string got;
    char buffer[512];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0) {
        const ssize_t r = ::recv(fd, buffer, sizeof buffer, 0);
        if (r <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return got.empty() ? "nothing within 5 s" : got.substr(0, got.find("\r\n"));
}

// For the message of a hang: every socket of the kernel's table on this client port, either end ("local
// remote state" in /proc/net/tcp's hex; 01 established, 03 SYN received, 04/05 FIN wait, 06 TIME_WAIT,
// 08 close wait, 0A listening).
std::string SocketsOnPort(std::uint16_t port) {
    char key[8];
    std::snprintf(key, sizeof key, ":%04X", port);
    std::string found;
    if (FILE* table = std::fopen("/proc/net/tcp", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, table)) {
            char local[64], remote[64], state[8];
            if (std::sscanf(line, "%*s %63s %63s %7s", local, remote, state) != 3)
                continue;
            if (std::string_view(local).find(key) != std::string_view::npos ||
                std::string_view(remote).find(key) != std::string_view::npos)
                found += std::string(" [") + local + " " + remote + " " + state + "]";
        }
        std::fclose(table);
    }
    return found.empty() ? " none" : found;
}

// Sends bytes, half-closes, and returns all the server sent until it closed (aborts if it never does).
std::string Exchange(std::uint16_t port, std::string_view bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        std::abort();
    std::string answer;
    char buffer[4096];
    const std::size_t sent = bytes.size();
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            break; // refused and closed while the rest was on its way
        // The server may answer (and stop reading) before it has all: read while waiting to send.
        pollfd p{fd, POLLIN | POLLOUT, 0};
        ::poll(&p, 1, 1000);
        if (p.revents & POLLIN) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::shutdown(fd, SHUT_WR);
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Every path ends with the client's half-close within the server's own limits.
        if (::poll(&p, 1, 15000) <= 0) {
            tcp_info info{};
            socklen_t infoLength = sizeof info;
            const int got = ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength);
            sockaddr_in local{};
            socklen_t localLength = sizeof local;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength);
            std::fprintf(stderr,
                         "no close within 15 s; %zu bytes came: %s; %u connections open; fd %d %s, state %d, "
                         "from port %u; %zu bytes sent, %u segments unacknowledged, %u retransmitted\n",
                         answer.size(), answer.c_str(), gOpen ? gOpen() : 0u, fd,
                         ::fcntl(fd, F_GETFD) == -1 ? "closed" : "open", got == 0 ? info.tcpi_state : -1,
                         ntohs(local.sin_port), sent, info.tcpi_unacked, info.tcpi_total_retrans);
            std::fprintf(stderr, "sockets on port %u:%s\n", ntohs(local.sin_port),
                         SocketsOnPort(ntohs(local.sin_port)).c_str());
            // Whether the server still takes and answers a new connection: a stuck accept loop fails here.
            const std::string probe = Probe(port);
            std::fprintf(stderr, "a new connection then: %s\n", probe.c_str());
            std::abort();
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    // Closed with a reset: thousands of exchanges a minute would otherwise fill the loopback's ports with
    // connections waiting out TIME_WAIT, and a reused port can stall a new connection.
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
    return answer;
}

// Checks that bytes are whole answers; returns how many.
int CheckAnswers(std::string_view bytes) {
    int answers = 0;
    bool closed = false;
    while (!bytes.empty()) {
        if (closed || bytes.substr(0, 9) != "HTTP/1.1 ")
            std::abort();
        const auto headEnd = bytes.find("\r\n\r\n");
        if (headEnd == std::string_view::npos)
            std::abort();
        const std::string_view head = bytes.substr(0, headEnd + 2);
        const int status = std::atoi(std::string(bytes.substr(9, 3)).c_str());
        bytes.remove_prefix(headEnd + 4);
        if (status == 100)
            continue; // an interim answer: no body, the real one follows
        const auto at = head.find("\r\nContent-Length: ");
        if (at == std::string_view::npos)
            std::abort();
        const std::size_t length = std::strtoul(std::string(head.substr(at + 18)).c_str(), nullptr, 10);
        if (bytes.size() < length)
            std::abort();
        bytes.remove_prefix(length);
        ++answers;
        const bool refusal = status == 400 || status == 404 || status == 405 || status == 413 || status == 431 ||
                             status == 501;
        closed = head.find("\r\nConnection: close\r\n") != std::string_view::npos;
        // A refusal of the framing or the route closes; a 400 from the form inside a well-framed body may not.
        if (refusal && status != 400 && !closed)
            std::abort();
    }
    return answers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service service;
    if (!gOpen)
        gOpen = [] { return service.server->openConnections(); };
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckAnswers(Exchange(service.server->port(), input));
    // And the server still answers the client's own request.
    static int round = 0;
    if (++round % 64 == 0) {
        const std::string body = BuildRequestBody(kRowQueryField, SealMessage(CountryListSql(), kKey));
        const std::string request = std::string("POST ") + rules::kEndpointPath +
                                    " HTTP/1.1\r\nHost: x\r\nContent-Type: " + std::string(kRequestContentType) +
                                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        const std::string answer = Exchange(service.server->port(), request);
        const auto at = answer.find("\r\n\r\n");
        if (CheckAnswers(answer) != 1 || OpenMessage(answer.substr(at + 4), kKey).value_or("") != "1\n1\nCanada|")
            std::abort();
    }
    return 0;
}
