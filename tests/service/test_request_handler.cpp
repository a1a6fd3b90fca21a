// Requests as the client sends them, answered from a real SQLite list in a temporary directory.
#include "query/answer_parser.h"
#include "query/statements.h"
#include "service/request_handler.h"
#include "service/seed.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>

namespace quorrin::service {
namespace {

using test::ClientBody;
using test::kKey;

class RequestHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(store_.prepare({{"Ottawa", 98066, "Canada"},
                                    {"Toronto", 98047, "Canada"},
                                    {"Paris", 98089, "France"},
                                    {"Zürich", 98054, "Switzerland"},
                                    {"Springfield", 98010, "Utopia"},
                                    {"Springfield", 97990, "Atlantis"}},
                                   &error))
            << error;
        connection_ = store_.connect(&error);
        ASSERT_TRUE(connection_) << error;
    }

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

    std::int64_t RowCount() {
        sqlite3* db = nullptr;
        sqlite3_open(temp_.file("gravity.db").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM GravityList", -1, &stmt, nullptr);
        std::int64_t n = -1;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return n;
    }

    test::TempDir temp_;
    SqliteStore store_{temp_.file("gravity.db")};
    std::unique_ptr<GravityStoreConnection> connection_;
    Answer last_;
};

TEST_F(RequestHandlerTest, ListsAndLookups) {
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
    // One name in two countries: both rows, oldest first.
    EXPECT_EQ(Column(GravityValueSql("Springfield")), (std::vector<std::string>{"9.801", "9.799"}));
}

TEST_F(RequestHandlerTest, InsertStoresAndRefusesDuplicatesIgnoringCase) {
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

TEST_F(RequestHandlerTest, InsertChecksWhatItStores) {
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

TEST_F(RequestHandlerTest, InjectedTextsAreStoredAndFoundLiterally) {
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

TEST_F(RequestHandlerTest, OtherStatementsChangeNothing) {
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

TEST_F(RequestHandlerTest, FieldMustFitTheStatement) {
    EXPECT_EQ(Ask(CountryListSql(), kQueryField),
              "#ERR#A statement that reads the list is sent as an rquery, not a query.");
    const auto before = RowCount();
    EXPECT_EQ(Ask(InsertGravitySql("a", 9.8f, "b"), kRowQueryField),
              "#ERR#A statement that changes the list is sent as a query, not an rquery.");
    EXPECT_EQ(RowCount(), before);
}

TEST_F(RequestHandlerTest, UnreadableRequestsGetEncipheredErrors) {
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

TEST_F(RequestHandlerTest, TheStandardFormShapeIsReadToo) {
    const std::string body = "--xyz\r\nContent-Disposition: form-data; name=\"rquery\"\r\n\r\n" +
                             SealMessage(CityListSql("France"), kKey) + "\r\n--xyz--\r\n";
    const Answer a = HandleRequest("multipart/form-data; boundary=xyz", body, kKey, connection_.get());
    EXPECT_EQ(OpenMessage(a.body, kKey), "1\n1\nParis|");
}

TEST_F(RequestHandlerTest, WithoutAStoreEveryStatementGetsAnError) {
    const Answer a = HandleRequest(kRequestContentType, ClientBody(CountryListSql(), kRowQueryField), kKey, nullptr);
    EXPECT_EQ(a.status, 503u);
    EXPECT_EQ(OpenMessage(a.body, kKey), "#ERR#The gravity list is not available right now.");
}

TEST_F(RequestHandlerTest, RacingInsertsOfOnePlaceStoreItOnce) {
    // Several workers, each with its own connection, add the same place (in different letter case) at once.
    std::vector<std::thread> workers;
    std::atomic<int> stored{0}, duplicates{0}, failed{0};
    for (int w = 0; w < 6; ++w) {
        workers.emplace_back([&, w] {
            std::string error;
            auto connection = store_.connect(&error);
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

TEST(SqliteStore, SeedsOnlyANewFileAndKeepsWhatWasAdded) {
    test::TempDir temp;
    const std::string path = temp.file("g.db");
    std::string error;
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.prepare({{"A", 98000, "X"}}, &error)) << error;
        auto c = store.connect(&error);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->insert({"B", 98100, "X"}, &error), InsertResult::Inserted);
    }
    SqliteStore again(path);
    ASSERT_TRUE(again.prepare({{"C", 98000, "Y"}}, &error)) << error;
    auto c = again.connect(&error);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->countries(&error), std::vector<std::string>{"X"});
    EXPECT_EQ(c->locations("x", &error), (std::vector<std::string>{"A", "B"}));

    SqliteStore broken(temp.file("missing-dir/g.db"));
    EXPECT_FALSE(broken.prepare({}, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace quorrin::service
