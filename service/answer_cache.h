#pragma once
// The finished answers of the lookups, kept to be sent again as they are: the bytes are the enciphered,
// percent-encoded body, so a hit costs neither the store nor the cipher.
//
// An answer is never stale:
// - whatever may have changed the list clears the whole cache (an insert of this service, a change
//   announced by another instance or an administration command, a change seen in the store's data
//   version);
// - an answer read from the store is kept only when nothing cleared the cache since the read began
//   (generation());
// - while changes cannot be heard of (the PostgreSQL listening connection is down) the cache is disabled:
//   it keeps nothing and finds nothing.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorrin::service {

struct CachedAnswer {
    unsigned status = 200;
    std::string body;
    std::string outcome; // for the log, as the store's answer had it
};

class AnswerCache {
public:
    // maxBytes bounds keys and bodies together; the least recently used answers go first.
    explicit AnswerCache(std::size_t maxBytes);

    // Several fields in one key, each length-prefixed, so no two different field lists share a key.
    static std::string Key(std::initializer_list<std::string_view> fields);

    // Null on a miss. A disabled cache, or a probe that reports pending changes, always misses.
    std::shared_ptr<const CachedAnswer> find(const std::string& key);
    // Read before asking the store; put() keeps the answer only if the cache was not cleared since.
    std::uint64_t generation() const { return generation_.load(); }
    void put(const std::string& key, CachedAnswer answer, std::uint64_t generation);
    void clear();
    // Disabling clears; enabling starts from an empty cache.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_.load(); }
    // Asked before each find(): true once every change committed before the call has been applied to the
    // cache, false when that cannot be made sure of (find() then misses). Set before any request is
    // served.
    void setProbe(std::function<bool()> quiet) { quiet_ = std::move(quiet); }

    // True for a store whose changes by others are seen only through a worker's connection
    // (GravityStoreConnection::changedElsewhere()): without a connection, nothing is served from the cache.
    void setCheckedThroughConnection(bool checked) { checkedThroughConnection_ = checked; }
    bool checkedThroughConnection() const { return checkedThroughConnection_; }

    std::uint64_t hits() const { return hits_.load(std::memory_order_relaxed); }
    std::uint64_t misses() const { return misses_.load(std::memory_order_relaxed); }
    std::uint64_t clears() const { return clears_.load(std::memory_order_relaxed); }
    std::size_t bytes() const;
    std::size_t entries() const;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const CachedAnswer> answer;
        std::size_t bytes;
    };
    void clearLocked();

    const std::size_t maxBytes_;
    mutable std::mutex mutex_;
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    std::atomic<std::uint64_t> generation_{1};
    std::atomic<bool> enabled_{true};
    std::function<bool()> quiet_;
    bool checkedThroughConnection_ = false;

    std::atomic<std::uint64_t> hits_{0}, misses_{0}, clears_{0};
};

} // namespace quorrin::service
