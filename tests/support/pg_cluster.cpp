#include "tests/support/pg_cluster.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorrin::test {
namespace {

std::string Script() {
    return std::string(QUORRIN_FIXTURE_SOURCE_DIR) + "/scripts/pg-cluster.sh";
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the cluster script; its stdout lines in lines. False with its exit status and stderr in why.
bool RunScript(const std::string& args, std::vector<std::string>* lines, std::string* why) {
    const std::string errFile =
        (std::filesystem::temp_directory_path() / ("quorrin-pg-script-" + std::to_string(::getpid()) + ".err"))
            .string();
    const std::string command = Quoted(Script()) + " " + args + " 2>" + Quoted(errFile);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        *why = "cannot run " + Script();
        return false;
    }
    std::string out;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    for (std::size_t at = 0; at < out.size();) {
        const auto eol = out.find('\n', at);
        lines->push_back(out.substr(at, eol == std::string::npos ? std::string::npos : eol - at));
        at = eol == std::string::npos ? out.size() : eol + 1;
    }
    std::string err;
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            err.append(buffer, n);
        std::fclose(f);
    }
    std::remove(errFile.c_str());
    if (status != 0) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        *why = "pg-cluster.sh " + args + " failed (exit status " + std::to_string(code) + "): " + err;
        return false;
    }
    return true;
}

struct ConnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};

bool Exec(const std::string& url, const std::string& sql, std::string* value, std::string* error) {
    std::unique_ptr<PGconn, ConnDeleter> conn(PQconnectdb(url.c_str()));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        *error = conn ? PQerrorMessage(conn.get()) : "out of memory";
        return false;
    }
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(conn.get(), sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok)
        *error = PQresultErrorMessage(r);
    else if (value)
        *value = PQntuples(r) > 0 && PQnfields(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return ok;
}

std::unique_ptr<PgCluster> gShared;

} // namespace

bool PgRequired() {
    const char* ci = std::getenv("CI");
    const char* url = std::getenv("QUORRIN_TEST_PG_URL");
    return (ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0)) || (url && *url);
}

PgCluster::~PgCluster() {
    if (!dir_.empty()) {
        std::vector<std::string> lines;
        std::string ignored;
        RunScript("stop " + Quoted(dir_), &lines, &ignored);
    }
}

PgCluster* PgCluster::Shared(std::string* why) {
    static std::mutex mutex;
    static std::string failure;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        const char* url = std::getenv("QUORRIN_TEST_PG_URL");
        if (url && *url) {
            gShared.reset(new PgCluster);
            gShared->url_ = url;
        } else {
            gShared = StartPrivate(&failure);
            // Stopped when the test program ends, however its tests went.
            if (gShared)
                std::atexit([] { gShared.reset(); });
        }
    }
    if (!gShared)
        *why = failure;
    return gShared.get();
}

std::unique_ptr<PgCluster> PgCluster::StartPrivate(std::string* why) {
    // Under QUORRIN_TEST_PG_SCRATCH (scripts/test.sh sets it) a test that dies leaves its cluster where
    // the script stops it.
    std::string args = "start";
    if (const char* scratch = std::getenv("QUORRIN_TEST_PG_SCRATCH"); scratch && *scratch) {
        std::string pattern = std::string(scratch) + "/cluster-XXXXXX";
        std::filesystem::create_directories(scratch);
        if (!::mkdtemp(pattern.data())) {
            *why = std::string("mkdtemp in ") + scratch + " failed";
            return nullptr;
        }
        args += " " + Quoted(pattern);
    }
    std::vector<std::string> lines;
    if (!RunScript(args, &lines, why))
        return nullptr;
    if (lines.size() < 2 || lines[1].rfind("postgresql://", 0) != 0) {
        *why = "pg-cluster.sh start printed no URL";
        return nullptr;
    }
    std::unique_ptr<PgCluster> cluster(new PgCluster);
    cluster->dir_ = lines[0];
    cluster->url_ = lines[1];
    return cluster;
}

std::string PgCluster::urlOf(const std::string& database) const {
    const auto scheme = url_.find("://");
    const auto slash = url_.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos)
        return url_ + "/" + database;
    const auto query = url_.find('?', slash);
    return url_.substr(0, slash + 1) + database + (query == std::string::npos ? "" : url_.substr(query));
}

std::vector<int> PgCluster::serverProcesses() const {
    std::vector<int> pids;
    if (dir_.empty())
        return pids;
    FILE* f = std::fopen((dir_ + "/data/postmaster.pid").c_str(), "r");
    int postmaster = 0;
    if (f) {
        if (std::fscanf(f, "%d", &postmaster) != 1)
            postmaster = 0;
        std::fclose(f);
    }
    if (postmaster <= 0)
        return pids;
    pids.push_back(postmaster);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        FILE* stat = std::fopen((entry.path() / "stat").c_str(), "r");
        if (!stat)
            continue;
        int pid = 0, parent = 0;
        // pid (comm) state ppid: comm may hold spaces, so read up to the last ')'.
        char line[1024] = {};
        const std::size_t n = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        const char* close = std::strrchr(line, ')');
        if (n > 0 && close && std::sscanf(line, "%d", &pid) == 1 && std::sscanf(close + 1, " %*c %d", &parent) == 1 &&
            parent == postmaster)
            pids.push_back(pid);
    }
    return pids;
}

bool PgCluster::stop(std::string* error) {
    std::vector<std::string> lines;
    if (dir_.empty()) {
        *error = "not a cluster of this process";
        return false;
    }
    return RunScript("down " + Quoted(dir_), &lines, error);
}

bool PgCluster::start(std::string* error) {
    std::vector<std::string> lines;
    if (dir_.empty()) {
        *error = "not a cluster of this process";
        return false;
    }
    return RunScript("up " + Quoted(dir_), &lines, error);
}

PgDatabase::PgDatabase(const PgCluster& cluster) : admin_(cluster.url()) {
    static std::atomic<int> counter{0};
    name_ = "quorrin_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
    // template0: never connected to, so parallel test programs can copy it at the same time.
    if (Exec(admin_, "CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'", nullptr, &error_))
        url_ = cluster.urlOf(name_);
}

PgDatabase::~PgDatabase() {
    if (url_.empty())
        return;
    std::string ignored;
    Exec(admin_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)", nullptr, &ignored);
}

std::string PgScalar(const std::string& url, const std::string& sql, std::string* error) {
    std::string value;
    error->clear();
    if (!Exec(url, sql, &value, error) && error->empty())
        *error = "failed";
    return value;
}

} // namespace quorrin::test
