// quorrin-gravityd: the gravity list service.
#include "rules/rules.h"
#include "service/admin_commands.h"
#include "service/admin_server.h"
#include "service/answer_cache.h"
#include "service/connection_limits.h"
#include "service/http_server.h"
#include "service/list_database.h"
#include "service/metrics.h"
#include "service/pg_listener.h"
#include "service/pg_store.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <pthread.h>

namespace {

using namespace quorrin::service;

void Usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: quorrin-gravityd [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://URL] [--threads N]\n"
        "       quorrin-gravityd list [--country C] [--since DATE] [--db DB]\n"
        "       quorrin-gravityd export [--format csv|json] [--db DB]\n"
        "       quorrin-gravityd import FILE [--atomic] [--db DB]\n"
        "       quorrin-gravityd remove --country C --location L --yes [--db DB]\n"
        "       quorrin-gravityd backup OUT [--db DB]\n"
        "\n"
        "Serves the shared gravity list to Quorrin over HTTP: POST %s\n"
        "\n"
        "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8471); port 0 picks a free\n"
        "                      port; the first line on stdout is always \"listening on HOST:PORT\"\n"
        "  --db sqlite:PATH    the list's database file, created and seeded on first start (default\n"
        "                      $XDG_DATA_HOME/quorrin/gravity.db, else ~/.local/share/quorrin/gravity.db)\n"
        "  --db postgresql://USER@HOST:PORT/DBNAME | --db \"host=HOST port=PORT dbname=DBNAME ...\"\n"
        "                      the list in PostgreSQL, shared by several instances; the table is created\n"
        "                      and seeded if missing; what the URL leaves out comes from PGHOST, PGPORT,\n"
        "                      PGUSER, PGPASSWORD, PGDATABASE... (\"postgresql://\" alone: all of it)\n"
        "  --threads N         worker threads (default: one per processor, at least 2)\n"
        "  --connection-limit N\n"
        "                      open connections at most (default 1000)\n"
        "  --per-address-limit N\n"
        "                      open connections from one address at most (default 100; 0: no limit,\n"
        "                      for instances behind a reverse proxy, whose address all clients share)\n"
        "  --answer-cache MB   memory for the lookups' finished answers (default 16; 0: no cache); an\n"
        "                      added place, here or through another instance, drops the answers\n"
        "                      it can change\n"
        "  --admin-listen HOST:PORT\n"
        "                      also serve GET /healthz and GET /metrics (Prometheus) on this address\n"
        "                      (default: off); for loopback or a private network, never proxied\n"
        "  --quiet             no log line per request\n"
        "  --help              this text\n"
        "\n"
        "Environment: QUORRIN_QUERY_KEY, the key of the enciphered exchange (default: the built-in key);\n"
        "the PG* variables of libpq with a PostgreSQL list.\n"
        "Logs one line per request on stderr: time, client, statement kind, outcome, HTTP status, time taken.\n"
        "Stops cleanly on SIGTERM or SIGINT.\n"
        "\n"
        "The commands administer the list while the service runs; a running service sees each change at\n"
        "its next request. import reads CSV rows Location,Country,Value (UTF-8), checks each as an insert,\n"
        "skips places already listed and reports what it added and refused; with --atomic it adds nothing\n"
        "unless every row is fit. backup copies a SQLite list safely while it is in use (PostgreSQL:\n"
        "pg_dump).\n",
        quorrin::rules::kEndpointPath);
}

bool ParseListen(const std::string& text, ServerOptions* options) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string port = text.substr(colon + 1);
    if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5)
        return false;
    const unsigned long value = std::stoul(port);
    if (value > 65535)
        return false;
    options->host = host;
    options->port = static_cast<std::uint16_t>(value);
    return true;
}

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "quorrin-gravityd: %s\n", message.c_str());
    return code;
}

// What the command line and the environment ask for.
struct Config {
    ServerOptions server;
    std::string database = DefaultDatabase();
    bool defaultDatabase = true;
    std::string key{quorrin::rules::kDefaultQueryKey};
    std::size_t cacheBytes = 16u << 20;
};

// Reads the options into config. Returns an exit code when the program is to end now (--help: 0, a
// usage error: 2), nullopt to go on.
std::optional<int> ReadOptions(int argc, char** argv, Config* config) {
    ServerOptions& options = config->server;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            const std::string prefix = std::string(name) + "=";
            if (arg.rfind(prefix, 0) == 0)
                return argv[i] + prefix.size();
            if (arg == name && i + 1 < argc)
                return argv[++i];
            return nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg == "--quiet") {
            options.logRequests = false;
        } else if (arg.rfind("--listen", 0) == 0) {
            const char* v = value("--listen");
            if (!v || !ParseListen(v, &options))
                return Fail("--listen: HOST:PORT expected, for example 127.0.0.1:8471", 2);
        } else if (arg.rfind("--db", 0) == 0) {
            const char* v = value("--db");
            if (!v || !IsDatabaseArgument(v))
                return Fail("--db: sqlite:PATH, postgresql://USER@HOST:PORT/DBNAME or libpq KEY=VALUE... expected", 2);
            config->database = v;
            config->defaultDatabase = false;
        } else if (arg.rfind("--admin-listen", 0) == 0) {
            const char* v = value("--admin-listen");
            ServerOptions admin;
            if (!v || !ParseListen(v, &admin))
                return Fail("--admin-listen: HOST:PORT expected, for example 127.0.0.1:8472", 2);
            options.admin = AdminOptions{admin.host, admin.port};
        } else if (arg.rfind("--answer-cache", 0) == 0) {
            const char* v = value("--answer-cache");
            char* end = nullptr;
            const long n = v && *v ? std::strtol(v, &end, 10) : -1;
            if (!v || !*v || *end || n < 0 || n > 65536)
                return Fail("--answer-cache: a number of megabytes from 0 to 65536 expected", 2);
            config->cacheBytes = static_cast<std::size_t>(n) << 20;
        } else if (arg.rfind("--threads", 0) == 0) {
            const char* v = value("--threads");
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : 0;
            if (!v || *end || n < 1 || n > 256)
                return Fail("--threads: a number from 1 to 256 expected", 2);
            options.threads = static_cast<unsigned>(n);
        } else if (arg.rfind("--connection-limit", 0) == 0 || arg.rfind("--per-address-limit", 0) == 0) {
            const bool perAddress = arg.rfind("--per-address-limit", 0) == 0;
            const char* v = value(perAddress ? "--per-address-limit" : "--connection-limit");
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || !*v || *end || n < (perAddress ? 0 : 1) || n > 100000)
                return Fail(std::string(perAddress ? "--per-address-limit: a number from 0"
                                                   : "--connection-limit: a number from 1") +
                                " to 100000 expected",
                            2);
            (perAddress ? options.perAddressLimit : options.connectionLimit) = static_cast<unsigned>(n);
        } else {
            Usage(stderr);
            return Fail("unknown option " + arg, 2);
        }
    }
    if (const char* k = std::getenv("QUORRIN_QUERY_KEY")) {
        if (!*k)
            return Fail("QUORRIN_QUERY_KEY is set but empty", 2);
        config->key = k;
    }
    return std::nullopt;
}

bool IsPostgres(const Config& config) {
    return IsPostgresDatabase(config.database);
}

// Workers inherit the mask set here: only the main thread takes the stop signals.
sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return stopSignals;
}

std::string HostPort(const std::string& host, std::uint16_t port) {
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// The first line on stdout names the public address; the second, with --admin-listen, the administration one.
void AnnounceListening(const Config& config, std::uint16_t port, std::uint16_t adminPort) {
    std::printf("listening on %s\n", HostPort(config.server.host, port).c_str());
    if (config.server.admin)
        std::printf("admin listening on %s\n", HostPort(config.server.admin->host, adminPort).c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "quorrin-gravityd: serving %s on port %u\n", DatabaseName(config.database).c_str(), port);
}

// The answer cache and what keeps it exact for this store: each worker's look at the data version on
// SQLite, the change listener on PostgreSQL. Null when the cache is off.
struct Cache {
    std::unique_ptr<AnswerCache> answers;
    std::unique_ptr<PgChangeListener> listener;
};

Cache StartCache(const Config& config) {
    Cache cache;
    if (config.cacheBytes == 0)
        return cache;
    cache.answers = std::make_unique<AnswerCache>(config.cacheBytes);
    if (IsPostgres(config)) {
        cache.listener = std::make_unique<PgChangeListener>(config.database, *cache.answers);
        cache.listener->start();
    } else {
        cache.answers->setCheckedThroughConnection(true);
    }
    return cache;
}

void ConnectMetrics(Metrics& metrics, const Cache& cache, const GravityStore& store, const GravityServer& server) {
    Metrics::Sources sources;
    if (AnswerCache* answers = cache.answers.get()) {
        sources.cacheHits = [answers] { return answers->hits(); };
        sources.cacheMisses = [answers] { return answers->misses(); };
        sources.cacheBytes = [answers] { return answers->bytes(); };
        sources.cacheEntries = [answers] { return answers->entries(); };
        sources.cacheEnabled = [answers] { return answers->enabled(); };
    }
    const PgChangeListener* listener = cache.listener.get();
    sources.storeReconnects = [&store, listener] {
        return store.reconnects() + (listener ? listener->reconnects() : 0);
    };
    sources.openConnections = [&server] { return server.openConnections(); };
    metrics.setSources(std::move(sources));
}

void WaitForStopSignal(const sigset_t& stopSignals) {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "quorrin-gravityd: %s, stopping\n", signal == SIGTERM ? "SIGTERM" : "SIGINT");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && IsAdminCommand(argv[1]))
        return RunAdminCommand(argc - 1, argv + 1, DefaultDatabase());
    Config config;
    if (const auto exitCode = ReadOptions(argc, argv, &config))
        return *exitCode;
    std::string error;
    const ServerOptions& o = config.server;
    const unsigned workers = o.threads != 0 ? o.threads : std::max(2u, std::thread::hardware_concurrency());
    if (!RaiseDescriptorLimit(
            DescriptorsNeeded(o.connectionLimit, o.admin ? o.admin->connectionLimit : 0, workers, SocketLoops(o)),
            &error))
        return Fail(error, 1);
    const auto store =
        OpenList(config.database, config.defaultDatabase ? OpenMode::CreateDirectory : OpenMode::CreateFile, &error);
    if (!store)
        return Fail(error, 1);
    const sigset_t stopSignals = BlockStopSignals();
    Cache cache = StartCache(config);
    Metrics metrics;
    GravityServer server(*store, config.key);
    server.setAnswerCache(cache.answers.get());
    server.setMetrics(&metrics);
    ConnectMetrics(metrics, cache, *store, server);
    std::optional<HealthCheck> health;
    if (config.server.admin) {
        health.emplace(*store);
        server.setHealthCheck(&*health);
    }
    if (!server.start(config.server, &error))
        return Fail(error, 1);
    AnnounceListening(config, server.port(), server.adminPort());
    WaitForStopSignal(stopSignals);
    server.stop();
    if (cache.listener)
        cache.listener->stop();
    return 0;
}
