#include "service/store_pool.h"

#include <memory>

namespace quorrin::service {

void StorePool::start(unsigned threads) {
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { run(); });
}

void StorePool::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void StorePool::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_)
        t.join();
    threads_.clear();
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
}

void StorePool::run() {
    std::unique_ptr<GravityStoreConnection> connection;
    std::string error;
    std::unique_lock lock(mutex_);
    for (;;) {
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        if (!connection) {
            error.clear();
            connection = store_.connect(&error);
        }
        job(connection.get(), error);
        job = nullptr; // what it holds goes before the lock is taken again
        lock.lock();
    }
}

} // namespace quorrin::service
