#pragma once
// PostgreSQL for the tests: a throw-away cluster (scripts/pg-cluster.sh) and a fresh database per test.
//
//   std::string why;
//   quorrin::test::PgCluster* cluster = quorrin::test::PgCluster::Shared(&why);
//   if (!cluster) { if (quorrin::test::PgRequired()) FAIL() << why; else GTEST_SKIP() << why; }
//   quorrin::test::PgDatabase db(*cluster);           // an empty database, dropped afterwards
//   PgStore store(db.url());
//
// The shared cluster is the one QUORRIN_TEST_PG_URL names (scripts/test.sh starts one and sets it), else
// one this process starts when the PostgreSQL server programs are installed, stopped when it exits.
// Plain C++ and libpq; no Qt.

#include <memory>
#include <string>
#include <vector>

namespace quorrin::test {

// True where a missing PostgreSQL must fail the tests rather than skip them: in CI (CI=true) or when
// QUORRIN_TEST_PG_URL is set.
bool PgRequired();

class PgCluster {
public:
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // The cluster shared by the tests of this process; null with the reason when there is none.
    static PgCluster* Shared(std::string* why);
    // A cluster of the caller's own, which it may stop and start; stopped and removed when destroyed.
    static std::unique_ptr<PgCluster> StartPrivate(std::string* why);

    // The URL of its maintenance database (postgresql://postgres@127.0.0.1:PORT/postgres).
    const std::string& url() const { return url_; }
    // The same server, another database.
    std::string urlOf(const std::string& database) const;

    // The cluster's directory (its server is in dir()/data); empty when the cluster is not ours.
    const std::string& dir() const { return dir_; }
    // The server's processes (the postmaster first), for tests that freeze it; empty when not ours.
    std::vector<int> serverProcesses() const;

    // Only for a private cluster: stop (fast: connections are cut) and start again on the same port.
    bool stop(std::string* error);
    bool start(std::string* error);

private:
    PgCluster() = default;
    std::string dir_; // empty when the cluster is not ours
    std::string url_;
};

// A new, empty database on a cluster; dropped (connections cut) when destroyed.
class PgDatabase {
public:
    explicit PgDatabase(const PgCluster& cluster);
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    bool ok() const { return !url_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    const std::string& name() const { return name_; }

private:
    std::string admin_;
    std::string name_;
    std::string url_;
    std::string error_;
};

// Runs one statement on url and returns the first column of the first row ("" when none); nullopt-like
// failure is reported through error (empty on success).
std::string PgScalar(const std::string& url, const std::string& sql, std::string* error);

} // namespace quorrin::test
