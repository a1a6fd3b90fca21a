#pragma once
// What the administration address (--admin-listen) answers besides the metrics: GET /healthz, for a
// health check on loopback or a private network; never the public address. The address itself is served
// by the same HTTP server as the list (http_server.h).

#include "service/metrics.h"
#include "service/store.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quorrin::service {

// Asks the store a trivial question on a thread of its own, so that a store that hangs costs the health
// check its time limit and never a thread of the HTTP server.
class HealthCheck {
public:
    explicit HealthCheck(GravityStore& store, std::chrono::milliseconds limit = std::chrono::seconds(1));
    ~HealthCheck();
    HealthCheck(const HealthCheck&) = delete;
    HealthCheck& operator=(const HealthCheck&) = delete;

    // True when the store answered within the limit; false with the reason otherwise. Waits up to the
    // limit.
    bool check(std::string* reason);

    // The same without waiting, for a caller that must not block: ask() hands the question to the
    // health check's thread and returns its ticket, or nullopt with the reason when the previous
    // question is still unanswered; answer() is nullopt until the store has answered that ticket.
    std::optional<std::uint64_t> ask(std::string* reason);
    std::optional<bool> answer(std::uint64_t ticket, std::string* reason);
    std::chrono::milliseconds limit() const { return limit_; }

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

} // namespace quorrin::service
