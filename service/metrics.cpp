#include "service/metrics.h"

#include <cstdio>

namespace quorrin::service {

std::string Metrics::OutcomeClass(std::string_view outcome) {
    const auto end = outcome.find_first_of("=: ");
    const std::string_view word = outcome.substr(0, end);
    if (word == "rows")
        return "answered";
    return std::string(word.empty() ? "none" : word);
}

void Metrics::recordRequest(std::string_view kind, std::string_view outcome, double seconds) {
    std::string what = OutcomeClass(outcome);
    // An unconfirmed insert was sent and never answered: a store error, and its own insert result.
    const bool unconfirmed = what == "unconfirmed";
    const bool storeError = what == "store-error" || what == "no-store" || unconfirmed;
    std::lock_guard lock(mutex_);
    if (kind == "insert")
        ++inserts_[storeError && !unconfirmed ? "failed" : what];
    ++requests_[{std::string(kind), std::move(what)}];
    for (std::size_t i = 0; i < kLatencyBuckets.size(); ++i)
        if (seconds <= kLatencyBuckets[i])
            ++buckets_[i];
    ++count_;
    sum_ += seconds;
    if (storeError)
        ++storeErrors_;
}

void Metrics::setSources(Sources sources) {
    std::lock_guard lock(mutex_);
    sources_ = std::move(sources);
}

namespace {

void Line(std::string& out, const char* format, auto... values) {
    char line[256];
    const int n = std::snprintf(line, sizeof line, format, values...);
    if (n > 0)
        out.append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

void Header(std::string& out, const char* name, const char* type, const char* help) {
    Line(out, "# HELP %s %s\n# TYPE %s %s\n", name, help, name, type);
}

void Counter(std::string& out, const char* name, const char* type, const char* help, std::uint64_t value) {
    Header(out, name, type, help);
    Line(out, "%s %llu\n", name, static_cast<unsigned long long>(value));
}

} // namespace

std::string Metrics::render() const {
    std::lock_guard lock(mutex_);
    std::string out;
    // Kinds and outcomes are the service's own words (letters and '-'): no label escaping is needed.
    Header(out, "quorrin_gravityd_requests_total", "counter", "Requests answered, by statement kind and outcome.");
    for (const auto& [labels, n] : requests_)
        Line(out, "quorrin_gravityd_requests_total{kind=\"%s\",outcome=\"%s\"} %llu\n", labels.first.c_str(),
             labels.second.c_str(), static_cast<unsigned long long>(n));
    Header(out, "quorrin_gravityd_request_duration_seconds", "histogram",
           "Time from a request's first byte to its answer.");
    for (std::size_t i = 0; i < kLatencyBuckets.size(); ++i)
        Line(out, "quorrin_gravityd_request_duration_seconds_bucket{le=\"%g\"} %llu\n", kLatencyBuckets[i],
             static_cast<unsigned long long>(buckets_[i]));
    Line(out, "quorrin_gravityd_request_duration_seconds_bucket{le=\"+Inf\"} %llu\n",
         static_cast<unsigned long long>(count_));
    Line(out, "quorrin_gravityd_request_duration_seconds_sum %.6f\n", sum_);
    Line(out, "quorrin_gravityd_request_duration_seconds_count %llu\n", static_cast<unsigned long long>(count_));
    Header(out, "quorrin_gravityd_inserts_total", "counter",
           "Inserts by result: stored, duplicate, refused (not fit to store), failed (store error).");
    auto inserts = inserts_; // the usual results shown from the start, at 0
    for (const char* result : {"stored", "duplicate", "refused", "failed"})
        inserts.try_emplace(result, 0);
    for (const auto& [result, n] : inserts)
        Line(out, "quorrin_gravityd_inserts_total{result=\"%s\"} %llu\n", result.c_str(),
             static_cast<unsigned long long>(n));
    Counter(out, "quorrin_gravityd_store_errors_total", "counter", "Requests the store could not answer.",
            storeErrors_);
    auto read = [](const std::function<std::uint64_t()>& f) -> std::uint64_t { return f ? f() : 0; };
    Counter(out, "quorrin_gravityd_store_reconnects_total", "counter",
            "Connections to the store opened again after one was lost.", read(sources_.storeReconnects));
    Counter(out, "quorrin_gravityd_cache_hits_total", "counter", "Lookups answered from the answer cache.",
            read(sources_.cacheHits));
    Counter(out, "quorrin_gravityd_cache_misses_total", "counter", "Lookups the answer cache could not answer.",
            read(sources_.cacheMisses));
    Counter(out, "quorrin_gravityd_cache_bytes", "gauge", "Bytes the answer cache holds.", read(sources_.cacheBytes));
    Counter(out, "quorrin_gravityd_cache_entries", "gauge", "Answers the answer cache holds.",
            read(sources_.cacheEntries));
    Counter(out, "quorrin_gravityd_cache_enabled", "gauge",
            "1 while the answer cache may answer, 0 while changes cannot be heard of.",
            sources_.cacheEnabled && sources_.cacheEnabled() ? 1 : 0);
    Counter(out, "quorrin_gravityd_open_connections", "gauge", "Open client connections on the public address.",
            read(sources_.openConnections));
    return out;
}

} // namespace quorrin::service
