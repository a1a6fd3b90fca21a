#pragma once
// The service's front door. One thread accepts every connection and holds it until its whole request
// (head and body) has arrived, reading only with MSG_PEEK; then it hands the socket, bytes unread, to the
// HTTP library. So the library's workers never wait on a slow client, and the framing is checked before
// the library reads anything (request_framing.h).
//
// The defence against slow clients:
// - a request must arrive whole within requestTimeoutSeconds of the connection being accepted;
// - when a new connection would exceed the connection limit, or the limit for its address, the
//   connection that has waited longest without completing its request is closed to make room: a crowd
//   of slow connections cannot lock out a client that sends its request at once.

#include "service/request_framing.h"

#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorrin::service {

// Connections still sending their request, in the order they came, with the limits above. Time is in
// seconds on any monotonic clock the caller keeps.
class WaitingConnections {
public:
    struct Limits {
        std::size_t total = 1000;
        std::size_t perAddress = 100; // 0: none
        double requestSeconds = 10;
    };
    explicit WaitingConnections(Limits limits) : limits_(limits) {}

    // Adds a connection and returns those to close so that the limits hold again, oldest first; they
    // are no longer held. It may be id itself only when it is the sole connection of a limit of 0.
    std::vector<int> add(int id, const std::string& address, double now);
    // The connection completed its request or went away.
    void remove(int id);
    // Connections whose request has not arrived within the limit; they are no longer held.
    std::vector<int> expired(double now);
    std::size_t size() const { return entries_.size(); }
    bool holds(int id) const { return entries_.count(id) != 0; }

private:
    struct Entry {
        std::string address;
        double since;
        std::list<int>::iterator inAll, inAddress;
    };
    void erase(std::unordered_map<int, Entry>::iterator it);

    Limits limits_;
    std::list<int> all_; // oldest first
    std::unordered_map<std::string, std::list<int>> byAddress_;
    std::unordered_map<int, Entry> entries_;
};

// "127.0.0.1", "::1": the address of a peer, for limits and logs; "-" when unknown.
std::string PeerText(const sockaddr* address);

struct GateOptions {
    WaitingConnections::Limits limits;
    FramingLimits framing;
};

class ConnectionGate {
public:
    // A complete request's socket for the HTTP library, which owns it from then on.
    using HandOff = std::function<void(int fd, const sockaddr* address, socklen_t length)>;
    // A request refused by its framing: the client's address, the HTTP status and the log's reason.
    using Refused = std::function<void(const std::string& peer, unsigned status, const std::string& reason)>;
    // The enciphered answer body for a refusal message.
    using Seal = std::function<std::string(unsigned status, const std::string& message)>;

    ConnectionGate() = default;
    ~ConnectionGate() { stop(); }
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes no ownership of listenFd. False with a message when the thread cannot start.
    bool start(int listenFd, const GateOptions& options, HandOff handOff, Seal seal, Refused refused,
               std::string* error);
    // Closes every connection still held and ends the thread.
    void stop();
    // Connections held now: still sending their request, or being closed after a refusal.
    std::size_t held() const { return held_; }

private:
    void run();

    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    GateOptions options_;
    HandOff handOff_;
    Seal seal_;
    Refused refused_;
    std::atomic<std::size_t> held_{0};
    std::thread thread_;
};

} // namespace quorrin::service
