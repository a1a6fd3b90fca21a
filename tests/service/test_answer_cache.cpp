// The answer cache: its bounds and its rules on their own, then in front of a real list on either store,
// where no answer it gives may be stale: inserts here, changes through other connections, and (on
// PostgreSQL) changes announced to a listener that may itself be cut off.
#include "query/statements.h"
#include "service/answer_cache.h"
#include "service/pg_listener.h"
#include "service/request_handler.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

INSTANTIATE_TEST_SUITE_P(Stores, CachedRequests, QUORRIN_ALL_STORES, test::StoreName);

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
