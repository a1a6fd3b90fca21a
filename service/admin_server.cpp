#include "service/admin_server.h"

namespace quorrin::service {

HealthCheck::HealthCheck(GravityStore& store, std::chrono::milliseconds limit)
    : store_(store), limit_(limit), thread_([this] { run(); }) {}

HealthCheck::~HealthCheck() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool HealthCheck::check(std::string* reason) {
    const auto ticket = ask(reason);
    if (!ticket)
        return false;
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit_, [&] { return answered_ >= *ticket; })) {
        *reason = "the store did not answer within " + std::to_string(limit_.count()) + " ms";
        return false;
    }
    *reason = reason_;
    return ok_;
}

std::optional<std::uint64_t> HealthCheck::ask(std::string* reason) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (asked_ > answered_) {
            *reason = "the store has not answered the previous health check yet";
            return std::nullopt;
        }
        ticket = ++asked_;
    }
    changed_.notify_all();
    return ticket;
}

std::optional<bool> HealthCheck::answer(std::uint64_t ticket, std::string* reason) {
    std::lock_guard lock(mutex_);
    if (answered_ < ticket)
        return std::nullopt;
    *reason = reason_;
    return ok_;
}

void HealthCheck::run() {
    std::unique_ptr<GravityStoreConnection> connection;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || asked_ > answered_; });
        if (stopping_)
            return;
        const std::uint64_t ticket = asked_;
        lock.unlock();
        std::string error;
        if (!connection)
            connection = store_.connect(&error);
        // The country list: the cheapest question every store answers.
        const bool ok = connection && connection->countries(&error).has_value();
        lock.lock();
        answered_ = ticket;
        ok_ = ok;
        reason_ = ok ? "ok" : "the store did not answer: " + error;
        changed_.notify_all();
    }
}

} // namespace quorrin::service
