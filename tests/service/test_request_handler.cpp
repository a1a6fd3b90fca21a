// Requests as the client sends them, answered from a real list: SQLite in a temporary directory and
// PostgreSQL in a database of its own, the same tests for both.
#include "query/answer_parser.h"
#include "query/statements.h"
#include "service/request_handler.h"
#include "service/seed.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quorrin::service {
namespace {

using test::ClientBody;
using test::kKey;
using test::StoreKind;
using test::TestStore;

class RequestHandlerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        std::string error;
        ASSERT_TRUE(list_->store().prepare({{"Ottawa", 98066, "Canada"},
                                            {"Toronto", 98047, "Canada"},
                                            {"Paris", 98089, "France"},
                                            {"Zürich", 98054, "Switzerland"},
                                            {"Springfield", 98010, "Utopia"},
                                            {"Springfield", 97990, "Atlantis"}},
                                           &error))
            << error;
        connection_ = list_->store().connect(&error);
        ASSERT_TRUE(connection_) << error;
    }
    GravityStore& store() { return list_->store(); }

    // The deciphered answer to a statement.
    std::string Ask(const std::string& sql, std::string_view field = kRowQueryField) {
        const Answer a = HandleRequest(kRequestContentType, ClientBody(sql, field), kKey, connection_.get());
        last_ = a;
        return OpenMessage(a.body, kKey).value_or("<undecipherable>");
    }

    Table Rows(const std::string& sql) {
        const std::string answer = Ask(sql);
        const ParsedRows parsed = ParseRows(answer);
        EXPECT_EQ(parsed.status, ParseStatus::Ok) << answer;
        return parsed.table;
    }

    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        for (const auto& row : Rows(sql))
            out.push_back(row.at(0));
        return out;
    }

    std::int64_t RowCount() { return list_->rowCount(); }

    std::unique_ptr<TestStore> list_;
    std::unique_ptr<GravityStoreConnection> connection_;
    Answer last_;
};

TEST_P(RequestHandlerTest, ListsAndLookups) {
    EXPECT_EQ(Column(CountryListSql()),
              (std::vector<std::string>{"Atlantis", "Canada", "France", "Switzerland", "Utopia"}));
    EXPECT_EQ(last_.kind, "countries");
    EXPECT_EQ(last_.outcome, "rows=5");
    EXPECT_EQ(Column(CityListSql("Canada")), (std::vector<std::string>{"Ottawa", "Toronto"}));
    EXPECT_EQ(Column(CityListSql("cAnAdA")), (std::vector<std::string>{"Ottawa", "Toronto"})); // case ignored
    EXPECT_EQ(Column(CityListSql("Nowhere")), std::vector<std::string>{});
    EXPECT_EQ(Ask(CityListSql("Nowhere")), "0\n1\n");
    EXPECT_EQ(Column(GravityValueSql("Ottawa")), std::vector<std::string>{"9.8066"});
    // Windows-1252 in and out.
    EXPECT_EQ(Column(GravityValueSql("Z\xFCrich")), std::vector<std::string>{"9.8054"});
    EXPECT_EQ(Column(GravityValueSql("Z\xDCRICH")), std::vector<std::string>{"9.8054"});
    EXPECT_EQ(Column(CityListSql("Switzerland")), std::vector<std::string>{"Z\xFCrich"});
    // A NUL inside a name is part of it, in either store: no match for a shorter name.
    EXPECT_EQ(Column(GravityValueSql(std::string("Ottawa\0x", 8))), std::vector<std::string>{});
    EXPECT_EQ(Column(CityListSql(std::string("Canada\0", 7))), std::vector<std::string>{});
    // One name in two countries: both rows, oldest first.
    EXPECT_EQ(Column(GravityValueSql("Springfield")), (std::vector<std::string>{"9.801", "9.799"}));
}

TEST_P(RequestHandlerTest, ThePlaceLookupAnswersForItsCountryOnly) {
    // A namesake added later in another country changes nothing for the first country's users.
    EXPECT_EQ(Column(GravityValueSql("Ottawa", "Canada")), std::vector<std::string>{"9.8066"});
    EXPECT_EQ(last_.kind, "place-value");
    ASSERT_EQ(Ask(InsertGravitySql("Ottawa", 9.75f, "Utopia"), kQueryField), "Query Executed!");
    EXPECT_EQ(Column(GravityValueSql("Ottawa", "Canada")), std::vector<std::string>{"9.8066"});
    EXPECT_EQ(Column(GravityValueSql("OTTAWA", "cAnAdA")), std::vector<std::string>{"9.8066"}); // case ignored
    EXPECT_EQ(Column(GravityValueSql("Ottawa", "Utopia")), std::vector<std::string>{"9.75"});
    EXPECT_EQ(Column(GravityValueSql("Z\xDCRICH", "switzerland")), std::vector<std::string>{"9.8054"});
    EXPECT_EQ(Column(GravityValueSql("Ottawa", "France")), std::vector<std::string>{});
    EXPECT_EQ(Column(GravityValueSql("Ottawa", std::string("Canada\0", 7))), std::vector<std::string>{});
    EXPECT_EQ(Column(GravityValueSql("x' OR '1'='1", "Canada")), std::vector<std::string>{});
    // The location-only shape keeps answering every row, oldest first: the last row is the namesake.
    EXPECT_EQ(Column(GravityValueSql("Ottawa")), (std::vector<std::string>{"9.8066", "9.75"}));
    EXPECT_EQ(last_.kind, "value");
}

TEST_P(RequestHandlerTest, InsertStoresAndRefusesDuplicatesIgnoringCase) {
    EXPECT_EQ(Ask(InsertGravitySql("Springfield", 9.78f, "Erewhon"), kQueryField), "Query Executed!");
    EXPECT_EQ(last_.outcome, "stored");
    EXPECT_EQ(Column(CityListSql("Erewhon")), std::vector<std::string>{"Springfield"});
    EXPECT_EQ(Column(GravityValueSql("Springfield")).back(), "9.78");
    const auto before = RowCount();
    EXPECT_EQ(Ask(InsertGravitySql("SPRINGFIELD", 9.8f, "erewhon"), kQueryField),
              "SPRINGFIELD is already in the gravity list for erewhon.");
    EXPECT_EQ(last_.outcome, "duplicate");
    EXPECT_EQ(RowCount(), before);
    EXPECT_EQ(Ask(InsertGravitySql("Z\xDCRICH", 9.8f, "SWITZERLAND"), kQueryField),
              "Z\xDCRICH is already in the gravity list for SWITZERLAND.");
}

TEST_P(RequestHandlerTest, InsertChecksWhatItStores) {
    const auto before = RowCount();
    const std::pair<std::string, const char*> cases[] = {
        {"INSERT INTO GravityList VALUES('a',9.69,'b')", "#ERR#The gravity value must lie from 9.7 to 9.91 m/s2."},
        {"INSERT INTO GravityList VALUES('a',9.92,'b')", "#ERR#The gravity value must lie from 9.7 to 9.91 m/s2."},
        {"INSERT INTO GravityList VALUES('',9.8,'b')", "#ERR#The location must not be empty."},
        {"INSERT INTO GravityList VALUES('a',9.8,' ')", "#ERR#The country must not be empty."},
        {"INSERT INTO GravityList VALUES('a\tb',9.8,'b')", "#ERR#The location contains a control character."},
        {"INSERT INTO GravityList VALUES('a',9.8,'" + std::string(65, 'c') + "')",
         "#ERR#The country is longer than 64 characters."},
    };
    for (const auto& [sql, answer] : cases)
        EXPECT_EQ(Ask(sql, kQueryField), answer) << sql;
    EXPECT_EQ(RowCount(), before);
    EXPECT_EQ(Ask("INSERT INTO GravityList VALUES('a',9.7,'b')", kQueryField), "Query Executed!");
    EXPECT_EQ(Ask("INSERT INTO GravityList VALUES('c',9.91,'b')", kQueryField), "Query Executed!");
}

TEST_P(RequestHandlerTest, InjectedTextsAreStoredAndFoundLiterally) {
    const std::string texts[] = {
        "x' OR '1'='1", "'; DROP TABLE GravityList; --", "'", "''", "a'b", "'lead", "trail'", "\\|\\", "50% off"};
    for (const std::string& t : texts) {
        ASSERT_EQ(Ask(InsertGravitySql(t, 9.8f, t), kQueryField), "Query Executed!") << t;
        EXPECT_EQ(Column(CityListSql(t)), std::vector<std::string>{t}) << t;
        EXPECT_EQ(Column(GravityValueSql(t)), std::vector<std::string>{"9.8"}) << t;
    }
    // Nothing matched more than the one literal, and the table is still there.
    EXPECT_EQ(Column(CityListSql("x' OR '1'='1")).size(), 1u);
    EXPECT_EQ(RowCount(), 6 + static_cast<std::int64_t>(std::size(texts)));
}

TEST_P(RequestHandlerTest, OtherStatementsChangeNothing) {
    const auto before = RowCount();
    const std::string raw[] = {
        "DROP TABLE GravityList",
        "DELETE FROM GravityList",
        "SELECT DISTINCT Country FROM GravityList; DROP TABLE GravityList",
        "SELECT Location FROM GravityList WHERE Country = 'x' OR '1'='1'",
        "INSERT INTO GravityList VALUES('a',9.8,'b'); DELETE FROM GravityList",
        "UPDATE GravityList SET Value = 97000",
    };
    for (const std::string& sql : raw) {
        for (std::string_view field : {kQueryField, kRowQueryField}) {
            EXPECT_EQ(Ask(sql, field), "#ERR#This statement is not one the gravity list answers.") << sql;
            EXPECT_EQ(last_.outcome, "refused");
        }
    }
    EXPECT_EQ(RowCount(), before);
}

TEST_P(RequestHandlerTest, FieldMustFitTheStatement) {
    EXPECT_EQ(Ask(CountryListSql(), kQueryField),
              "#ERR#A statement that reads the list is sent as an rquery, not a query.");
    const auto before = RowCount();
    EXPECT_EQ(Ask(InsertGravitySql("a", 9.8f, "b"), kRowQueryField),
              "#ERR#A statement that changes the list is sent as a query, not an rquery.");
    EXPECT_EQ(RowCount(), before);
}

TEST_P(RequestHandlerTest, UnreadableRequestsGetEncipheredErrors) {
    struct Case {
        std::string contentType, body;
        unsigned status;
        const char* answer;
    };
    const Case cases[] = {
        {"text/plain", "x", 400, "#ERR#The request is not a multipart/form-data form."},
        {std::string(kRequestContentType), "garbage", 400, "#ERR#The request's form cannot be read."},
        {std::string(kRequestContentType), BuildRequestBody("other", "x"), 400, "#ERR#The form has no query field."},
        {std::string(kRequestContentType), BuildRequestBody("rquery", "%00%FF"), 200,
         "#ERR#This statement is not one the gravity list answers."},
    };
    for (const Case& c : cases) {
        const Answer a = HandleRequest(c.contentType, c.body, kKey, connection_.get());
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(OpenMessage(a.body, kKey), c.answer);
    }
    // A client with another key gets an answer it cannot read, and nothing happens.
    const Answer a = HandleRequest(kRequestContentType, ClientBody(CountryListSql(), kRowQueryField, "WRONGKEY"), kKey,
                                   connection_.get());
    EXPECT_EQ(OpenMessage(a.body, kKey), "#ERR#This statement is not one the gravity list answers.");
}

TEST_P(RequestHandlerTest, TheStandardFormShapeIsReadToo) {
    const std::string body = "--xyz\r\nContent-Disposition: form-data; name=\"rquery\"\r\n\r\n" +
                             SealMessage(CityListSql("France"), kKey) + "\r\n--xyz--\r\n";
    const Answer a = HandleRequest("multipart/form-data; boundary=xyz", body, kKey, connection_.get());
    EXPECT_EQ(OpenMessage(a.body, kKey), "1\n1\nParis|");
}

TEST_P(RequestHandlerTest, WithoutAStoreEveryStatementGetsAnError) {
    const Answer a = HandleRequest(kRequestContentType, ClientBody(CountryListSql(), kRowQueryField), kKey, nullptr);
    EXPECT_EQ(a.status, 503u);
    EXPECT_EQ(OpenMessage(a.body, kKey), "#ERR#The gravity list is not available right now.");
}

TEST_P(RequestHandlerTest, RacingInsertsOfOnePlaceStoreItOnce) {
    // Several workers, each with its own connection, add the same place (in different letter case) at once.
    std::vector<std::thread> workers;
    std::atomic<int> stored{0}, duplicates{0}, failed{0};
    for (int w = 0; w < 6; ++w) {
        workers.emplace_back([&, w] {
            std::string error;
            auto connection = store().connect(&error);
            if (!connection) {
                ++failed;
                return;
            }
            for (int i = 0; i < 20; ++i) {
                const std::string name = (w % 2 ? "NEWTOWN" : "Newtown") + std::to_string(i);
                switch (connection->insert({name, 98000, "Erewhon"}, &error)) {
                case InsertResult::Inserted:
                    ++stored;
                    break;
                case InsertResult::Duplicate:
                    ++duplicates;
                    break;
                case InsertResult::Failed:
                case InsertResult::Unknown:
                    ++failed;
                    break;
                }
            }
        });
    }
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(stored, 20);
    EXPECT_EQ(duplicates, 100);
}

INSTANTIATE_TEST_SUITE_P(Stores, RequestHandlerTest, QUORRIN_ALL_STORES, test::StoreName);

class StoreTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(StoreTest, SeedsOnlyANewListAndKeepsWhatWasAdded) {
    std::unique_ptr<TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    std::string error;
    {
        // A seed naming one place twice (case aside) keeps the first.
        ASSERT_TRUE(list->store().prepare({{"A", 98000, "X"}, {"a", 98001, "x"}}, &error)) << error;
        auto c = list->store().connect(&error);
        ASSERT_TRUE(c) << error;
        ASSERT_EQ(c->insert({"B", 98100, "X"}, &error), InsertResult::Inserted);
    }
    // A second instance starting on the same list changes nothing.
    auto again = TestStore::another(*list);
    ASSERT_TRUE(again->prepare({{"C", 98000, "Y"}}, &error)) << error;
    auto c = again->connect(&error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->countries(&error), std::vector<std::string>{"X"});
    EXPECT_EQ(c->locations("x", &error), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c->values("A", &error), std::vector<std::int32_t>{98000});
}

TEST_P(StoreTest, ValuesKeepFourDecimalsExactly) {
    std::unique_ptr<TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    std::string error;
    ASSERT_TRUE(list->store().prepare({}, &error)) << error;
    auto c = list->store().connect(&error);
    ASSERT_TRUE(c) << error;
    const std::int32_t units[] = {97000, 97001, 98066, 98999, 99099, 99100};
    for (std::int32_t u : units)
        ASSERT_EQ(c->insert({"P" + std::to_string(u), u, "V"}, &error), InsertResult::Inserted) << error;
    for (std::int32_t u : units)
        EXPECT_EQ(c->values("p" + std::to_string(u), &error), std::vector<std::int32_t>{u});
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, QUORRIN_ALL_STORES, test::StoreName);

TEST(SqliteStore, RefusesAFileItCannotCreate) {
    test::TempDir temp;
    std::string error;
    SqliteStore broken(temp.file("missing-dir/g.db"));
    EXPECT_FALSE(broken.prepare({}, &error));
    EXPECT_FALSE(error.empty());
}

// A connection whose every insert ends as given, to see how the answer tells each outcome.
class FixedInsertConnection final : public GravityStoreConnection {
public:
    explicit FixedInsertConnection(InsertResult result) : result_(result) {}
    std::optional<std::vector<std::string>> countries(std::string*) override { return std::vector<std::string>{}; }
    std::optional<std::vector<std::string>> locations(const std::string&, std::string*) override {
        return std::vector<std::string>{};
    }
    std::optional<std::vector<std::int32_t>> values(const std::string&, std::string*) override {
        return std::vector<std::int32_t>{};
    }
    std::optional<std::vector<std::int32_t>> placeValues(const std::string&, const std::string&,
                                                         std::string*) override {
        return std::vector<std::int32_t>{};
    }
    InsertResult insert(const GravityEntry&, std::string* error) override {
        *error = "the database did not answer within 10000 ms\nDETAIL: none";
        return result_;
    }

private:
    InsertResult result_;
};

TEST(RequestHandler, AnInsertIsAnsweredAsWhatIsKnownOfIt) {
    const std::string body = test::ClientBody(InsertGravitySql("Springfield", 9.78f, "Utopia"), kQueryField);
    const struct {
        InsertResult result;
        const char* answer;
        unsigned status;
    } cases[] = {
        {InsertResult::Inserted, "Query Executed!", 200},
        {InsertResult::Duplicate, "Springfield is already in the gravity list for Utopia.", 200},
        {InsertResult::Unknown,
         "Springfield (Utopia): the list did not confirm in time; the place may have been added; look it up before "
         "adding it again.",
         504},
        {InsertResult::Failed, "#ERR#The gravity list could not be read or changed. Please try again later.", 500},
    };
    for (const auto& c : cases) {
        FixedInsertConnection connection(c.result);
        const Answer a = HandleRequest(kRequestContentType, body, test::kKey, &connection);
        EXPECT_EQ(OpenMessage(a.body, test::kKey), c.answer);
        EXPECT_EQ(a.status, c.status);
    }
}

} // namespace
} // namespace quorrin::service
