#pragma once
// The administration address (--admin-listen): GET /healthz and GET /metrics over plain HTTP, for a
// health check and a Prometheus scraper on loopback or a private network; never the public address.

#include "service/metrics.h"
#include "service/store.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct MHD_Daemon;

namespace quorrin::service {

// Asks the store a trivial question on a thread of its own, so that a store that hangs costs the health
// check its time limit and never a thread of the HTTP server.
class HealthCheck {
public:
    explicit HealthCheck(GravityStore& store, std::chrono::milliseconds limit = std::chrono::seconds(1));
    ~HealthCheck();
    HealthCheck(const HealthCheck&) = delete;
    HealthCheck& operator=(const HealthCheck&) = delete;

    // True when the store answered within the limit; false with the reason otherwise.
    bool check(std::string* reason);

private:
    void run();

    GravityStore& store_;
    std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t asked_ = 0, answered_ = 0;
    bool ok_ = false;
    std::string reason_;
    bool stopping_ = false;
    std::thread thread_;
};

class AdminServer {
public:
    AdminServer(HealthCheck& health, Metrics& metrics);
    ~AdminServer();
    AdminServer(const AdminServer&) = delete;
    AdminServer& operator=(const AdminServer&) = delete;

    // host, port as --listen takes them; port 0 picks a free one. False with a message.
    bool start(const std::string& host, std::uint16_t port, std::string* error);
    std::uint16_t port() const { return port_; }
    void stop();

    struct Context;

private:
    HealthCheck& health_;
    Metrics& metrics_;
    MHD_Daemon* daemon_ = nullptr;
    std::uint16_t port_ = 0;
};

} // namespace quorrin::service
