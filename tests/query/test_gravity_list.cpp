// The four gravity list operations against a real quorrin-gravityd with a temporary database, and
// against peers that fail in the ways a real network does.
#include "common/system_clock.h"
#include "query/answer_format.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "service/statement.h"
#include "tests/support/query_test_servers.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorrin {
namespace {

using test::ScriptedDialogs;

struct VectorSink final : ListSink {
    QStringList items;
    void addItem(const QString& text) override { items << text; }
};

// Gravity as the service stores and answers it: 0.0001 units.
float Rounded(double g) {
    return static_cast<float>(std::round(g * 10000) / 10000);
}

class GravityListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        service_ = new test::GravityServiceProcess;
        ASSERT_TRUE(service_->start()) << service_->failure().toStdString();
    }
    static void TearDownTestSuite() {
        EXPECT_TRUE(service_->stop()); // SIGTERM ends it cleanly
        delete service_;
        service_ = nullptr;
    }

    GravityList List(const QString& url) { return GravityList(transport_, dialogs_, url); }
    GravityList List() { return List(service_->url()); }

    // Every message, checked for the program's title and no icon.
    QStringList Texts() const {
        QStringList out;
        for (const Message& m : dialogs_.shown()) {
            EXPECT_TRUE(m.title.isEmpty()) << m.title.toStdString();
            EXPECT_EQ(m.icon, MessageIcon::None);
            out << m.text;
        }
        return out;
    }

    static test::GravityServiceProcess* service_;
    SystemClock clock_;
    QtHttpPoster poster_{clock_, 10000};
    ScriptedDialogs dialogs_;
    QueryTransport transport_{poster_, dialogs_, "MAPLEHOUNDBRISKET"};
};

test::GravityServiceProcess* GravityListTest::service_ = nullptr;

TEST_F(GravityListTest, ListsComeFromTheSeededService) {
    VectorSink countries;
    List().PopulateCountryList(countries);
    EXPECT_GE(countries.items.size(), 60);
    EXPECT_TRUE(countries.items.contains(QStringLiteral("Canada")));
    EXPECT_TRUE(countries.items.contains(QStringLiteral("Côte d'Ivoire")));

    VectorSink cities;
    GravityList list = List();
    list.PopulateCityList(cities, QStringLiteral("Switzerland"));
    EXPECT_EQ(cities.items, (QStringList{"Basel", "Bern", "Geneva", QStringLiteral("Zürich")}));
    list.PopulateCityList(cities, QStringLiteral("SWITZERLAND")); // not cleared: every entry twice
    EXPECT_EQ(cities.items.size(), 8);
    VectorSink ivory;
    list.PopulateCityList(ivory, QStringLiteral("Côte d'Ivoire"));
    EXPECT_EQ(ivory.items, (QStringList{"Abidjan", "Yamoussoukro"}));
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(list.lastOutcome(), GravityOutcome::Done);
}

TEST_F(GravityListTest, LookupGivesTheComputedValue) {
    GravityList list = List();
    EXPECT_EQ(list.GetGravity(QStringLiteral("Ottawa")), Rounded(rules::WelmecGravity(45.42, 70)));
    EXPECT_EQ(list.GetGravity(QStringLiteral("zürich")), Rounded(rules::WelmecGravity(47.37, 408)));
    EXPECT_EQ(list.GetGravity(QStringLiteral("Atlantis")), 0.0f);
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(GravityListTest, ANamesakeInAnotherCountryChangesNothingForTheFirst) {
    GravityList list = List();
    const QString perth = QStringLiteral("Perth");
    const float australian = static_cast<float>(rules::NormalGravity(-31.95, 31));
    EXPECT_EQ(list.GetGravity(perth, QStringLiteral("Australia")), australian);
    EXPECT_EQ(list.lastRowCount(), 1);
    list.InsertToDatabase(perth, 9.816f, QStringLiteral("United Kingdom"));
    ASSERT_EQ(list.lastOutcome(), GravityOutcome::Done);
    EXPECT_EQ(list.GetGravity(perth, QStringLiteral("Australia")), australian);
    EXPECT_EQ(list.GetGravity(QStringLiteral("PERTH"), QStringLiteral("australia")), australian);
    EXPECT_EQ(list.GetGravity(perth, QStringLiteral("United Kingdom")), 9.816f);
    EXPECT_EQ(list.GetGravity(perth, QStringLiteral("Canada")), 0.0f);
    EXPECT_EQ(list.lastRowCount(), 0);
    // The location-only lookup of older clients: both rows, and the last one wins.
    EXPECT_EQ(list.GetGravity(perth), 9.816f);
    EXPECT_EQ(list.lastRowCount(), 2);
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(GravityListTest, InsertThenFindAndADuplicateIsToldNotStored) {
    GravityList list = List();
    list.InsertToDatabase(QStringLiteral("Springfield"), 9.78f, QStringLiteral("Utopia"));
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(list.lastOutcome(), GravityOutcome::Done);
    EXPECT_EQ(list.GetGravity(QStringLiteral("Springfield")), 9.78f);
    VectorSink cities;
    list.PopulateCityList(cities, QStringLiteral("Utopia"));
    EXPECT_EQ(cities.items, QStringList{"Springfield"});

    list.InsertToDatabase(QStringLiteral("SPRINGFIELD"), 9.8f, QStringLiteral("utopia"));
    EXPECT_EQ(Texts(), QStringList{"SPRINGFIELD is already in the gravity list for utopia."});
    EXPECT_EQ(list.lastOutcome(), GravityOutcome::ServerMessage);
    EXPECT_EQ(list.GetGravity(QStringLiteral("Springfield")), 9.78f);
}

TEST_F(GravityListTest, TheServersRefusalIsShownInItsWords) {
    GravityList list = List();
    list.InsertToDatabase(QStringLiteral("Tooheavy"), 9.95f, QStringLiteral("Utopia"));
    EXPECT_EQ(Texts(), QStringList{"#ERR#The gravity value must lie from 9.7 to 9.91 m/s2."});
    dialogs_.clear();
    // A statement of another shape, straight through the transport: the "#ERR#" text is shown.
    const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("DROP TABLE GravityList"), service_->url());
    EXPECT_EQ(r.status, QueryStatus::ServerError);
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_EQ(Texts(), QStringList{"This statement is not one the gravity list answers."});
    VectorSink countries;
    list.PopulateCountryList(countries);
    EXPECT_GE(countries.items.size(), 60);
}

TEST_F(GravityListTest, InjectedTextsAreStoredAndFoundAsTheyAre) {
    GravityList list = List();
    const QString texts[] = {QStringLiteral("x' OR '1'='1"),
                             QStringLiteral("'; DROP TABLE GravityList; --"),
                             QStringLiteral("'"),
                             QStringLiteral("'Start"),
                             QStringLiteral("End'"),
                             QStringLiteral("Mid'dle"),
                             QStringLiteral("Two''Quotes"),
                             QStringLiteral("\\|back|slash\\")};
    for (const QString& t : texts) {
        list.InsertToDatabase(t, 9.81f, QStringLiteral("Injectia"));
        EXPECT_EQ(list.GetGravity(t), 9.81f) << t.toStdString();
    }
    VectorSink cities;
    list.PopulateCityList(cities, QStringLiteral("Injectia"));
    EXPECT_EQ(cities.items.size(), static_cast<qsizetype>(std::size(texts)));
    for (const QString& t : texts)
        EXPECT_TRUE(cities.items.contains(t)) << t.toStdString();
    // As a country too, and nothing else matches it.
    list.InsertToDatabase(QStringLiteral("Somewhere"), 9.8f, QStringLiteral("x' OR '1'='1"));
    VectorSink injected;
    list.PopulateCityList(injected, QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(injected.items, QStringList{"Somewhere"});
    EXPECT_TRUE(Texts().isEmpty());
    VectorSink countries;
    list.PopulateCountryList(countries);
    EXPECT_GE(countries.items.size(), 60);
}

TEST_F(GravityListTest, TextsOutsideTheCodePageAreRefusedBeforeSending) {
    test::CannedHttpServer server(QByteArray::fromStdString(SealMessage("Query Executed!", "MAPLEHOUNDBRISKET")));
    GravityList list = List(server.url());
    list.InsertToDatabase(QStringLiteral("Łódź"), 9.81f, QStringLiteral("Poland"));
    VectorSink cities;
    list.PopulateCityList(cities, QStringLiteral("日本"));
    EXPECT_EQ(list.GetGravity(QStringLiteral("Emoji \U0001F600")), 0.0f);
    EXPECT_EQ(Texts(),
              (QStringList{
                  QStringLiteral("Error: \"Łódź\" cannot be sent to the gravity list: the character \"Ł\" is not "
                                 "in its character set (Windows-1252). Please write it without that character."),
                  QStringLiteral("Error: \"日本\" cannot be sent to the gravity list: the character \"日\" is not "
                                 "in its character set (Windows-1252). Please write it without that character."),
                  QStringLiteral("Error: \"Emoji \U0001F600\" cannot be sent to the gravity list: the character "
                                 "\"\U0001F600\" is not in its character set (Windows-1252). Please write it "
                                 "without that character."),
              }));
    EXPECT_TRUE(server.lastRequest().isEmpty());
    EXPECT_EQ(list.lastOutcome(), GravityOutcome::Failed);
}

TEST_F(GravityListTest, ServerDownShowsTheErrorAndLeavesListsAlone) {
    GravityList list = List(test::UnusedPortUrl());
    VectorSink countries;
    list.PopulateCountryList(countries);
    EXPECT_TRUE(countries.items.isEmpty());
    EXPECT_EQ(list.GetGravity(QStringLiteral("Ottawa")), 0.0f);
    list.InsertToDatabase(QStringLiteral("a"), 9.8f, QStringLiteral("b"));
    EXPECT_EQ(Texts(), QStringList(3, QStringLiteral("Error: Connection refused")));
    EXPECT_EQ(list.lastOutcome(), GravityOutcome::Failed);
}

TEST_F(GravityListTest, AServerThatNeverAnswersEndsInTheTimeOutError) {
    test::SilentServer silent;
    QtHttpPoster poster(clock_, 200);
    QueryTransport transport(poster, dialogs_, "MAPLEHOUNDBRISKET");
    GravityList list(transport, dialogs_, silent.url());
    EXPECT_EQ(list.GetGravity(QStringLiteral("Ottawa")), 0.0f);
    EXPECT_EQ(Texts(), QStringList{"Error: The server did not answer within 0.2 seconds."});
}

TEST_F(GravityListTest, AnswersOfOddShapes) {
    struct Case {
        std::string answer;
        float gravity;
        QStringList entries;
        QStringList shown;
    };
    const Case cases[] = {
        {"2\n1\n9.78|9.81|", 9.81f, {"9.78", "9.81"}, {}}, // the last row wins
        {"1\n2\nab|cd|", 0, {"abcd"}, {"Error: Type mismatch"}},
        {"1\n1\n|", 0, {""}, {"Error: Type mismatch"}},
        {"1\n1\n 9.8 |", 9.8f, {"9.8 "}, {}}, // the column line trims the first cell's space
        {"0\n", 0, {}, {}},
        {"", 0, {}, {"No response from server"}},
        {"#ERR#Database gone", 0, {}, {"Database gone"}},
        {"40000\n1\nx|", 0, {}, {"Error: Overflow"}},
    };
    for (const Case& c : cases) {
        test::CannedHttpServer server(
            c.answer.empty() ? QByteArray() : QByteArray::fromStdString(SealMessage(c.answer, "MAPLEHOUNDBRISKET")));
        GravityList list = List(server.url());
        dialogs_.clear();
        EXPECT_EQ(list.GetGravity(QStringLiteral("x")), c.gravity) << c.answer;
        VectorSink sink;
        list.PopulateCountryList(sink);
        EXPECT_EQ(sink.items, c.entries) << c.answer;
        QStringList expectedShown = c.shown;
        // PopulateCountryList shows the same transport messages as GetGravity; Type mismatch is GetGravity's own.
        for (const QString& s : c.shown)
            if (s != QLatin1String("Error: Type mismatch"))
                expectedShown << s;
        EXPECT_EQ(Texts(), expectedShown) << c.answer;
    }
}

} // namespace
} // namespace quorrin
