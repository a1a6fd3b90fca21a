#include "service/connection_gate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>

namespace quorrin::service {

std::vector<int> WaitingConnections::add(int id, const std::string& address, double now) {
    auto& fromAddress = byAddress_[address];
    all_.push_back(id);
    fromAddress.push_back(id);
    entries_[id] = Entry{address, now, std::prev(all_.end()), std::prev(fromAddress.end())};
    std::vector<int> closing;
    if (limits_.perAddress != 0 && fromAddress.size() > limits_.perAddress) {
        closing.push_back(fromAddress.front());
        erase(entries_.find(fromAddress.front())); // the address keeps at least one, so fromAddress stays
    }
    while (all_.size() > limits_.total) {
        closing.push_back(all_.front());
        erase(entries_.find(all_.front()));
    }
    return closing;
}

void WaitingConnections::remove(int id) {
    const auto it = entries_.find(id);
    if (it != entries_.end())
        erase(it);
}

std::vector<int> WaitingConnections::expired(double now) {
    std::vector<int> out;
    // Oldest first, so the scan stops at the first one still within its time.
    while (!all_.empty()) {
        const auto it = entries_.find(all_.front());
        if (now - it->second.since < limits_.requestSeconds)
            break;
        out.push_back(it->first);
        erase(it);
    }
    return out;
}

void WaitingConnections::erase(std::unordered_map<int, Entry>::iterator it) {
    all_.erase(it->second.inAll);
    const auto address = byAddress_.find(it->second.address);
    address->second.erase(it->second.inAddress);
    if (address->second.empty())
        byAddress_.erase(address);
    entries_.erase(it);
}

std::string PeerText(const sockaddr* address) {
    char host[INET6_ADDRSTRLEN] = "-";
    if (!address)
        return host;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, host, sizeof host);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, host, sizeof host);
    return host;
}

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* ReasonPhrase(unsigned status) {
    switch (status) {
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Bad Request";
    }
}

// After a refusal the client's unread bytes are drained for this long before the close, so that the
// close does not reset the connection before the client has read its answer.
constexpr double kDrainSeconds = 2;

struct Held {
    sockaddr_storage address{};
    socklen_t length = 0;
    std::string peer;
    bool peerClosed = false;
    double drainUntil = 0; // non-zero: refused, answered, being drained
};

} // namespace

bool ConnectionGate::start(int listenFd, const GateOptions& options, HandOff handOff, Seal seal, Refused refused,
                           std::string* error) {
    listenFd_ = listenFd;
    options_ = options;
    handOff_ = std::move(handOff);
    seal_ = std::move(seal);
    refused_ = std::move(refused);
    const int flags = ::fcntl(listenFd_, F_GETFL);
    epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event listen{};
    listen.events = EPOLLIN;
    listen.data.fd = listenFd_;
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = wakeFd_;
    if (flags < 0 || ::fcntl(listenFd_, F_SETFL, flags | O_NONBLOCK) != 0 || epollFd_ < 0 || wakeFd_ < 0 ||
        ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listen) != 0 ||
        ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wake) != 0) {
        *error = std::string("the connection gate could not start: ") + std::strerror(errno);
        stop();
        return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

void ConnectionGate::stop() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
        thread_.join();
    }
    if (epollFd_ >= 0)
        ::close(epollFd_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    epollFd_ = wakeFd_ = -1;
}

void ConnectionGate::run() {
    WaitingConnections waiting(options_.limits);
    std::unordered_map<int, Held> held;
    std::vector<char> buffer(FramingBytesNeeded(options_.framing));

    const auto close = [&](int fd) {
        ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        held.erase(fd);
        waiting.remove(fd);
    };
    const auto drain = [&](int fd) {
        // A bounded turn: a client that keeps sending cannot hold the thread; the next edge brings it back.
        for (int turn = 0; turn < 16; ++turn) {
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n > 0)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n < 0 && errno == EINTR)
                continue;
            close(fd);
            return;
        }
    };
    const auto refuse = [&](int fd, Held& h, const Framing& f) {
        const std::string body = seal_(f.status, f.message);
        const std::string answer = "HTTP/1.1 " + std::to_string(f.status) + " " + ReasonPhrase(f.status) +
                                   "\r\nContent-Type: text/plain; charset=us-ascii\r\nCache-Control: no-store\r\n"
                                   "Connection: close\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body;
        // A few hundred bytes into an empty send buffer: one call sends them all.
        [[maybe_unused]] const ssize_t sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(fd, SHUT_WR);
        refused_(h.peer, f.status, f.reason);
        waiting.remove(fd);
        h.drainUntil = Now() + kDrainSeconds;
        drain(fd);
    };
    const auto examine = [&](int fd) {
        auto it = held.find(fd);
        if (it == held.end())
            return;
        Held& h = it->second;
        if (h.drainUntil != 0) {
            drain(fd);
            return;
        }
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            close(fd);
            return;
        }
        const Framing f =
            CheckFraming(std::string_view(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0), options_.framing);
        switch (f.state) {
        case Framing::State::Complete: {
            const Held moved = h;
            ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
            held.erase(it);
            waiting.remove(fd);
            handOff_(fd, reinterpret_cast<const sockaddr*>(&moved.address), moved.length);
            return;
        }
        case Framing::State::Refused:
            refuse(fd, h, f);
            return;
        case Framing::State::Incomplete:
            // A client that stopped sending before its request was whole will not finish it.
            if (h.peerClosed)
                close(fd);
            return;
        }
    };
    const auto accept = [&] {
        for (int i = 0; i < 64; ++i) {
            Held h;
            h.length = sizeof h.address;
            const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&h.address), &h.length,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10)); // the backlog waits
                return;
            }
            h.peer = PeerText(reinterpret_cast<const sockaddr*>(&h.address));
            epoll_event e{};
            e.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
            e.data.fd = fd;
            if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &e) != 0) {
                ::close(fd);
                continue;
            }
            const std::string peer = h.peer;
            held.emplace(fd, std::move(h));
            for (int old : waiting.add(fd, peer, Now()))
                close(old);
            examine(fd); // its request may be there already
        }
    };

    double lastSweep = Now();
    epoll_event events[64];
    for (;;) {
        const int n = ::epoll_wait(epollFd_, events, 64, 100);
        if (n < 0 && errno != EINTR)
            break;
        bool stopping = false;
        bool accepting = false;
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == wakeFd_) {
                stopping = true;
            } else if (fd == listenFd_) {
                accepting = true; // after the requests that came in, so a flood of newcomers does not push
                                  // out a connection whose request is already here
            } else {
                const auto it = held.find(fd);
                if (it == held.end())
                    continue;
                if (events[i].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))
                    it->second.peerClosed = true;
                examine(fd);
            }
        }
        if (stopping)
            break;
        if (accepting)
            accept();
        held_ = held.size();
        const double now = Now();
        if (now - lastSweep >= 0.1) {
            lastSweep = now;
            for (int fd : waiting.expired(now))
                close(fd);
            std::vector<int> drained;
            for (const auto& [fd, h] : held)
                if (h.drainUntil != 0 && now >= h.drainUntil)
                    drained.push_back(fd);
            for (int fd : drained)
                close(fd);
        }
    }
    for (const auto& entry : held)
        ::close(entry.first);
    held_ = 0;
}

} // namespace quorrin::service
