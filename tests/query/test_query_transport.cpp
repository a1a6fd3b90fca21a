// modQuery over real HTTP on 127.0.0.1: the exact request, every kind of answer, and the failures.
#include "common/system_clock.h"
#include "query/answer_format.h"
#include "query/qt_http_poster.h"
#include "query/query_transport.h"
#include "query/request_body.h"
#include "query/url_codec.h"
#include "tests/support/fake_clock.h"
#include "tests/support/query_test_servers.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace quorrin {
namespace {

using test::CannedHttpServer;
using test::ScriptedDialogs;

const QByteArray kKey = "MAPLEHOUNDBRISKET";

QByteArray Sealed(std::string_view plain) {
    return QByteArray::fromStdString(SealMessage(plain, "MAPLEHOUNDBRISKET"));
}

class TransportTest : public ::testing::Test {
protected:
    SystemClock clock_;
    QtHttpPoster poster_{clock_, 10000};
    ScriptedDialogs dialogs_;
    QueryTransport transport_{poster_, dialogs_, kKey};

    QStringList Texts() const {
        QStringList out;
        for (const Message& m : dialogs_.shown()) {
            EXPECT_TRUE(m.title.isEmpty());
            EXPECT_EQ(m.icon, MessageIcon::None);
            out << m.text;
        }
        return out;
    }
};

TEST_F(TransportTest, SendsExactlyTheDocumentedRequest) {
    CannedHttpServer server(Sealed("Query Executed!"));
    const QString sql = QStringLiteral("INSERT INTO GravityList VALUES('Zürich',9.8,'Switzerland')");
    const QueryResult r = transport_.ExecQuery(sql, server.url());
    EXPECT_EQ(r.status, QueryStatus::Ok);
    EXPECT_TRUE(Texts().isEmpty());

    const QByteArray request = server.lastRequest();
    EXPECT_TRUE(request.startsWith("POST /zizarazu/phpfiles/sql-link.php HTTP/1.1\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("\r\nContent-Type: multipart/form-data, boundary=AaB03x\r\n")) << request.constData();
    // Windows-1252 bytes, RC4 from the start of the keystream, percent-encoded, in the "query" field.
    const std::string statement = "INSERT INTO GravityList VALUES('Z\xFCrich',9.8,'Switzerland')";
    const std::string expected = BuildRequestBody("query", SealMessage(statement, "MAPLEHOUNDBRISKET"));
    EXPECT_EQ(server.lastRequestBody().toStdString(), expected);

    transport_.ExecReturnQuery(QStringLiteral("SELECT DISTINCT Country FROM GravityList"), server.url());
    EXPECT_TRUE(
        server.lastRequestBody().startsWith("--AaB03x\r\ncontent-disposition: form-data; name=\"rquery\"\r\n\r\n"));
    EXPECT_TRUE(server.lastRequestBody().endsWith("\r\n--AaB03x"));
}

TEST_F(TransportTest, ExecQueryShowsAnythingButTheConfirmation) {
    struct Case {
        QByteArray body;
        QueryStatus status;
        QStringList shown;
    };
    const Case cases[] = {
        {Sealed("Query Executed!"), QueryStatus::Ok, {}},
        {Sealed("query executed!"), QueryStatus::ServerError, {QStringLiteral("query executed!")}},
        {Sealed("#ERR#boom"), QueryStatus::ServerError, {QStringLiteral("#ERR#boom")}},
        {Sealed("Z\xFCrich is already in the gravity list for Switzerland."),
         QueryStatus::ServerError,
         {QStringLiteral("Zürich is already in the gravity list for Switzerland.")}},
        {QByteArray(), QueryStatus::NoResponse, {QStringLiteral("No response from server")}},
    };
    for (const Case& c : cases) {
        CannedHttpServer server(c.body);
        dialogs_.clear();
        const QueryResult r = transport_.ExecQuery(QStringLiteral("INSERT"), server.url());
        EXPECT_EQ(r.status, c.status) << c.body.constData();
        EXPECT_EQ(Texts(), c.shown);
    }
}

TEST_F(TransportTest, ExecReturnQueryAnswers) {
    struct Case {
        QByteArray body;
        QueryStatus status;
        QList<QStringList> rows;
        QStringList shown;
    };
    const Case cases[] = {
        {Sealed("2\n1\nOttawa|Toronto|"), QueryStatus::Ok, {{"Ottawa"}, {"Toronto"}}, {}},
        {Sealed("2\n1\nA|"), QueryStatus::Ok, {{"A"}, {""}}, {}},
        {Sealed("1\n2\nab|cd|"), QueryStatus::Ok, {{"ab", "cd"}}, {}},
        {Sealed("1\n1\nS\xE3o Paulo|"), QueryStatus::Ok, {{QStringLiteral("São Paulo")}}, {}},
        {Sealed("0\n1\nignored|"), QueryStatus::Ok, {}, {}},
        {Sealed("#ERR#"), QueryStatus::ServerError, {}, {QString()}},
        {Sealed("#ERR#Table is gone"), QueryStatus::ServerError, {}, {QStringLiteral("Table is gone")}},
        {QByteArray(), QueryStatus::NoResponse, {}, {QStringLiteral("No response from server")}},
        {Sealed("32768\n1\nx|"), QueryStatus::Overflow, {}, {}},
        {Sealed("32767\n32767\nx|"), QueryStatus::Overflow, {}, {}},
    };
    for (const Case& c : cases) {
        CannedHttpServer server(c.body);
        dialogs_.clear();
        const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), server.url());
        EXPECT_EQ(r.status, c.status) << c.body.constData();
        EXPECT_EQ(r.rows, c.rows) << c.body.constData();
        EXPECT_EQ(Texts(), c.shown);
        if (c.status == QueryStatus::Overflow) {
            EXPECT_EQ(r.error, QStringLiteral("Overflow"));
        }
    }
}

TEST_F(TransportTest, TheHttpStatusIsNotLookedAt) {
    CannedHttpServer server(Sealed("1\n1\nx|"), 500);
    const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), server.url());
    EXPECT_EQ(r.status, QueryStatus::Ok);
    EXPECT_EQ(r.rows, (QList<QStringList>{{"x"}}));
    CannedHttpServer empty(QByteArray(), 404);
    EXPECT_EQ(transport_.ExecReturnQuery(QStringLiteral("SELECT"), empty.url()).status, QueryStatus::NoResponse);
}

TEST_F(TransportTest, EveryCompleteAnswerIsTheAnswerWhateverItsStatus) {
    const QByteArray body = Sealed("#ERR#The gravity list is resting.");
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    const struct {
        const char* why;
        QByteArray head; // status line and headers but the length and the end of the head
    } cases[] = {
        {"400", "HTTP/1.1 400 Bad Request\r\n"},
        {"401", "HTTP/1.1 401 Unauthorized\r\n"},
        {"404", "HTTP/1.1 404 Not Found\r\n"},
        {"407 from the server itself", "HTTP/1.1 407 Proxy Authentication Required\r\n"},
        {"418", "HTTP/1.1 418 I'm a teapot\r\n"},
        {"302 without a Location", "HTTP/1.1 302 Found\r\n"},
        {"302 with a Location, not followed", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/elsewhere\r\n"},
        {"500", "HTTP/1.1 500 Internal Server Error\r\n"},
        {"503", "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 60\r\n"},
        {"HTTP/1.0 without a length", "HTTP/1.0 503 Service Unavailable\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs_.clear();
        CannedHttpServer server{QByteArray()};
        const bool withLength = !QByteArray(c.why).startsWith("HTTP/1.0");
        server.setRawAnswer(c.head + (withLength ? length : QByteArray()) + "Connection: close\r\n\r\n" + body);
        const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), server.url());
        EXPECT_EQ(r.status, QueryStatus::ServerError) << r.error.toStdString();
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("The gravity list is resting.")});
    }
}

TEST_F(TransportTest, AnAnswerCutShortIsAFailure) {
    const QByteArray body = Sealed("1\n1\nOttawa|");
    for (const QByteArray& head : {QByteArray("HTTP/1.1 200 OK\r\n"), QByteArray("HTTP/1.1 503 Unavailable\r\n")}) {
        SCOPED_TRACE(head.constData());
        CannedHttpServer server{QByteArray()};
        server.setRawAnswer(head + "Content-Length: " + QByteArray::number(body.size() + 40) +
                            "\r\nConnection: close\r\n\r\n" + body);
        const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), server.url());
        EXPECT_EQ(r.status, QueryStatus::Failed);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(r.rows.isEmpty());
        EXPECT_TRUE(dialogs_.shown().empty());
    }
    CannedHttpServer garbage{QByteArray()};
    garbage.setRawAnswer("this is not HTTP\r\n\r\n");
    EXPECT_EQ(transport_.ExecReturnQuery(QStringLiteral("SELECT"), garbage.url()).status, QueryStatus::Failed);
}

TEST_F(TransportTest, AServerThatIsDownIsAFailureNotAMessage) {
    const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), test::UnusedPortUrl());
    EXPECT_EQ(r.status, QueryStatus::Failed);
    EXPECT_EQ(r.error, QStringLiteral("Connection refused"));
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(TransportTest, AServerThatNeverAnswersTimesOut) {
    test::SilentServer silent;
    QtHttpPoster poster(clock_, 300);
    QueryTransport transport(poster, dialogs_, kKey);
    QElapsedTimer elapsed;
    elapsed.start();
    const QueryResult r = transport.ExecQuery(QStringLiteral("INSERT"), silent.url());
    EXPECT_EQ(r.status, QueryStatus::Failed);
    EXPECT_EQ(r.error, QStringLiteral("The server did not answer within 0.3 seconds."));
    EXPECT_GE(elapsed.elapsed(), 250);
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(silent.accepted(), 1);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(TransportTest, TheDeadlineIsTheClocksNotTheNetworks) {
    // On a fake clock: 30 s less a millisecond keeps the exchange waiting, the last millisecond ends it.
    test::SilentServer silent;
    test::FakeClock fake;
    QtHttpPoster poster(fake, 30000);
    QueryTransport transport(poster, dialogs_, kKey);
    bool stillWaiting = false;
    QTimer::singleShot(0, [&] {
        fake.advance(29999);
        stillWaiting = fake.activeTimers() == 1;
        fake.advance(1);
    });
    const QueryResult r = transport.ExecReturnQuery(QStringLiteral("SELECT"), silent.url());
    EXPECT_TRUE(stillWaiting);
    EXPECT_EQ(r.status, QueryStatus::Failed);
    EXPECT_EQ(r.error, QStringLiteral("The server did not answer within 30 seconds."));
    EXPECT_EQ(fake.activeTimers(), 0);
}

TEST_F(TransportTest, ASecondExchangeDuringTheFirstIsRefusedNotNested) {
    test::SilentServer silent;
    QtHttpPoster poster(clock_, 500);
    QueryTransport transport(poster, dialogs_, kKey);
    QueryResult inner;
    bool ran = false;
    // A timer tick while the first exchange waits, as a page's timer would.
    QTimer::singleShot(50, [&] {
        ran = true;
        inner = transport.ExecReturnQuery(QStringLiteral("SELECT"), silent.url());
    });
    const QueryResult outer = transport.ExecReturnQuery(QStringLiteral("SELECT"), silent.url());
    EXPECT_TRUE(ran);
    EXPECT_EQ(inner.status, QueryStatus::Failed);
    EXPECT_EQ(inner.error, QStringLiteral("Another exchange with the server is still in progress."));
    EXPECT_EQ(outer.status, QueryStatus::Failed);
    EXPECT_EQ(silent.accepted(), 1);
}

TEST_F(TransportTest, AnAnswerTooLargeToBeAGravityListIsAFailure) {
    CannedHttpServer server(QByteArray(QtHttpPoster::kMaxAnswerBytes + 1, 'A'));
    const QueryResult r = transport_.ExecReturnQuery(QStringLiteral("SELECT"), server.url());
    EXPECT_EQ(r.status, QueryStatus::Failed);
    EXPECT_EQ(r.error, QStringLiteral("The server's answer is larger than 2097152 bytes."));
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(TransportTest, AStatementOutsideTheCodePageIsNeverSent) {
    CannedHttpServer server(Sealed("Query Executed!"));
    const QueryResult r =
        transport_.ExecQuery(QStringLiteral("INSERT INTO GravityList VALUES('Łódź',9.8,'Poland')"), server.url());
    EXPECT_EQ(r.status, QueryStatus::Failed);
    EXPECT_EQ(r.error,
              QStringLiteral("The statement contains the character \"Ł\", which cannot be sent to the server."));
    EXPECT_TRUE(server.lastRequest().isEmpty());
}

} // namespace
} // namespace quorrin
