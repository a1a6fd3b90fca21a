#pragma once
// The finished answers of the lookups, kept to be sent again as they are: the bytes are the enciphered,
// percent-encoded body, so a hit costs neither the store nor the cipher.
//
// An answer is never stale:
// - each answer is kept in the group of what it depends on (the country list, one country's locations,
//   one location's values in either shape); a place added here or announced by another instance drops
//   the groups it can change (dropPlace()); whatever else may have changed the list (a removal, an edit,
//   an import, a change seen only in the store's data version, an announcement that does not say what
//   changed) clears the whole cache;
// - an answer read from the store is kept only when nothing was dropped or cleared since the read began
//   (generation());
// - while changes cannot be heard of (the PostgreSQL listening connection is down) the cache is disabled:
//   it keeps nothing and finds nothing.
//
// Requests that miss at once for one answer wait for one reading of it (join()), unless the cache cannot
// be sure of being current (disabled, or a probe that reports pending changes): then each reads its own.

#include <atomic>
#include <condition_variable>
#include <iterator>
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

    // What an answer depends on: the group it is kept in. Names are the store's fold keys (FoldKey()).
    static std::string CountriesGroup();
    static std::string LocationsGroup(std::string_view countryKey);
    static std::string PlaceGroup(std::string_view locationKey); // its values, alone or with a country

    // Null on a miss. A disabled cache, or a probe that reports pending changes, always misses; current
    // (when given) tells whether the miss can be trusted, for join().
    std::shared_ptr<const CachedAnswer> find(const std::string& key, bool* current = nullptr);
    // One question to the probe for many lookups: true once every change committed before the call has
    // been applied (always, without a probe). A lookup that arrived before the call then asks findQuiet(),
    // which does not ask the probe again.
    bool quiet() { return !quiet_ || quiet_(); }
    std::shared_ptr<const CachedAnswer> findQuiet(const std::string& key, bool* current = nullptr);
    // Read before asking the store; put() keeps the answer only if nothing was dropped since.
    std::uint64_t generation() const { return generation_.load(); }
    void put(const std::string& key, CachedAnswer answer, std::uint64_t generation, std::string group = {});
    void put(const std::string& key, std::shared_ptr<const CachedAnswer> answer, std::uint64_t generation,
             std::string group = {});
    // A place was added: drops its country's locations, its location's values and, when countriesChanged,
    // the country list.
    void dropPlace(std::string_view countryKey, std::string_view locationKey, bool countriesChanged);
    void clear();

    // One reading of an answer shared by the requests that miss it at once. The first to join for a key
    // and generation reads it (reader() is true) and hands it on with finish(); the others wait in join()
    // and find it in shared(), or, when the reader ended without an answer, read their own.
    class Flight {
    public:
        Flight() = default;
        Flight(Flight&&) = default;
        Flight& operator=(Flight&&) = delete;
        Flight(const Flight&) = delete;
        ~Flight();
        bool reader() const { return reader_; }
        const std::shared_ptr<const CachedAnswer>& shared() const { return shared_; }
        void finish(std::shared_ptr<const CachedAnswer> answer);

    private:
        friend class AnswerCache;
        struct State;
        AnswerCache* cache_ = nullptr;
        std::string key_;
        std::shared_ptr<State> state_;
        bool reader_ = true;
        std::shared_ptr<const CachedAnswer> shared_;
    };
    Flight join(const std::string& key, std::uint64_t generation);
    // How many requests took another's answer in join(), for the metrics and tests.
    std::uint64_t joined() const { return joined_.load(std::memory_order_relaxed); }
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
    std::uint64_t drops() const { return drops_.load(std::memory_order_relaxed); } // groups dropped
    std::size_t bytes() const;
    std::size_t entries() const;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const CachedAnswer> answer;
        std::size_t bytes;
        std::string group;
    };
    using Position = std::list<Entry>::iterator;
    void clearLocked();
    void eraseLocked(Position entry);
    void dropLocked(const std::string& group);

    const std::size_t maxBytes_;
    mutable std::mutex mutex_;
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string_view, Position> index_;
    std::unordered_multimap<std::string_view, Position> groups_; // by Entry::group
    std::unordered_map<std::string, std::shared_ptr<Flight::State>> flights_;
    std::size_t bytes_ = 0;
    std::atomic<std::uint64_t> generation_{1};
    std::atomic<bool> enabled_{true};
    std::function<bool()> quiet_;
    std::shared_ptr<const CachedAnswer> find(const std::string& key, bool* current, bool askProbe);
    bool checkedThroughConnection_ = false;

    std::atomic<std::uint64_t> hits_{0}, misses_{0}, clears_{0}, drops_{0}, joined_{0};
};

} // namespace quorrin::service
