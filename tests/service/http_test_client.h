#pragma once
// A client socket on 127.0.0.1 for the HTTP tests: raw bytes out, and answers read one by one as HTTP/1.1
// frames them (by Content-Length), so kept-alive and pipelined exchanges can be followed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service::test {

class Socket {
public:
    using Clock = std::chrono::steady_clock;

    // Port 0: made but not connected yet (connectTo()).
    explicit Socket(std::uint16_t port, const char* address = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (port != 0)
            connectTo(port, address);
    }
    bool connectTo(std::uint16_t port, const char* address = "127.0.0.1") {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &a.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        return connected_;
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool connected() const { return connected_; }
    void shutdownWrite() { ::shutdown(fd_, SHUT_WR); }
    bool send(std::string_view data) {
        while (!data.empty()) {
            const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Everything until the peer closes, or what came within the limit.
    std::string readAll(std::chrono::milliseconds limit, bool* closed = nullptr) {
        std::string out = std::move(pending_);
        pending_.clear();
        const bool ended = fill(out, Clock::now() + limit, [](const std::string&) { return false; });
        if (closed)
            *closed = ended;
        return out;
    }

    struct Response {
        int status = 0;
        std::string head; // status line and headers
        std::string body;
    };
    // The next answer on the connection, framed by its Content-Length; nullopt when none came whole
    // within the limit.
    std::optional<Response> readResponse(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto whole = [](const std::string& bytes) { return Framed(bytes) != 0; };
        if (!whole(pending_))
            fill(pending_, Clock::now() + limit, whole);
        const std::size_t length = Framed(pending_);
        if (length == 0)
            return std::nullopt;
        Response r;
        const std::size_t headEnd = pending_.find("\r\n\r\n");
        r.head = pending_.substr(0, headEnd);
        r.body = pending_.substr(headEnd + 4, length - headEnd - 4);
        r.status = std::atoi(pending_.substr(9, 3).c_str());
        pending_.erase(0, length);
        return r;
    }
    // True when the server closed the connection within the limit, with nothing more sent.
    bool closedWithin(std::chrono::milliseconds limit) {
        std::string more;
        const bool ended = fill(more, Clock::now() + limit, [](const std::string&) { return false; });
        pending_ += more;
        return ended && pending_.empty();
    }

private:
    // The length of the first whole answer in bytes, or 0.
    static std::size_t Framed(const std::string& bytes) {
        const std::size_t headEnd = bytes.find("\r\n\r\n");
        if (headEnd == std::string::npos || bytes.compare(0, 5, "HTTP/") != 0)
            return 0;
        std::string head = bytes.substr(0, headEnd);
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t at = head.find("\r\ncontent-length:");
        const std::size_t body = at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
        return bytes.size() >= headEnd + 4 + body ? headEnd + 4 + body : 0;
    }
    // Reads into out until done(out), the peer's close (true) or the deadline.
    template <class Done>
    bool fill(std::string& out, Clock::time_point deadline, Done done) {
        while (!done(out)) {
            const auto left = std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return true;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return false;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string pending_;
};

} // namespace quorrin::service::test
