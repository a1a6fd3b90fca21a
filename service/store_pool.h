#pragma once
// The threads that talk to the store, apart from those that read and write sockets: a store that is slow
// or frozen holds up only the requests that need it. Each thread has a store connection of its own,
// opened at its first job and again at the next one when that failed.

#include "service/store.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorrin::service {

class StorePool {
public:
    // connection: the thread's store connection, or null when it cannot be opened (connectError says why).
    using Job = std::function<void(GravityStoreConnection* connection, const std::string& connectError)>;

    explicit StorePool(GravityStore& store) : store_(store) {}
    ~StorePool() { stop(); }
    StorePool(const StorePool&) = delete;
    StorePool& operator=(const StorePool&) = delete;

    void start(unsigned threads);
    // Queued behind the jobs already waiting; at most one per connection of the server waits at a time.
    void post(Job job);
    // Lets each thread finish the job at hand, drops those still waiting, closes the store connections.
    void stop();

private:
    void run();

    GravityStore& store_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace quorrin::service
