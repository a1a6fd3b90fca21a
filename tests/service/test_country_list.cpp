// The country list comes from a summary each store keeps beside the list. Whatever changes the list (the
// service's inserts, the administration commands, SQL typed by hand, several of them at once), the list
// must equal a count made afresh from every row: each country once, in the order of its fold key, spelled
// as its oldest row spells it.
#include "service/list_admin.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace quorrin::service {
namespace {

using test::StoreKind;
using test::TestStore;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : "|") + name;
    return out;
}

class CountryList : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        std::string error;
        // Ids 1 to 4. France is written two ways; its first row spells it.
        ASSERT_TRUE(list_->store().prepare({{"Ottawa", 98066, "Canada"},
                                            {"Paris", 98089, "France"},
                                            {"Lyon", 98078, "france"},
                                            {"Berlin", 98128, "Germany"}},
                                           &error))
            << error;
        connection_ = list_->store().connect(&error);
        ASSERT_TRUE(connection_) << error;
        admin_ = list_->store().administer(&error);
        ASSERT_TRUE(admin_) << error;
    }

    bool sqlite() const { return GetParam() == StoreKind::Sqlite; }

    // What the service answers.
    std::string Listed() {
        std::string error;
        const auto names = connection_->countries(&error);
        EXPECT_TRUE(names) << error;
        return names ? Joined(*names) : "<error>";
    }
    // The list counted afresh from every row, as the service counted it before it had a summary.
    std::string Recounted() {
        const char* sql =
            sqlite() ? "SELECT group_concat(Country, '|') FROM (SELECT Country FROM GravityList WHERE Id IN "
                       "(SELECT MIN(Id) FROM GravityList GROUP BY CountryKey) ORDER BY CountryKey)"
                     : "SELECT string_agg(Country, '|' ORDER BY CountryKey) FROM (SELECT DISTINCT ON (CountryKey) "
                       "CountryKey, Country FROM GravityList ORDER BY CountryKey, Id) AS firsts";
        std::string error;
        const std::string joined = list_->scalar(sql, &error);
        EXPECT_EQ(error, "");
        return joined;
    }
    // SQL typed by hand, outside the service and its commands.
    void ByHand(const std::string& sql) {
        std::string error;
        list_->scalar(sql, &error);
        ASSERT_EQ(error, "") << sql;
    }

    std::unique_ptr<TestStore> list_;
    std::unique_ptr<GravityStoreConnection> connection_;
    std::unique_ptr<ListAdmin> admin_;
};

TEST_P(CountryList, EqualsAFreshCountAfterEveryKindOfChange) {
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    auto insert = [this](const char* location, const char* country) {
        return [=, this] {
            std::string error;
            ASSERT_EQ(connection_->insert({location, 98000, country}, &error), InsertResult::Inserted) << error;
        };
    };
    auto import = [this](std::vector<GravityEntry> rows, bool commit) {
        return [=, this] {
            std::string error;
            ASSERT_TRUE(admin_->begin(&error)) << error;
            for (const GravityEntry& row : rows)
                ASSERT_EQ(admin_->add(row, &error), InsertResult::Inserted) << error;
            if (commit)
                ASSERT_TRUE(admin_->commit(&error)) << error;
            else
                admin_->rollback();
        };
    };
    auto remove = [this](const char* country, const char* location) {
        return [=, this] {
            std::string error;
            ASSERT_EQ(admin_->remove(country, location, &error), 1) << error;
        };
    };
    // Values are whole units on SQLite and m/s2 on PostgreSQL.
    auto byHand = [this](std::string sqliteSql, std::string pgSql) {
        return [=, this] { ByHand(sqlite() ? sqliteSql : pgSql); };
    };
    const std::vector<Step> steps{
        {"the seeded list", [] {}, "Canada|France|Germany"},
        {"an insert into a listed country, spelled otherwise", insert("Toronto", "CANADA"), "Canada|France|Germany"},
        {"an insert of a new country", insert("Reykjavik", "Iceland"), "Canada|France|Germany|Iceland"},
        {"an import of two new countries and one listed",
         import({{"Oslo", 98190, "Norway", "import"}, {"Bergen", 98192, "NORWAY", "import"},
                 {"Akureyri", 98230, "iceland", "import"}},
                true),
         "Canada|France|Germany|Iceland|Norway"},
        {"an import rolled back", import({{"Rome", 98035, "Italy", "import"}}, false),
         "Canada|France|Germany|Iceland|Norway"},
        {"removing a country's first row: its next row spells it", remove("FRANCE", "paris"),
         "Canada|france|Germany|Iceland|Norway"},
        {"removing a country's only row", remove("germany", "Berlin"), "Canada|france|Iceland|Norway"},
        {"a row older than a country's first, added by hand",
         byHand("INSERT INTO GravityList (Id, Location, Value, Country, LocationKey, CountryKey) "
                "VALUES (0, 'Quebec', 98073, 'CANADA', 'quebec', 'canada')",
                "INSERT INTO GravityList (Id, Location, Value, Country, LocationKey, CountryKey) "
                "VALUES (0, 'Quebec', 9.8073, 'CANADA', 'quebec', 'canada')"),
         "CANADA|france|Iceland|Norway"},
        {"a place moved to another country by hand",
         byHand("UPDATE GravityList SET Country = 'Germany', CountryKey = 'germany' WHERE LocationKey = 'lyon'",
                "UPDATE GravityList SET Country = 'Germany', CountryKey = 'germany' WHERE LocationKey = 'lyon'"),
         "CANADA|Germany|Iceland|Norway"},
        {"a first row's spelling changed by hand",
         byHand("UPDATE GravityList SET Country = 'ICELAND' WHERE LocationKey = 'reykjavik'",
                "UPDATE GravityList SET Country = 'ICELAND' WHERE LocationKey = 'reykjavik'"),
         "CANADA|Germany|ICELAND|Norway"},
        {"a whole country deleted by hand", byHand("DELETE FROM GravityList WHERE CountryKey = 'norway'",
                                                   "DELETE FROM GravityList WHERE CountryKey = 'norway'"),
         "CANADA|Germany|ICELAND"},
        // SQLite's REPLACE removes the row it displaces without its delete trigger; PostgreSQL has no
        // REPLACE, and an edit of the row's Id does the same to the list.
        {"a first row displaced by a newer one of its country",
         byHand("INSERT OR REPLACE INTO GravityList (Location, Value, Country, LocationKey, CountryKey) "
                "VALUES ('Quebec', 98073, 'canada', 'quebec', 'canada')",
                "UPDATE GravityList SET Id = 1000000, Country = 'canada' WHERE LocationKey = 'quebec'"),
         "Canada|Germany|ICELAND"},
        {"a country's only row displaced by an older row of another country",
         byHand("INSERT OR REPLACE INTO GravityList (Id, Location, Value, Country, LocationKey, CountryKey) "
                "VALUES (3, 'Husavik', 98220, 'iceland', 'husavik', 'iceland')",
                "UPDATE GravityList SET Location = 'Husavik', LocationKey = 'husavik', Country = 'iceland', "
                "CountryKey = 'iceland' WHERE Id = 3"),
         "Canada|iceland"},
        {"every row deleted at once", byHand("DELETE FROM GravityList", "TRUNCATE GravityList"), ""},
        {"an insert into the empty list", insert("Ottawa", "Canada"), "Canada"},
        // By the keys' bytes: the fold key of "\xC3\x96sterreich" starts with "\xC3\xB6", after every ASCII letter.
        {"a country whose key starts beyond ASCII", insert("Wien", "\xC3\x96sterreich"), "Canada|\xC3\x96sterreich"},
        {"and one before it", insert("Lusaka", "Zambia"), "Canada|Zambia|\xC3\x96sterreich"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Listed(), step.expected);
        EXPECT_EQ(Recounted(), step.expected);
    }
}

// An insert and a removal in the same country at the same moment, from two connections, as two instances
// or an instance and a command make them: the country's only row goes while its next one comes. Each
// country is raced once; afterwards each must be listed, spelled as its one remaining row.
TEST_P(CountryList, StaysRightWhileConnectionsChangeOneCountryAtOnce) {
    constexpr int kCountries = 120;
    auto name = [](const char* prefix, int k) { return prefix + std::to_string(k); };
    {
        std::string error;
        ASSERT_TRUE(admin_->begin(&error)) << error;
        for (int k = 0; k < kCountries; ++k)
            ASSERT_EQ(admin_->add({"First", 98000, name("race ", k)}, &error), InsertResult::Inserted) << error;
        ASSERT_TRUE(admin_->commit(&error)) << error;
    }
    std::atomic<int> ready{0};
    std::atomic<bool> failed{false};
    auto startTogether = [&] {
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
    };
    std::thread adder([&] {
        std::string error;
        auto store = TestStore::another(*list_);
        auto c = store->connect(&error);
        startTogether();
        for (int k = 0; c && k < kCountries; ++k)
            failed = failed || c->insert({"Second", 98000, name("RACE ", k)}, &error) != InsertResult::Inserted;
        failed = failed || !c;
    });
    std::thread remover([&] {
        std::string error;
        auto store = TestStore::another(*list_);
        auto admin = store->administer(&error);
        startTogether();
        for (int k = 0; admin && k < kCountries; ++k)
            failed = failed || admin->remove(name("race ", k), "First", &error) != 1;
        failed = failed || !admin;
    });
    adder.join();
    remover.join();
    ASSERT_FALSE(failed);
    std::vector<std::string> raced;
    for (int k = 0; k < kCountries; ++k)
        raced.push_back(name("RACE ", k));
    std::sort(raced.begin(), raced.end());
    const std::string expected = "Canada|France|Germany|" + Joined(raced);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Recounted(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, CountryList, QUORRIN_ALL_STORES, test::StoreName);

// A list made before the summary: it is built at the first start, by the same rule.
class CountrySummaryMigration : public ::testing::TestWithParam<StoreKind> {};

TEST_P(CountrySummaryMigration, AnOlderListGetsItsSummaryBuiltFromItsRows) {
    std::unique_ptr<TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    const bool sqlite = GetParam() == StoreKind::Sqlite;
    const std::string rows = "(1, 'Lyon', 98078, 'france', 'lyon', 'france'), (2, 'Paris', 98089, 'FRANCE', 'paris', "
                             "'france'), (3, 'Zurich', 98066, 'Schweiz', 'zurich', 'schweiz'), (4, 'Ottawa', 98066, "
                             "'Canada', 'ottawa', 'canada'), (5, 'Bern', 98060, 'SCHWEIZ', 'bern', 'schweiz')";
    const std::string old =
        sqlite ? "CREATE TABLE GravityList (Id INTEGER PRIMARY KEY, Location TEXT NOT NULL, Value INTEGER NOT NULL, "
                 "Country TEXT NOT NULL, LocationKey TEXT NOT NULL, CountryKey TEXT NOT NULL, AddedAt TEXT, "
                 "AddedFrom TEXT, UNIQUE (CountryKey, LocationKey)); "
                 "CREATE INDEX GravityList_Location ON GravityList (LocationKey); "
                 "INSERT INTO GravityList (Id, Location, Value, Country, LocationKey, CountryKey) VALUES " +
                     rows + "; PRAGMA user_version = 2;"
               : "CREATE TABLE GravityList (Id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                 "Location TEXT NOT NULL, Value NUMERIC(6,4) NOT NULL, Country TEXT NOT NULL, "
                 "LocationKey TEXT COLLATE \"C\" NOT NULL, CountryKey TEXT COLLATE \"C\" NOT NULL); "
                 "CREATE UNIQUE INDEX GravityList_Place ON GravityList (CountryKey, LocationKey); "
                 "INSERT INTO GravityList (Id, Location, Value, Country, LocationKey, CountryKey) "
                 "SELECT Id, Location, Value / 10000.0, Country, LocationKey, CountryKey FROM (VALUES " +
                     rows + ") AS r (Id, Location, Value, Country, LocationKey, CountryKey); "
                            "SELECT setval(pg_get_serial_sequence('gravitylist', 'id'), 5);";
    std::string error;
    list->scalar(old, &error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(list->store().prepare({{"Seeded", 98000, "Nowhere"}}, &error)) << error;
    auto connection = list->store().connect(&error);
    ASSERT_TRUE(connection) << error;
    const auto names = connection->countries(&error);
    ASSERT_TRUE(names) << error;
    EXPECT_EQ(Joined(*names), "Canada|france|Schweiz"); // a list with rows is not seeded
    // The summary is kept from then on, and a second start leaves it as it is.
    ASSERT_EQ(connection->insert({"Geneva", 98059, "switzerland"}, &error), InsertResult::Inserted) << error;
    ASSERT_TRUE(TestStore::another(*list)->prepare({}, &error)) << error;
    EXPECT_EQ(Joined(connection->countries(&error).value_or(std::vector<std::string>{"<error>"})),
              "Canada|france|Schweiz|switzerland");
}

INSTANTIATE_TEST_SUITE_P(Stores, CountrySummaryMigration, QUORRIN_ALL_STORES, test::StoreName);

} // namespace
} // namespace quorrin::service
