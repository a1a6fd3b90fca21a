// The Internet check over a real network stack, against servers on 127.0.0.1.
#include "common/system_clock.h"
#include "tests/support/wizard_http_server.h"
#include "wizard/qt_connection_probe.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quorrin::test {
namespace {

// The parameter is the status line the local server answers with. An empty string, used further
// down, makes a server that accepts a request but never replies.
class AnsweringServerTest : public ::testing::TestWithParam<const char*> {};

// Any HTTP answer counts: the check is whether the site could be reached, not what it said.
TEST_P(AnsweringServerTest, CountsAsConnected) {
    LocalHttpServer server(GetParam());
    ASSERT_TRUE(server.listening());
    SystemClock clock;
    // The second argument is the deadline in milliseconds, as the timeout test below bears out.
    QtConnectionProbe probe(clock, 20000);
    EXPECT_TRUE(probe.reachable(server.url()));
    // The probe sends exactly one request, a plain GET of "/" carrying a fixed User-Agent; the
    // status in the reply plays no part.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(server.lastRequest().startsWith("GET / HTTP/1.1\r\n")) << server.lastRequest().toStdString();
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: Quorrin\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnsweringServerTest,
                         ::testing::Values("200 OK", "404 Not Found", "500 Internal Server Error",
                                           "301 Moved Permanently"));

TEST(ConnectionProbeTest, RefusedConnectionIsNotConnected) {
    SystemClock clock;
    QtConnectionProbe probe(clock, 20000);
    EXPECT_FALSE(probe.reachable(QStringLiteral("http://127.0.0.1:%1").arg(closedLocalPort())));
}

TEST(ConnectionProbeTest, ServerThatNeverAnswersTimesOut) {
    LocalHttpServer silent("");
    SystemClock clock;
    // A 300 ms deadline against a server that stays silent. The lower bound of 250 ms leaves room
    // for timer coarseness while still catching an early return.
    QtConnectionProbe probe(clock, 300);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(probe.reachable(silent.url()));
    EXPECT_GE(elapsed.elapsed(), 250); // it did wait for its deadline, not give up early
}

TEST(ConnectionProbeTest, UnknownHostOrMalformedUrlIsNotConnected) {
    SystemClock clock;
    QtConnectionProbe probe(clock, 3000);
    EXPECT_FALSE(probe.reachable(QStringLiteral("http://no-such-host.invalid")));
    EXPECT_FALSE(probe.reachable(QStringLiteral("not a url")));
    EXPECT_FALSE(probe.reachable(QString()));
}

// The handler runs when the silent server gets the first request, while the outer reachable() is
// still waiting. The nested call must return false at once and send nothing, so the server counts
// a single request.
TEST(ConnectionProbeTest, SecondCheckWhileOneIsRunningIsRefusedAtOnce) {
    LocalHttpServer silent("");
    SystemClock clock;
    QtConnectionProbe probe(clock, 1000);
    int nestedResults = 0;
    bool nested = true;
    QObject::connect(&silent, &LocalHttpServer::requestReceived, &silent, [&] {
        nested = probe.reachable(silent.url());
        ++nestedResults;
    });
    EXPECT_FALSE(probe.reachable(silent.url()));
    EXPECT_EQ(nestedResults, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(silent.requests(), 1); // the refused check sent nothing
}

// After a finished check the probe can be used again: each call sends its own request.
TEST(ConnectionProbeTest, ProbeCanBeRepeated) {
    LocalHttpServer server("200 OK");
    SystemClock clock;
    QtConnectionProbe probe(clock, 20000);
    EXPECT_TRUE(probe.reachable(server.url()));
    EXPECT_TRUE(probe.reachable(server.url()));
    EXPECT_EQ(server.requests(), 2);
}

} // namespace
} // namespace quorrin::test
