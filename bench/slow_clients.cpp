// slow_clients --port PORT [--slow N] [--seconds S] [--interval-ms MS]: a normal client beside N slow
// connections from the same address (127.0.0.1), against a running quorrin-gravityd.
//
// The slow connections send a request line and then dribble: half of them one header byte, the other
// half (whose head is complete, with Content-Length: 1000) one body byte, every MS milliseconds (default
// 1000); one the server closes is opened again at once. The normal client asks for Ottawa's value one
// request at a time for S seconds (default 10), each on a new connection with a 5 s limit, and counts an
// answer as a success only when it is the right one. Prints the normal client's success rate and its
// latency (p50, p99), and what the slow connections went through. Asserts nothing.
#include "query/answer_format.h"
#include "query/request_body.h"
#include "rules/rules.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Connect(std::uint16_t port, bool blocking) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Slow {
    int fd = -1;
    bool body = false; // dribbles a body, else a header
    bool opened = false;
};

struct SlowCounts {
    std::atomic<long> reopened{0};
    std::atomic<long> bytes{0};
    std::atomic<int> open{0};
};

// Keeps count slow connections dribbling until stop.
void RunSlow(std::uint16_t port, int count, int intervalMs, const std::atomic<bool>& stop, SlowCounts& counts) {
    std::vector<Slow> slow(static_cast<std::size_t>(count));
    const auto open = [&](Slow& s) {
        s.fd = Connect(port, false);
        s.opened = false;
    };
    for (std::size_t i = 0; i < slow.size(); ++i) {
        slow[i].body = i % 2 == 1;
        open(slow[i]);
    }
    auto nextDribble = Clock::now();
    while (!stop) {
        std::vector<pollfd> fds;
        for (const Slow& s : slow)
            fds.push_back({s.fd, static_cast<short>(POLLIN | (s.opened ? 0 : POLLOUT)), 0});
        ::poll(fds.data(), fds.size(), 50);
        const bool dribble = Clock::now() >= nextDribble;
        if (dribble)
            nextDribble += std::chrono::milliseconds(intervalMs);
        int nowOpen = 0;
        for (std::size_t i = 0; i < slow.size(); ++i) {
            Slow& s = slow[i];
            bool closed = s.fd < 0 || (fds[i].revents & (POLLERR | POLLHUP)) != 0;
            if (fds[i].revents & POLLIN)
                closed = true; // an answer or the server's close: either way its turn is over
            if (!closed && !s.opened && (fds[i].revents & POLLOUT)) {
                const std::string start = std::string("POST ") + rules::kEndpointPath + " HTTP/1.1\r\nHost: x\r\n" +
                                          (s.body ? "Content-Type: multipart/form-data, boundary=AaB03x\r\n"
                                                    "Content-Length: 1000\r\n\r\n"
                                                  : "");
                closed = ::send(s.fd, start.data(), start.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(start.size());
                s.opened = !closed;
            } else if (!closed && s.opened && dribble) {
                closed = ::send(s.fd, s.body ? "x" : "X", 1, MSG_NOSIGNAL) != 1;
                if (!closed)
                    ++counts.bytes;
            }
            if (closed) {
                if (s.fd >= 0)
                    ::close(s.fd);
                open(s);
                ++counts.reopened;
            } else if (s.opened) {
                ++nowOpen;
            }
        }
        counts.open = nowOpen;
    }
    for (const Slow& s : slow)
        if (s.fd >= 0)
            ::close(s.fd);
}

// The head and as much body as its Content-Length says have come.
bool AnswerComplete(const std::string& response) {
    const auto end = response.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    std::string head = response.substr(0, end);
    for (char& c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = head.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return false;
    return response.size() >= end + 4 + std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

// One request on a new connection; its latency in ms, or -1 when it failed or came too late.
double Ask(std::uint16_t port, const std::string& request) {
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(5);
    const int fd = Connect(port, true);
    if (fd < 0)
        return -1;
    std::string response;
    bool ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    while (ok) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
            ok = false;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        response.append(buffer, static_cast<std::size_t>(n));
        if (AnswerComplete(response))
            break; // a server that keeps the connection open has answered all the same
    }
    ::close(fd);
    const auto at = response.find("\r\n\r\n");
    if (!ok || response.rfind("HTTP/1.1 200", 0) != 0 || at == std::string::npos)
        return -1;
    const auto answer = quorrin::OpenMessage(response.substr(at + 4), "MAPLEHOUNDBRISKET");
    if (!answer || answer->rfind("1\n1\n9.", 0) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

} // namespace

int main(int argc, char** argv) {
    long port = 0, slowCount = 0, seconds = 10, intervalMs = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--port")
            port = value;
        else if (name == "--slow")
            slowCount = value;
        else if (name == "--seconds")
            seconds = value;
        else if (name == "--interval-ms")
            intervalMs = value;
    }
    if (port <= 0 || port > 65535 || slowCount < 0 || seconds <= 0 || intervalMs <= 0) {
        std::fprintf(stderr, "usage: slow_clients --port PORT [--slow N] [--seconds S] [--interval-ms MS]\n");
        return 2;
    }
    const auto p = static_cast<std::uint16_t>(port);
    const std::string body = quorrin::BuildRequestBody(
        "rquery", quorrin::SealMessage("SELECT Value From GravityList WHERE Location = 'Ottawa'", "MAPLEHOUNDBRISKET"));
    const std::string request = std::string("POST ") + rules::kEndpointPath +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data, boundary=AaB03x\r\n"
                                "Content-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;

    std::atomic<bool> stop{false};
    SlowCounts counts;
    std::thread slow;
    if (slowCount > 0) {
        slow = std::thread([&] { RunSlow(p, static_cast<int>(slowCount), static_cast<int>(intervalMs), stop, counts); });
        std::this_thread::sleep_for(std::chrono::seconds(2)); // all of them connected and dribbling
    }
    const long reopenedBefore = counts.reopened;
    std::vector<double> latencies;
    long failures = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const double ms = Ask(p, request);
        if (ms < 0)
            ++failures;
        else
            latencies.push_back(ms);
    }
    const int openAtEnd = counts.open;
    stop = true;
    if (slow.joinable())
        slow.join();
    const auto total = static_cast<double>(latencies.size()) + static_cast<double>(failures);
    std::printf("normal client: %zu of %.0f requests answered rightly (%.2f%%), p50 %.2f ms, p99 %.2f ms\n",
                latencies.size(), total, total > 0 ? 100.0 * static_cast<double>(latencies.size()) / total : 0.0,
                Percentile(latencies, 0.5), Percentile(latencies, 0.99));
    if (slowCount > 0)
        std::printf("slow connections: %ld asked for, %d open and dribbling at the end, %ld closed by the server "
                    "and opened again while measured, %ld bytes dribbled\n",
                    slowCount, openAtEnd, static_cast<long>(counts.reopened) - reopenedBefore,
                    static_cast<long>(counts.bytes));
    return 0;
}
