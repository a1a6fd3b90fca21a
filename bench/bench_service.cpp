// The service's work per request without HTTP: reading the body, deciphering, the prepared SQLite
// lookup, the enciphered answer. The HTTP figures come from scripts/bench-service.sh.
#include "query/answer_format.h"
#include "query/request_body.h"
#include "query/statements.h"
#include "service/request_handler.h"
#include "service/seed.h"
#include "service/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* kKey = "MAPLEHOUNDBRISKET";

struct SeededStore {
    SeededStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string(".");
        store = std::make_unique<quorrin::service::SqliteStore>(dir + "/g.db");
        std::vector<quorrin::service::SeedPlace> places;
        std::string error;
        quorrin::service::ParseSeed(quorrin::service::BuiltInSeed(), &places, &error);
        store->prepare(quorrin::service::SeedEntries(places), &error);
        connection = store->connect(&error);
    }
    ~SeededStore() {
        connection.reset();
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<quorrin::service::SqliteStore> store;
    std::unique_ptr<quorrin::service::GravityStoreConnection> connection;
};

void Handle(benchmark::State& state, const std::string& sql) {
    SeededStore s;
    const std::string body = quorrin::BuildRequestBody("rquery", quorrin::SealMessage(sql, kKey));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            quorrin::service::HandleRequest(quorrin::kRequestContentType, body, kKey, s.connection.get()));
}

void BM_Lookup(benchmark::State& state) {
    Handle(state, quorrin::GravityValueSql("Ottawa"));
}
void BM_Locations(benchmark::State& state) {
    Handle(state, quorrin::CityListSql("United States"));
}
void BM_Countries(benchmark::State& state) {
    Handle(state, quorrin::CountryListSql());
}

} // namespace

BENCHMARK(BM_Lookup);
BENCHMARK(BM_Locations);
BENCHMARK(BM_Countries);
