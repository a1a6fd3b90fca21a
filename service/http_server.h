#pragma once
// The gravity list over HTTP/1.1, and the administration address beside it (Boost.Asio and Beast): each
// thread that reads and writes sockets runs an event loop of its own, accepts connections from its own
// copy of the listening socket, and keeps each on its loop. Kept-alive and pipelined connections, each
// request held to one deadline from its first byte to its last, the checks of request_checks.h after
// every head, the limits of connection_limits.h. The store is asked on a pool of threads of its own
// (store_pool.h), never on those that read and write sockets; a lookup the answer cache holds is answered
// on its loop once the cache is known to be current (with SQLite, mostly by the loop's own probe of the
// list's version, which never waits). POST on kEndpointPath only; every answer is enciphered, errors
// included.

#include "rules/rules.h"
#include "service/admin_server.h"
#include "service/answer_cache.h"
#include "service/metrics.h"
#include "service/store.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quorrin::service {

struct AdminOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;          // 0: any free port, see GravityServer::adminPort()
    unsigned connectionLimit = 64;   // a health check and a scraper need few
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8471;            // 0: any free port, see GravityServer::port()
    unsigned threads = 0;                 // store threads; 0: one per processor, at least 2
    unsigned ioThreads = 0;               // socket threads, a loop each; 0: one per processor (SocketLoops())
    std::size_t maxHeadBytes = 8 * 1024;  // request line and headers; more is refused with 431
    std::size_t maxBodyBytes = 16 * 1024; // a statement is short; more is refused with 413
    // Each request must arrive whole (head and body) within this time of its first byte (of the accept,
    // for a connection's first request), however steadily it trickles in.
    unsigned requestTimeoutSeconds = 10;
    // A kept-alive connection with nothing of a next request, and an answer the client does not read,
    // end after this long.
    unsigned connectionTimeoutSeconds = 30;
    // Open connections, in all and from one address (0: no limit): past either, one is closed to make
    // room for the newcomer (connection_limits.h).
    unsigned connectionLimit = 1000;
    unsigned perAddressLimit = 100;
    bool logRequests = true; // one line per request on stderr
    // Also serve GET /healthz and GET /metrics on this address (setHealthCheck(), setMetrics()).
    std::optional<AdminOptions> admin;
};

// The socket threads options ask for.
unsigned SocketLoops(const ServerOptions& options);

class GravityServer {
public:
    // store must outlive the server. key: the query key; it is never logged.
    GravityServer(GravityStore& store, std::string key);
    ~GravityServer();
    GravityServer(const GravityServer&) = delete;
    GravityServer& operator=(const GravityServer&) = delete;

    // Binds, listens and starts the threads. False with a message; nothing stays open then.
    bool start(const ServerOptions& options, std::string* error);
    // The bound ports (the chosen one when the option's port was 0).
    std::uint16_t port() const { return port_; }
    std::uint16_t adminPort() const { return adminPort_; }
    // Stops accepting, closes every connection, finishes the store threads and closes their connections.
    void stop();
    // Optional, set before start() and outliving the server: the lookups' answer cache, the counters
    // every answered request adds to (and /metrics shows), the health check /healthz asks.
    void setAnswerCache(AnswerCache* cache) { cache_ = cache; }
    void setMetrics(Metrics* metrics) { metrics_ = metrics; }
    void setHealthCheck(HealthCheck* health) { health_ = health; }
    // Connections open now on the list's address.
    unsigned openConnections() const;

    struct Impl;

private:
    GravityStore& store_;
    std::string key_;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
    std::uint16_t adminPort_ = 0;
    AnswerCache* cache_ = nullptr;
    Metrics* metrics_ = nullptr;
    HealthCheck* health_ = nullptr;
};

} // namespace quorrin::service
