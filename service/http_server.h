#pragma once
// The gravity list over HTTP: a gate thread that takes each connection until its request is whole
// (connection_gate.h), then libmicrohttpd with a pool of epoll threads, each with its own store
// connection. POST on kEndpointPath only; one request per connection; every answer is enciphered,
// errors included.

#include "rules/rules.h"
#include "service/answer_cache.h"
#include "service/connection_gate.h"
#include "service/metrics.h"
#include "service/store.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

struct MHD_Daemon;

namespace quorrin::service {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8471;            // 0: any free port, see GravityServer::port()
    unsigned threads = 0;                 // 0: one per processor, at least 2
    std::size_t maxBodyBytes = 16 * 1024; // a statement is short; more is refused with 413
    // A request must arrive whole (head and body) within this time of its connection being accepted.
    unsigned requestTimeoutSeconds = 10;
    // Once its request is in: a client that does not read its answer is dropped after this long idle.
    unsigned connectionTimeoutSeconds = 10;
    // Connections still sending their request, in all and from one address (0: no limit). Past either
    // limit the one that has waited longest is closed to make room for the newcomer.
    unsigned connectionLimit = 1000;
    unsigned perAddressLimit = 100;
    std::size_t connectionMemoryBytes = 32 * 1024;
    bool logRequests = true; // one line per request on stderr
};

class GravityServer {
public:
    // store must outlive the server. key: the query key; it is never logged.
    GravityServer(GravityStore& store, std::string key);
    ~GravityServer();
    GravityServer(const GravityServer&) = delete;
    GravityServer& operator=(const GravityServer&) = delete;

    // Binds, listens and starts the workers. False with a message.
    bool start(const ServerOptions& options, std::string* error);
    // The bound port (the chosen one when options.port was 0).
    std::uint16_t port() const { return port_; }
    // Stops accepting, finishes the workers and closes their store connections.
    void stop();
    // Optional, set before start() and outliving the server: the lookups' answer cache, and the
    // counters every answered request adds to.
    void setAnswerCache(AnswerCache* cache) { cache_ = cache; }
    void setMetrics(Metrics* metrics) { metrics_ = metrics; }
    // Client connections open now.
    unsigned openConnections() const;

    // Used by the libmicrohttpd callbacks.
    struct Context;

private:
    GravityStore& store_;
    std::string key_;
    ServerOptions options_;
    MHD_Daemon* daemon_ = nullptr;
    ConnectionGate gate_;
    int listenFd_ = -1;      // ours; the gate accepts on it
    int placeholderFd_ = -1; // the library's quiesced listener
    std::uint16_t port_ = 0;
    std::uint64_t id_;
    AnswerCache* cache_ = nullptr;
    Metrics* metrics_ = nullptr;
};

} // namespace quorrin::service
