// The answer cache: its bounds and its rules on their own, then in front of a real list on either store,
// where no answer it gives may be stale: inserts here, changes through other connections, and (on
// PostgreSQL) changes announced to a listener that may itself be cut off.
#include "query/statements.h"
#include "service/answer_cache.h"
#include "service/pg_listener.h"
#include "service/request_handler.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorrin::service {
namespace {

using test::ClientBody;
using test::kKey;
using test::StoreKind;
using test::TestStore;

CachedAnswer Body(std::size_t bytes) {
    return CachedAnswer{200, std::string(bytes, 'x'), "rows=1"};
}

TEST(AnswerCache, KeysTellFieldListsApart) {
    EXPECT_NE(AnswerCache::Key({"ab", "c"}), AnswerCache::Key({"a", "bc"}));
    EXPECT_NE(AnswerCache::Key({"a", ""}), AnswerCache::Key({"a"}));
    EXPECT_EQ(AnswerCache::Key({"a", "b"}), AnswerCache::Key({"a", "b"}));
}

TEST(AnswerCache, TheLeastRecentlyUsedAnswerGoesWhenFull) {
    // Each entry costs its texts and a fixed overhead; three of these fit, four do not.
    AnswerCache cache(3 * 1000);
    const auto g = cache.generation();
    cache.put("a", Body(700), g);
    cache.put("b", Body(700), g);
    cache.put("c", Body(700), g);
    EXPECT_EQ(cache.entries(), 3u);
    ASSERT_TRUE(cache.find("a")); // a is now the most recent; b the least
    cache.put("d", Body(700), g);
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("a"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    EXPECT_LE(cache.bytes(), 3000u);
    // An answer larger than the whole cache is not kept, and pushes nothing out.
    cache.put("huge", Body(5000), g);
    EXPECT_FALSE(cache.find("huge"));
    EXPECT_EQ(cache.entries(), 3u);
    EXPECT_EQ(cache.hits(), 4u);
    EXPECT_EQ(cache.misses(), 2u);
}

TEST(AnswerCache, AnAnswerReadBeforeAClearIsNotKept) {
    AnswerCache cache(1 << 20);
    const auto before = cache.generation();
    cache.clear(); // a change lands while the answer is being read
    cache.put("a", Body(10), before);
    EXPECT_FALSE(cache.find("a"));
    cache.put("a", Body(10), cache.generation());
    EXPECT_TRUE(cache.find("a"));
    cache.clear();
    EXPECT_FALSE(cache.find("a"));
}

TEST(AnswerCache, DisabledItKeepsAndFindsNothingAndComesBackEmpty) {
    AnswerCache cache(1 << 20);
    cache.put("a", Body(10), cache.generation());
    cache.setEnabled(false);
    EXPECT_FALSE(cache.find("a"));
    cache.put("b", Body(10), cache.generation());
    cache.setEnabled(true);
    EXPECT_FALSE(cache.find("a"));
    EXPECT_FALSE(cache.find("b"));
}

TEST(AnswerCache, APendingChangeMakesEveryLookupAMiss) {
    AnswerCache cache(1 << 20);
    bool quiet = true;
    cache.setProbe([&] { return quiet; });
    cache.put("a", Body(10), cache.generation());
    quiet = false;
    EXPECT_FALSE(cache.find("a"));
    quiet = true;
    EXPECT_TRUE(cache.find("a"));
}

TEST(AnswerCache, AnAddedPlaceDropsExactlyTheGroupsItCanChange) {
    struct Case {
        const char* what;
        bool countriesChanged;
        std::vector<std::string> dropped; // of the keys below, those an added Toronto (Canada) drops
    };
    const std::vector<std::pair<std::string, std::string>> kept{
        {"countries", AnswerCache::CountriesGroup()},
        {"canada", AnswerCache::LocationsGroup("canada")},
        {"canada again", AnswerCache::LocationsGroup("canada")}, // another spelling of the statement
        {"france", AnswerCache::LocationsGroup("france")},
        {"toronto", AnswerCache::PlaceGroup("toronto")},
        {"toronto in canada", AnswerCache::PlaceGroup("toronto")},
        {"ottawa", AnswerCache::PlaceGroup("ottawa")},
        {"loose", ""},
    };
    for (const Case& c : {Case{"a place in a listed country", false, {"canada", "canada again", "toronto", "toronto in canada"}},
                          Case{"a new country", true, {"countries", "canada", "canada again", "toronto", "toronto in canada"}}}) {
        SCOPED_TRACE(c.what);
        AnswerCache cache(1 << 20);
        for (const auto& [key, group] : kept)
            cache.put(key, Body(10), cache.generation(), group);
        const auto generation = cache.generation();
        cache.dropPlace("canada", "toronto", c.countriesChanged);
        EXPECT_NE(cache.generation(), generation);
        for (const auto& [key, group] : kept) {
            const bool dropped = std::find(c.dropped.begin(), c.dropped.end(), key) != c.dropped.end();
            EXPECT_EQ(cache.find(key) == nullptr, dropped) << key;
        }
        EXPECT_EQ(cache.entries(), kept.size() - c.dropped.size());
        EXPECT_EQ(cache.clears(), 0u);
    }
}

TEST(AnswerCache, GroupsStayRightAsEntriesAreReplacedAndPushedOut) {
    AnswerCache cache(3 * 1000);
    const auto g = cache.generation();
    cache.put("a", Body(700), g, AnswerCache::PlaceGroup("x"));
    cache.put("a", Body(700), g, AnswerCache::PlaceGroup("y")); // the same key, kept again in another group
    cache.put("b", Body(700), g, AnswerCache::PlaceGroup("x"));
    cache.put("c", Body(700), g, AnswerCache::PlaceGroup("x"));
    cache.put("d", Body(700), g, AnswerCache::PlaceGroup("y")); // pushes a out
    EXPECT_FALSE(cache.find("a"));
    cache.dropPlace("none", "x", false);
    EXPECT_FALSE(cache.find("b"));
    EXPECT_FALSE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    cache.dropPlace("none", "y", false);
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(AnswerCache, ConcurrentMissesShareOneReadingOfItsGeneration) {
    AnswerCache cache(1 << 20);
    constexpr int kWaiting = 6;
    auto reader = cache.join("k", cache.generation());
    ASSERT_TRUE(reader.reader());
    std::atomic<int> shared{0}, readers{0};
    std::vector<std::thread> waiting;
    for (int i = 0; i < kWaiting; ++i)
        waiting.emplace_back([&] {
            auto flight = cache.join("k", cache.generation());
            if (flight.reader())
                ++readers;
            else if (flight.shared() && flight.shared()->body == "once")
                ++shared;
        });
    // Give them time to wait; a thread that came late would read on its own and fail the count below.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    reader.finish(std::make_shared<const CachedAnswer>(CachedAnswer{200, "once", "rows=1"}));
    for (auto& t : waiting)
        t.join();
    EXPECT_EQ(shared.load(), kWaiting);
    EXPECT_EQ(readers.load(), 0);
    EXPECT_EQ(cache.joined(), static_cast<std::uint64_t>(kWaiting));

    // A reading begun before a drop is not joined after it; a reader that ends without an answer sends
    // those waiting to read their own.
    auto before = cache.join("k", cache.generation());
    cache.dropPlace("c", "l", false);
    EXPECT_TRUE(cache.join("k", cache.generation()).reader());
    auto failing = cache.join("f", cache.generation());
    std::thread late([&] {
        auto flight = cache.join("f", cache.generation());
        EXPECT_TRUE(flight.reader());
        EXPECT_FALSE(flight.shared());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    { auto ended = std::move(failing); }
    late.join();
}

// The handler with a cache in front of a real list.
class CachedRequests : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        std::string error;
        ASSERT_TRUE(list_->store().prepare({{"Ottawa", 98066, "Canada"}, {"Paris", 98089, "France"}}, &error))
            << error;
        connection_ = list_->store().connect(&error);
        ASSERT_TRUE(connection_) << error;
        cache_.setCheckedThroughConnection(GetParam() == StoreKind::Sqlite);
    }

    std::string Ask(const std::string& sql, std::string_view field = kRowQueryField,
                    GravityStoreConnection* connection = nullptr) {
        last_ = HandleRequest(kRequestContentType, ClientBody(sql, field), kKey,
                              connection ? connection : connection_.get(), &cache_);
        return OpenMessage(last_.body, kKey).value_or("<undecipherable>");
    }
    std::string AskWithoutStore(const std::string& sql) {
        last_ = HandleRequest(kRequestContentType, ClientBody(sql, kRowQueryField), kKey, nullptr, &cache_);
        return OpenMessage(last_.body, kKey).value_or("<undecipherable>");
    }
    // Another connection to the list, as another worker, instance or administration command has.
    std::unique_ptr<GravityStoreConnection> Other() {
        std::string error;
        other_ = TestStore::another(*list_);
        auto c = other_->connect(&error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    std::unique_ptr<TestStore> list_;
    std::unique_ptr<GravityStore> other_;
    std::unique_ptr<GravityStoreConnection> connection_;
    AnswerCache cache_{1 << 20};
    Answer last_;
};

TEST_P(CachedRequests, ALookupIsAnsweredOnceFromTheStoreThenFromTheCacheAlike) {
    const std::string first = Ask(CountryListSql());
    const std::string firstBody = last_.body;
    const auto hits = cache_.hits();
    EXPECT_EQ(Ask(CountryListSql()), first);
    EXPECT_EQ(last_.body, firstBody);
    EXPECT_EQ(last_.kind, "countries");
    EXPECT_EQ(last_.outcome, "rows=2");
    EXPECT_EQ(cache_.hits(), hits + 1);
    // Other bound values, another answer.
    EXPECT_EQ(Ask(CityListSql("Canada")), "1\n1\nOttawa|");
    EXPECT_EQ(Ask(CityListSql("France")), "1\n1\nParis|");
    EXPECT_EQ(Ask(CityListSql("Canada")), "1\n1\nOttawa|");
    EXPECT_EQ(cache_.hits(), hits + 2);
}

TEST_P(CachedRequests, AStoredInsertIsSeenByTheNextLookup) {
    EXPECT_EQ(Ask(CityListSql("Canada")), "1\n1\nOttawa|");
    EXPECT_EQ(Ask(GravityValueSql("Toronto")), "0\n1\n");
    EXPECT_EQ(Ask(InsertGravitySql("Toronto", 9.8047f, "Canada"), kQueryField), "Query Executed!");
    EXPECT_EQ(Ask(CityListSql("Canada")), "2\n1\nOttawa|Toronto|");
    EXPECT_EQ(Ask(GravityValueSql("Toronto")), "1\n1\n9.8047|");
}

TEST_P(CachedRequests, DuplicateAndRefusedInsertsClearNothing) {
    Ask(CountryListSql());
    const auto clears = cache_.clears();
    EXPECT_EQ(Ask(InsertGravitySql("OTTAWA", 9.8f, "canada"), kQueryField),
              "OTTAWA is already in the gravity list for canada.");
    EXPECT_EQ(Ask(InsertGravitySql("Nowhere", 9.95f, "Canada"), kQueryField),
              "#ERR#The gravity value must lie from 9.7 to 9.91 m/s2.");
    EXPECT_EQ(Ask("DELETE FROM GravityList", kQueryField), "#ERR#This statement is not one the gravity list answers.");
    const auto hits = cache_.hits();
    Ask(CountryListSql());
    EXPECT_EQ(cache_.hits(), hits + 1);
    EXPECT_EQ(cache_.clears(), clears);
}

TEST_P(CachedRequests, AChangeThroughAnotherConnectionIsSeen) {
    PgChangeListener* listener = nullptr;
    std::unique_ptr<PgChangeListener> owned;
    if (GetParam() == StoreKind::Postgres) {
        owned = std::make_unique<PgChangeListener>(list_->dbArgument(), cache_);
        listener = owned.get();
        listener->start();
        for (int i = 0; i < 2000 && !listener->listening(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(listener->listening()) << listener->lastError();
    }
    EXPECT_EQ(Ask(CityListSql("Canada")), "1\n1\nOttawa|");
    EXPECT_EQ(Ask(CityListSql("Canada")), "1\n1\nOttawa|");
    std::string error;
    ASSERT_EQ(Other()->insert({"Toronto", 98047, "Canada"}, &error), InsertResult::Inserted) << error;
    EXPECT_EQ(Ask(CityListSql("Canada")), "2\n1\nOttawa|Toronto|");
}

TEST_P(CachedRequests, WithoutAConnectionOnlyAnAnnouncingStoreServesFromTheCache) {
    EXPECT_EQ(Ask(CityListSql("France")), "1\n1\nParis|");
    if (GetParam() == StoreKind::Sqlite) {
        // A change by another connection could not be seen without one: no answer from the cache.
        EXPECT_EQ(AskWithoutStore(CityListSql("France")), "#ERR#The gravity list is not available right now.");
    } else {
        // PostgreSQL's changes come through the listener; a store that cannot be reached cannot change.
        EXPECT_EQ(AskWithoutStore(CityListSql("France")), "1\n1\nParis|");
    }
}

// SQLite: the probe with which the socket threads tell that nothing changed since the cache was last found
// fresh. Every commit by another connection shows, whichever program makes it, and the probe never waits
// for a lock (the store's connections would wait 5 s): a list held exclusively answers "cannot tell" at
// once, and the caller then asks a store thread.
TEST(SqliteChangeProbe, ShowsEveryCommitElsewhereAndNeverWaits) {
    test::TempDir temp;
    const std::string path = temp.file("gravity.db");
    SqliteStore store(path);
    std::string error;
    ASSERT_TRUE(store.prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const auto run = [&other](const char* sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(other, sql, nullptr, nullptr, &message);
        const std::string why = message ? message : "";
        sqlite3_free(message);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << why;
    };
    // Another program that holds the list exclusively (it wrote in exclusive locking mode while no one
    // else had it open).
    run("PRAGMA locking_mode = EXCLUSIVE; UPDATE GravityList SET Value = Value + 1 WHERE LocationKey = 'ottawa'");
    const auto probe = store.probe(&error);
    ASSERT_TRUE(probe) << error;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(probe->version(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    sqlite3_close(other);
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);

    std::optional<std::int64_t> seen = probe->version();
    ASSERT_TRUE(seen);
    EXPECT_EQ(probe->version(), seen) << "nothing was committed";
    const auto changed = [&](const char* after) {
        SCOPED_TRACE(after);
        const auto now = probe->version();
        EXPECT_TRUE(now && now != seen);
        seen = now;
        EXPECT_EQ(probe->version(), seen);
    };
    auto connection = store.connect(&error);
    ASSERT_TRUE(connection) << error;
    ASSERT_EQ(connection->insert({"Toronto", 98047, "Canada"}, &error), InsertResult::Inserted) << error;
    changed("an insert through a connection of the service");
    run("UPDATE GravityList SET Value = Value + 1 WHERE LocationKey = 'ottawa'");
    changed("an edit by another program");
    run("BEGIN IMMEDIATE; DELETE FROM GravityList WHERE LocationKey = 'toronto'");
    EXPECT_EQ(probe->version(), seen) << "a transaction not yet committed";
    run("COMMIT");
    changed("its commit");
    sqlite3_close(other);
}

// SQLite: the service's connections leave copying the journal into the file to a thread of the store's.
// Once the inserts stop it has copied everything, so the next insert starts the journal anew, cut back to
// its 4 MB limit; without that copy the journal would stay as long as the inserts made it.
TEST(SqliteJournal, IsCopiedIntoTheFileAsPlacesAreAdded) {
    test::TempDir temp;
    const std::string path = temp.file("gravity.db");
    SqliteStore store(path);
    std::string error;
    ASSERT_TRUE(store.prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
    auto connection = store.connect(&error);
    ASSERT_TRUE(connection) << error;
    int added = 0;
    const auto add = [&] {
        const std::string place = "Place " + std::to_string(added);
        EXPECT_EQ(connection->insert({place, 98000, "Country " + std::to_string(added % 50)}, &error),
                  InsertResult::Inserted)
            << error;
        ++added;
    };
    while (added < 1500) // each commit adds several pages to the journal
        add();
    const std::uintmax_t limit = 4 << 20;
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), limit);
    bool cut = false;
    for (int i = 0; i < 20 && !cut; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        add();
        cut = std::filesystem::file_size(path + "-wal") <= limit;
    }
    EXPECT_TRUE(cut) << "the journal is " << std::filesystem::file_size(path + "-wal") << " bytes";
}

// Lookups kept before a place is added, each with whether adding Toronto (Canada) can change it.
struct KeptLookup {
    const char* what;
    std::string sql;
    bool changedByToronto;
};
const std::vector<KeptLookup>& KeptLookups() {
    static const std::vector<KeptLookup> lookups{
        {"the country list", CountryListSql(), false},
        {"Canada's locations", CityListSql("Canada"), true},
        {"CANADA's locations", CityListSql("CANADA"), true},
        {"France's locations", CityListSql("France"), false},
        {"Toronto's values", GravityValueSql("Toronto"), true},
        {"Toronto's value in Canada", GravityValueSql("Toronto", "Canada"), true},
        {"Toronto's value in France", GravityValueSql("Toronto", "France"), true}, // the location's lookups all go
        {"Ottawa's values", GravityValueSql("Ottawa"), false},
        {"Paris's value in France", GravityValueSql("Paris", "France"), false},
    };
    return lookups;
}

// Whether the lookup is answered from cache (as asked through connection), and its answer.
std::pair<bool, std::string> AskKept(AnswerCache& cache, GravityStoreConnection* connection, const std::string& sql) {
    const auto hits = cache.hits();
    const Answer a = HandleRequest(kRequestContentType, ClientBody(sql, kRowQueryField), kKey, connection, &cache);
    return {cache.hits() == hits + 1, OpenMessage(a.body, kKey).value_or("<undecipherable>")};
}

// Each lookup kept, then, after change(), found again only if the change could not alter it; for
// everything, every lookup must be read again. Answers are checked against the store (fresh, without a
// cache) either way.
void ExpectDropped(AnswerCache& cache, GravityStoreConnection* connection, const std::function<void()>& change,
                   bool everything, GravityStoreConnection* fresh) {
    for (const KeptLookup& lookup : KeptLookups()) {
        AskKept(cache, connection, lookup.sql);
        ASSERT_TRUE(AskKept(cache, connection, lookup.sql).first) << lookup.what;
    }
    const auto clears = cache.clears();
    change();
    for (const KeptLookup& lookup : KeptLookups()) {
        const auto [kept, answer] = AskKept(cache, connection, lookup.sql);
        EXPECT_EQ(kept, !everything && !lookup.changedByToronto) << lookup.what;
        EXPECT_EQ(answer, OpenMessage(HandleRequest(kRequestContentType, ClientBody(lookup.sql, kRowQueryField), kKey,
                                                    fresh)
                                          .body,
                                      kKey))
            << lookup.what;
    }
    if (!everything) {
        EXPECT_EQ(cache.clears(), clears);
    }
}

TEST_P(CachedRequests, AStoredPlaceDropsOnlyWhatItCanChangeAndANewCountryTheCountryListToo) {
    ExpectDropped(
        cache_, connection_.get(),
        [&] { EXPECT_EQ(Ask(InsertGravitySql("Toronto", 9.8047f, "Canada"), kQueryField), "Query Executed!"); },
        false, connection_.get());
    // A new country: the country list goes as well, and nothing of Canada's.
    const auto hits = cache_.hits();
    const auto clears = cache_.clears();
    Ask(CountryListSql());
    Ask(CityListSql("Canada"));
    EXPECT_EQ(Ask(InsertGravitySql("Monaco", 9.8051f, "Monaco"), kQueryField), "Query Executed!");
    EXPECT_EQ(Ask(CityListSql("Canada")), "2\n1\nOttawa|Toronto|");
    EXPECT_EQ(Ask(CountryListSql()), "3\n1\nCanada|France|Monaco|");
    EXPECT_EQ(cache_.hits(), hits + 3); // all but the country list after the insert
    EXPECT_EQ(cache_.clears(), clears);
}

// Another worker of the same instance (SQLite: another connection to the file, sharing the cache) keeps
// what the insert left; another instance (PostgreSQL: its own cache, told by notification) drops the same.
TEST_P(CachedRequests, AnotherWorkerOrInstanceDropsTheSame) {
    std::string error;
    AnswerCache otherCache(1 << 20);
    std::unique_ptr<GravityStore> otherStore;
    std::unique_ptr<GravityStoreConnection> otherConnection;
    std::unique_ptr<PgChangeListener> listener;
    AnswerCache* cache = &cache_;
    if (GetParam() == StoreKind::Sqlite) {
        otherConnection = list_->store().connect(&error); // a second worker: same store, same cache
    } else {
        otherStore = TestStore::another(*list_);
        otherConnection = otherStore->connect(&error);
        listener = std::make_unique<PgChangeListener>(list_->dbArgument(), otherCache);
        listener->start();
        for (int i = 0; i < 2000 && !listener->listening(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(listener->listening()) << listener->lastError();
        cache = &otherCache;
    }
    ASSERT_TRUE(otherConnection) << error;
    ExpectDropped(
        *cache, otherConnection.get(),
        [&] { EXPECT_EQ(Ask(InsertGravitySql("Toronto", 9.8047f, "Canada"), kQueryField), "Query Executed!"); },
        false, connection_.get());

    // What another process changes (SQLite) or what a notice does not say (a removal, PostgreSQL) drops
    // everything.
    ExpectDropped(
        *cache, otherConnection.get(),
        [&] {
            if (GetParam() == StoreKind::Sqlite) {
                ASSERT_EQ(Other()->insert({"Toronto", 98047, "canada"}, &error), InsertResult::Duplicate);
                ASSERT_EQ(Other()->insert({"Vancouver", 98094, "Canada"}, &error), InsertResult::Inserted) << error;
            } else {
                list_->scalar("DELETE FROM GravityList WHERE LocationKey = 'vancouver'; "
                              "DELETE FROM GravityList WHERE LocationKey = 'ottawa'",
                              &error);
                ASSERT_EQ(error, "");
            }
        },
        true, connection_.get());
    if (listener)
        listener->stop();
}

// A store connection that counts the country lists it reads, each taking a while.
class CountingConnection final : public GravityStoreConnection {
public:
    CountingConnection(std::unique_ptr<GravityStoreConnection> inner, std::atomic<int>& reads)
        : inner_(std::move(inner)), reads_(reads) {}
    std::optional<std::vector<std::string>> countries(std::string* error) override {
        ++reads_;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return inner_->countries(error);
    }
    std::optional<std::vector<std::string>> locations(const std::string& country, std::string* error) override {
        return inner_->locations(country, error);
    }
    std::optional<std::vector<std::int32_t>> values(const std::string& location, std::string* error) override {
        return inner_->values(location, error);
    }
    std::optional<std::vector<std::int32_t>> placeValues(const std::string& location, const std::string& country,
                                                         std::string* error) override {
        return inner_->placeValues(location, country, error);
    }
    InsertResult insert(const GravityEntry& entry, std::string* error) override { return inner_->insert(entry, error); }
    bool changedElsewhere() override { return inner_->changedElsewhere(); }

private:
    std::unique_ptr<GravityStoreConnection> inner_;
    std::atomic<int>& reads_;
};

TEST_P(CachedRequests, ConcurrentMissesReadTheStoreOnceUnlessTheCacheCannotVouchForThem) {
    constexpr int kRequests = 8;
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "cache in use" : "cache disabled");
        cache_.setEnabled(enabled);
        std::atomic<int> reads{0};
        std::vector<std::unique_ptr<GravityStoreConnection>> connections;
        for (int i = 0; i < kRequests; ++i) {
            std::string error;
            auto c = list_->store().connect(&error);
            ASSERT_TRUE(c) << error;
            connections.push_back(std::make_unique<CountingConnection>(std::move(c), reads));
            Ask(GravityValueSql("Ottawa"), kRowQueryField, connections.back().get()); // its first look is behind it
        }
        cache_.clear();
        const auto joined = cache_.joined();
        std::vector<std::string> answers(kRequests);
        std::vector<std::thread> threads;
        for (int i = 0; i < kRequests; ++i)
            threads.emplace_back([&, i] {
                answers[static_cast<std::size_t>(i)] =
                    OpenMessage(HandleRequest(kRequestContentType, ClientBody(CountryListSql(), kRowQueryField), kKey,
                                              connections[static_cast<std::size_t>(i)].get(), &cache_)
                                    .body,
                                kKey)
                        .value_or("");
            });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(reads.load(), enabled ? 1 : kRequests);
        EXPECT_EQ(cache_.joined() - joined, enabled ? static_cast<std::uint64_t>(kRequests - 1) : 0u);
        for (const std::string& answer : answers)
            EXPECT_EQ(answer, "2\n1\nCanada|France|");
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CachedRequests, QUORRIN_ALL_STORES, test::StoreName);

TEST(PgChangeListener, ReadsWhatANoticeSaysOfAnAddedPlace) {
    struct Case {
        std::string text;
        std::optional<AnnouncedPlace> place;
    };
    const std::vector<Case> cases{
        {"place 1 6 canadatoronto", AnnouncedPlace{"canada", "toronto", true}},
        {"place 0 6 canadatoronto", AnnouncedPlace{"canada", "toronto", false}},
        {"place 0 9 new york6 ", AnnouncedPlace{"new york6", " ", false}}, // keys may hold spaces and digits
        {"place 1 7 c\xC3\xB4te dazur", AnnouncedPlace{"c\xC3\xB4te d", "azur", true}},
        {"place 1 0 lonely", AnnouncedPlace{"", "lonely", true}},
        {"", std::nullopt}, // what an older trigger, a removal or an edit sends
        {"place 2 6 canadatoronto", std::nullopt},
        {"place 1 7 canada", std::nullopt}, // longer than what follows
        {"place 1 x canadatoronto", std::nullopt},
        {"place 1 -6 canadatoronto", std::nullopt},
        {"place 1 6", std::nullopt},
        {"place 16 canadatoronto", std::nullopt},
        {"Place 1 6 canadatoronto", std::nullopt},
        {"place 1 99999999999999999999999 x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = ReadAnnouncement(c.text);
        ASSERT_EQ(read.has_value(), c.place.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->countryKey, c.place->countryKey) << c.text;
            EXPECT_EQ(read->locationKey, c.place->locationKey) << c.text;
            EXPECT_EQ(read->countriesChanged, c.place->countriesChanged) << c.text;
        }
    }
}

// PostgreSQL: while the listening connection is down, every lookup goes to the store; once it listens
// again, the cache is used again, starting empty.
TEST(PgChangeListener, WhileItCannotHearTheCacheIsNotUsed) {
    std::unique_ptr<TestStore> list;
    QUORRIN_MAKE_STORE(list, StoreKind::Postgres);
    std::string error;
    ASSERT_TRUE(list->store().prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
    auto connection = list->store().connect(&error);
    ASSERT_TRUE(connection) << error;
    AnswerCache cache(1 << 20);
    PgChangeListener listener(list->dbArgument(), cache, PgStoreOptions{}, 1000);
    auto ask = [&] {
        return OpenMessage(
                   HandleRequest(kRequestContentType, ClientBody(CityListSql("Canada"), kRowQueryField), kKey,
                                 connection.get(), &cache)
                       .body,
                   kKey)
            .value_or("");
    };
    auto waitFor = [&](bool listening) {
        for (int i = 0; i < 2000 && listener.listening() != listening; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return listener.listening() == listening;
    };
    EXPECT_FALSE(cache.enabled()); // nothing heard yet
    listener.start();
    ASSERT_TRUE(waitFor(true)) << listener.lastError();
    ask();
    ask();
    EXPECT_EQ(cache.hits(), 1u);

    // Cut the listening connection from the server's side: the backend whose last query was its LISTEN or
    // one of its empty round trips.
    ASSERT_EQ(quorrin::test::PgScalar(list->dbArgument(),
                                      "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                      "WHERE datname = current_database() AND (query LIKE 'LISTEN%' OR query = '')",
                                      &error),
              "1")
        << error;
    // The listener notices (and tries again only a second later).
    ASSERT_TRUE(waitFor(false));
    const auto hits = cache.hits();
    EXPECT_EQ(ask(), "1\n1\nOttawa|");
    // A change made now cannot be heard of, and is still seen.
    auto other = TestStore::another(*list)->connect(&error);
    ASSERT_TRUE(other) << error;
    ASSERT_EQ(other->insert({"Toronto", 98047, "Canada"}, &error), InsertResult::Inserted) << error;
    EXPECT_EQ(ask(), "2\n1\nOttawa|Toronto|");
    EXPECT_EQ(cache.hits(), hits);

    // It listens again by itself, and the cache is used again.
    ASSERT_TRUE(waitFor(true)) << listener.lastError();
    EXPECT_GE(listener.reconnects(), 1u);
    EXPECT_EQ(ask(), "2\n1\nOttawa|Toronto|");
    EXPECT_EQ(ask(), "2\n1\nOttawa|Toronto|");
    EXPECT_EQ(cache.hits(), hits + 1);
    listener.stop();
}

} // namespace
} // namespace quorrin::service
