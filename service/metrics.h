#pragma once
// The service's counters, shown in the Prometheus text exposition format on the administration address.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace quorrin::service {

class Metrics {
public:
    // Upper bounds of the latency histogram's buckets, in seconds (+Inf besides).
    static constexpr std::array<double, 14> kLatencyBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                            0.1,    0.25,  0.5,    1,     2.5,   5,    10};

    // One answered request: its kind and outcome as the request log writes them.
    void recordRequest(std::string_view kind, std::string_view outcome, double seconds);

    // Gauges and counters kept elsewhere, read when the metrics are shown.
    struct Sources {
        std::function<std::uint64_t()> cacheHits, cacheMisses, cacheBytes, cacheEntries;
        std::function<bool()> cacheEnabled;
        std::function<std::uint64_t()> storeReconnects;
        std::function<std::uint64_t()> openConnections;
    };
    void setSources(Sources sources);

    std::string render() const;

    // The outcome's class, a label of few values: "answered" for rows, else the outcome's first word
    // ("stored", "duplicate", "refused", "store-error"...).
    static std::string OutcomeClass(std::string_view outcome);

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::uint64_t> requests_;
    std::array<std::uint64_t, kLatencyBuckets.size()> buckets_{};
    std::uint64_t count_ = 0;
    double sum_ = 0;
    std::uint64_t storeErrors_ = 0;
    std::map<std::string, std::uint64_t> inserts_;
    Sources sources_;
};

} // namespace quorrin::service
