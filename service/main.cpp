// quorrin-gravityd: the gravity list service.
#include "rules/rules.h"
#include "service/http_server.h"
#include "service/pg_store.h"
#include "service/seed.h"
#include "service/sqlite_store.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <pthread.h>

namespace {

using namespace quorrin::service;

void Usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: quorrin-gravityd [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://URL] [--threads N]\n"
        "\n"
        "Serves the shared gravity list to Quorrin over HTTP: POST %s\n"
        "\n"
        "  --listen HOST:PORT  address to listen on (default 127.0.0.1:8471); port 0 picks a free\n"
        "                      port; the first line on stdout is always \"listening on HOST:PORT\"\n"
        "  --db sqlite:PATH    the list's database file, created and seeded on first start (default\n"
        "                      $XDG_DATA_HOME/quorrin/gravity.db, else ~/.local/share/quorrin/gravity.db)\n"
        "  --db postgresql://USER@HOST:PORT/DBNAME\n"
        "                      the list in PostgreSQL, shared by several instances; the table is created\n"
        "                      and seeded if missing; what the URL leaves out comes from PGHOST, PGPORT,\n"
        "                      PGUSER, PGPASSWORD, PGDATABASE... (\"postgresql://\" alone: all of it)\n"
        "  --threads N         worker threads (default: one per processor, at least 2)\n"
        "  --connection-limit N\n"
        "                      open connections at most (default 1000)\n"
        "  --per-address-limit N\n"
        "                      open connections from one address at most (default 100; 0: no limit,\n"
        "                      for instances behind a reverse proxy, whose address all clients share)\n"
        "  --quiet             no log line per request\n"
        "  --help              this text\n"
        "\n"
        "Environment: QUORRIN_QUERY_KEY, the key of the enciphered exchange (default: the built-in key);\n"
        "the PG* variables of libpq with a PostgreSQL list.\n"
        "Logs one line per request on stderr: time, client, statement kind, outcome, HTTP status, time taken.\n"
        "Stops cleanly on SIGTERM or SIGINT.\n",
        kEndpointPath);
}

std::string DefaultDatabase() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "quorrin" / "gravity.db").string();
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
    std::string database = "sqlite:" + DefaultDatabase();
    bool defaultDatabase = true;
    std::string key{quorrin::rules::kDefaultQueryKey};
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
            const bool sqlite = v && std::strncmp(v, "sqlite:", 7) == 0 && v[7];
            const bool postgres =
                v && (std::strncmp(v, "postgresql://", 13) == 0 || std::strncmp(v, "postgres://", 11) == 0);
            if (!sqlite && !postgres)
                return Fail("--db: sqlite:PATH or postgresql://USER@HOST:PORT/DBNAME expected", 2);
            config->database = v;
            config->defaultDatabase = false;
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
    return config.database.rfind("sqlite:", 0) != 0;
}

// The database as the log names it: the SQLite path, or the PostgreSQL URL without its password.
std::string DatabaseName(const Config& config) {
    return IsPostgres(config) ? PgStore::Redacted(config.database) : config.database.substr(7);
}

// Opens the list, creating and seeding it when new. Null with error set when it cannot.
std::unique_ptr<GravityStore> OpenStore(const Config& config, std::string* error) {
    const std::string name = DatabaseName(config);
    if (config.defaultDatabase) {
        std::error_code ec;
        const auto directory = std::filesystem::path(name).parent_path();
        std::filesystem::create_directories(directory, ec);
        if (ec) {
            *error = directory.string() + ": " + ec.message();
            return nullptr;
        }
    }
    std::vector<SeedPlace> places;
    if (!ParseSeed(BuiltInSeed(), &places, error))
        return nullptr;
    std::unique_ptr<GravityStore> store;
    if (IsPostgres(config))
        store = std::make_unique<PgStore>(config.database);
    else
        store = std::make_unique<SqliteStore>(name);
    if (!store->prepare(SeedEntries(places), error)) {
        if (IsPostgres(config))
            *error = name + ": " + *error;
        return nullptr;
    }
    return store;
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

void AnnounceListening(const Config& config, std::uint16_t port) {
    const std::string& host = config.server.host;
    const bool v6 = host.find(':') != std::string::npos;
    std::printf("listening on %s%s%s:%u\n", v6 ? "[" : "", host.c_str(), v6 ? "]" : "", port);
    std::fflush(stdout);
    std::fprintf(stderr, "quorrin-gravityd: serving %s on port %u\n", DatabaseName(config).c_str(), port);
}

void WaitForStopSignal(const sigset_t& stopSignals) {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "quorrin-gravityd: %s, stopping\n", signal == SIGTERM ? "SIGTERM" : "SIGINT");
}

} // namespace

int main(int argc, char** argv) {
    Config config;
    if (const auto exitCode = ReadOptions(argc, argv, &config))
        return *exitCode;
    std::string error;
    const auto store = OpenStore(config, &error);
    if (!store)
        return Fail(error, 1);
    const sigset_t stopSignals = BlockStopSignals();
    GravityServer server(*store, config.key);
    if (!server.start(config.server, &error))
        return Fail(error, 1);
    AnnounceListening(config, server.port());
    WaitForStopSignal(stopSignals);
    server.stop();
    return 0;
}
