#pragma once
// Hears of changes to a PostgreSQL gravity list made by any instance or administration command (the
// table's trigger notifies "gravity_list_changed" at commit) and drops from the answer cache what each
// could change: for an added place, what AnswerCache::dropPlace() drops; for anything else, or a notice it
// cannot read, everything.
//
// A notification reaches this instance a moment after the commit, and another instance's client may ask
// here sooner. So before the cache answers, the listener makes sure it has every notification committed
// before the request came: it sends a trivial query on its connection, and the server delivers pending
// notifications before that query's answer. Requests waiting at once share one such round trip.
//
// While its connection is down the cache is disabled, so nothing stale is served; it comes back cleared
// once the connection listens again.

#include "service/answer_cache.h"
#include "service/pg_store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace quorrin::service {

inline constexpr const char* kChangeChannel = "gravity_list_changed";

// What a notice on the channel says of an added place: "place F N KEYS", F 1 when the country list
// changed with it, N the bytes of the country's fold key, KEYS that key and then the location's.
struct AnnouncedPlace {
    std::string countryKey, locationKey;
    bool countriesChanged = true;
};
// Nullopt for any other text: the notice does not say, so everything may have changed.
std::optional<AnnouncedPlace> ReadAnnouncement(std::string_view text);

class PgChangeListener {
public:
    // cache must outlive the listener. It is disabled until the first LISTEN succeeds. A cached answer
    // waits at most syncLimit for the round trip; past it, the request goes to the store.
    PgChangeListener(std::string url, AnswerCache& cache, PgStoreOptions options = {}, int retryMs = 1000,
                     std::chrono::milliseconds syncLimit = std::chrono::milliseconds(100));
    ~PgChangeListener();
    PgChangeListener(const PgChangeListener&) = delete;
    PgChangeListener& operator=(const PgChangeListener&) = delete;

    void start();
    void stop();

    // True while the listening connection is up.
    bool listening() const;
    // True once every notification committed before the call has been heard and applied.
    bool sync();
    std::uint64_t reconnects() const { return reconnects_.load(); }
    // The last reason the connection went down or could not open, for the log.
    std::string lastError() const;

private:
    void run();
    void wake();

    std::string url_;
    AnswerCache& cache_;
    PgStoreOptions options_;
    int retryMs_;
    std::chrono::milliseconds syncLimit_;
    int wake_ = -1; // an eventfd that ends the thread's waits
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> reconnects_{0};

    mutable std::mutex mutex_;
    std::condition_variable synced_;
    bool listening_ = false;
    std::uint64_t wanted_ = 0;  // the newest round a request waits for
    std::uint64_t started_ = 0; // the newest round sent
    std::uint64_t done_ = 0;    // the newest round answered
    std::string lastError_;
};

} // namespace quorrin::service
