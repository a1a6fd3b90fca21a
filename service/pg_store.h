#pragma once

#include "service/circuit_breaker.h"
#include "service/list_admin.h"
#include "service/store.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct pg_conn;

namespace quorrin::service {

struct PgStoreOptions {
    // Longest wait for one statement's answer; past it the connection is dropped and opened again on the
    // next request, so a server that stops answering cannot hold a worker.
    int statementTimeoutMs = 10000;
    // connect_timeout, unless the URL or PGCONNECT_TIMEOUT says otherwise (libpq's minimum is 2).
    int connectTimeoutSeconds = 5;
    // After a missed deadline, requests fail at once for this long; then one asks again (circuit_breaker.h).
    int pauseAfterDeadlineMs = 3000;
    // The breaker's time source; empty: the steady clock.
    CircuitBreaker::Now now;
};

// The gravity list in PostgreSQL, shared by any number of service instances. url is a libpq connection
// URI or string ("postgresql://USER@HOST:PORT/DBNAME"); what it leaves out comes from the PG* environment
// variables as libpq reads them. Values are NUMERIC(6,4); the uniqueness of a place is a unique index on
// the folded keys, so instances racing to add one place store it once.
class PgStore final : public GravityStore {
public:
    explicit PgStore(std::string url, PgStoreOptions options = {});
    // Creates the table and indexes if missing and seeds an empty table, under a transaction-level
    // advisory lock, so that instances starting together do it once.
    bool prepare(const std::vector<GravityEntry>& seed, std::string* error) override;
    // A connection that opens itself again after the server was lost or restarted.
    std::unique_ptr<GravityStoreConnection> connect(std::string* error) override;
    // A connection of its own, with plain statements and no deadlines, for the administration commands.
    std::unique_ptr<ListAdmin> administer(std::string* error) override;

    std::uint64_t reconnects() const override { return reconnects_->load(); }

    // The URL without its password, for logs.
    static std::string Redacted(const std::string& url);

private:
    std::string url_;
    PgStoreOptions options_;
    std::shared_ptr<CircuitBreaker> breaker_; // one for all the store's connections: they share one server
    std::shared_ptr<std::atomic<std::uint64_t>> reconnects_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

// A libpq connection to url with the service's settings (time-outs, keepalives, UTF-8), or null with
// error set. The caller PQfinish()es it.
pg_conn* OpenPgConnection(const std::string& url, const PgStoreOptions& options, std::string* error);

} // namespace quorrin::service
