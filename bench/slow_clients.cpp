// slow_clients --port PORT [--slow N] [--idle N] [--held N --addresses M] [--server-pid PID] [--seconds S]
//              [--interval-ms MS]: a normal client beside slow, idle or merely open connections, against a
// running quorrin-gravityd.
//
// The slow connections (from 127.0.0.1, the normal client's address) send a request line and then
// dribble: half of them one header byte, the other half (whose head is complete, with Content-Length:
// 1000) one body byte, every MS milliseconds (default 1000). The idle ones (also from 127.0.0.1) ask once,
// read the answer and keep the connection open, as a client with keep-alive does between requests. One
// the server closes is opened again at once. The held ones are opened from M addresses 127.0.0.1 to
// 127.0.0.M in turn, ask once and stay open; with --server-pid, the server's resident memory before and
// after they are held is printed, and what that is per held connection. The normal client asks for
// Ottawa's value one request at a time for S seconds (default 10), each on a new connection with a 5 s
// limit, and counts an answer as a success only when it is the right one. Prints the normal client's
// success rate and its latency (p50, p99), and what the other connections went through. Asserts nothing.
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

// from: the local address, 127.0.0.from (1 unless given).
int Connect(std::uint16_t port, bool blocking, int from = 1) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return -1;
    if (from != 1) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(from));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd);
            return -1;
        }
    }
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
    enum class Kind { Header, Body, Idle } kind = Kind::Header;
    bool opened = false;   // its request (or its start) is sent
    bool answered = false; // idle: its answer has come, it holds the connection now
    std::string received;
};

// The head and as much body as its Content-Length says have come.
bool AnswerComplete(const std::string& response);

struct SlowCounts {
    std::atomic<long> reopened{0};
    std::atomic<long> bytes{0};
    std::atomic<int> open{0};
};

// Keeps count slow connections dribbling, and idle ones open, until stop.
void RunSlow(std::uint16_t port, int count, int idle, int intervalMs, const std::string& request,
             const std::atomic<bool>& stop, SlowCounts& counts) {
    std::vector<Slow> slow(static_cast<std::size_t>(count + idle));
    const auto open = [&](Slow& s) {
        s.fd = Connect(port, false);
        s.opened = false;
        s.answered = false;
        s.received.clear();
    };
    for (std::size_t i = 0; i < slow.size(); ++i) {
        slow[i].kind = i >= static_cast<std::size_t>(count) ? Slow::Kind::Idle
                       : i % 2 == 1                          ? Slow::Kind::Body
                                                             : Slow::Kind::Header;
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
            if (!closed && (fds[i].revents & POLLIN)) {
                if (s.kind == Slow::Kind::Idle && !s.answered) {
                    char buffer[4096];
                    const ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
                    closed = n <= 0;
                    if (n > 0)
                        s.received.append(buffer, static_cast<std::size_t>(n));
                    s.answered = AnswerComplete(s.received);
                } else {
                    closed = true; // an answer or the server's close: either way its turn is over
                }
            }
            if (!closed && !s.opened && (fds[i].revents & POLLOUT)) {
                const std::string start =
                    s.kind == Slow::Kind::Idle
                        ? request
                        : std::string("POST ") + quorrin::rules::kEndpointPath + " HTTP/1.1\r\nHost: x\r\n" +
                              (s.kind == Slow::Kind::Body ? "Content-Type: multipart/form-data, boundary=AaB03x\r\n"
                                                            "Content-Length: 1000\r\n\r\n"
                                                          : "");
                closed = ::send(s.fd, start.data(), start.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(start.size());
                s.opened = !closed;
            } else if (!closed && s.opened && dribble && s.kind != Slow::Kind::Idle) {
                closed = ::send(s.fd, s.kind == Slow::Kind::Body ? "x" : "X", 1, MSG_NOSIGNAL) != 1;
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

// The resident memory of a process, in KiB; 0 when it cannot be read.
long ResidentKiB(long pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib;
}

// Opens count connections from addresses 127.0.0.1 to 127.0.0.addresses in turn, each asking request
// once; returns them once every answer is in (or 30 s have passed). answered: how many were answered.
std::vector<int> Hold(std::uint16_t port, int count, int addresses, const std::string& request, int* answered) {
    std::vector<Slow> held(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i].fd = Connect(port, false, 1 + static_cast<int>(i % static_cast<std::size_t>(addresses)));
        held[i].kind = Slow::Kind::Idle;
    }
    const auto end = Clock::now() + std::chrono::seconds(30);
    *answered = 0;
    while (*answered < count && Clock::now() < end) {
        std::vector<pollfd> fds;
        for (const Slow& s : held)
            fds.push_back({s.fd, static_cast<short>(s.fd < 0 || s.answered ? 0 : (s.opened ? POLLIN : POLLOUT)), 0});
        ::poll(fds.data(), fds.size(), 100);
        for (std::size_t i = 0; i < held.size(); ++i) {
            Slow& s = held[i];
            if (s.fd < 0 || s.answered || !fds[i].revents)
                continue;
            if (!s.opened) {
                s.opened = ::send(s.fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(request.size());
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(s.fd);
                s.fd = -1;
                continue;
            }
            s.received.append(buffer, static_cast<std::size_t>(n));
            if (AnswerComplete(s.received)) {
                s.answered = true;
                ++*answered;
            }
        }
    }
    std::vector<int> fds;
    for (const Slow& s : held)
        if (s.fd >= 0)
            fds.push_back(s.fd);
    return fds;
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
    long port = 0, slowCount = 0, idleCount = 0, heldCount = 0, addresses = 1, serverPid = 0, seconds = 10,
         intervalMs = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--port")
            port = value;
        else if (name == "--slow")
            slowCount = value;
        else if (name == "--idle")
            idleCount = value;
        else if (name == "--held")
            heldCount = value;
        else if (name == "--addresses")
            addresses = value;
        else if (name == "--server-pid")
            serverPid = value;
        else if (name == "--seconds")
            seconds = value;
        else if (name == "--interval-ms")
            intervalMs = value;
    }
    if (port <= 0 || port > 65535 || slowCount < 0 || idleCount < 0 || heldCount < 0 || addresses < 1 ||
        addresses > 254 || seconds <= 0 || intervalMs <= 0) {
        std::fprintf(stderr, "usage: slow_clients --port PORT [--slow N] [--idle N] [--held N --addresses M] "
                             "[--server-pid PID] [--seconds S] [--interval-ms MS]\n");
        return 2;
    }
    const auto p = static_cast<std::uint16_t>(port);
    const std::string body = quorrin::BuildRequestBody(
        "rquery", quorrin::SealMessage("SELECT Value From GravityList WHERE Location = 'Ottawa'", "MAPLEHOUNDBRISKET"));
    const std::string request = std::string("POST ") + quorrin::rules::kEndpointPath +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data, boundary=AaB03x\r\n"
                                "Content-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;

    std::vector<int> held;
    if (heldCount > 0) {
        const long before = ResidentKiB(serverPid);
        int answered = 0;
        const auto start = Clock::now();
        held = Hold(p, static_cast<int>(heldCount), static_cast<int>(addresses), request, &answered);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the server has settled
        const long after = ResidentKiB(serverPid);
        std::printf("held connections: %ld asked for from %ld addresses, %d answered once, %zu open after %.1f s\n",
                    heldCount, addresses, answered, held.size(), took);
        if (serverPid > 0)
            std::printf("server memory: %ld KiB before, %ld KiB with them held: %.1f KiB per held connection\n", before,
                        after, held.empty() ? 0.0 : static_cast<double>(after - before) / static_cast<double>(held.size()));
    }
    std::atomic<bool> stop{false};
    SlowCounts counts;
    std::thread slow;
    if (slowCount > 0 || idleCount > 0) {
        slow = std::thread([&] {
            RunSlow(p, static_cast<int>(slowCount), static_cast<int>(idleCount), static_cast<int>(intervalMs), request,
                    stop, counts);
        });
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
    if (slowCount > 0 || idleCount > 0)
        std::printf("slow and idle connections: %ld and %ld asked for, %d open at the end, %ld closed by the server "
                    "and opened again while measured, %ld bytes dribbled\n",
                    slowCount, idleCount, openAtEnd, static_cast<long>(counts.reopened) - reopenedBefore,
                    static_cast<long>(counts.bytes));
    if (!held.empty()) {
        std::size_t stillOpen = 0;
        for (int fd : held) {
            pollfd q{fd, POLLIN, 0};
            char c;
            stillOpen += ::poll(&q, 1, 0) == 0 || ::recv(fd, &c, 1, MSG_DONTWAIT) > 0;
            ::close(fd);
        }
        std::printf("held connections still open at the end: %zu of %zu\n", stillOpen, held.size());
    }
    return 0;
}
