// The service over real sockets on 127.0.0.1: routing, limits, slow and malformed clients.
#include "query/statements.h"
#include "service/http_server.h"
#include "service/list_admin.h"
#include "service/pg_listener.h"
#include "http_test_client.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace quorrin::service {
namespace {

using test::ClientBody;
using test::kKey;
using test::Socket;
using Clock = std::chrono::steady_clock;

std::string Post(const std::string& path, const std::string& contentType, const std::string& body,
                 const std::string& extraHeaders = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Waits until the server counts count open connections (their descriptors are closed by then); false
// when it does not within limit.
bool OpenConnectionsReach(const GravityServer& server, unsigned count,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = Clock::now() + limit;
    while (server.openConnections() != count && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return server.openConnections() == count;
}

struct Response {
    int status = 0;
    std::string body;
};

Response Parse(const std::string& raw) {
    Response r;
    if (raw.size() > 12 && raw.compare(0, 5, "HTTP/") == 0)
        r.status = std::stoi(raw.substr(9, 3));
    const auto at = raw.find("\r\n\r\n");
    if (at != std::string::npos)
        r.body = OpenMessage(raw.substr(at + 4), kKey).value_or("");
    return r;
}

class HttpServerTest : public ::testing::TestWithParam<test::StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        server_ = std::make_unique<GravityServer>(list_->store(), kKey);
        std::string error;
        ASSERT_TRUE(list_->store().prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
        options_.port = 0;
        options_.threads = 2;
        options_.connectionTimeoutSeconds = 1;
        options_.perAddressLimit = 6;
        options_.logRequests = false;
        options_.maxBodyBytes = 4096;
    }
    void Start() {
        std::string error;
        ASSERT_TRUE(server_->start(options_, &error)) << error;
        ASSERT_NE(server_->port(), 0);
    }
    std::string RawExchange(const std::string& request) {
        Socket s(server_->port());
        EXPECT_TRUE(s.connected());
        s.send(request);
        return s.readAll(std::chrono::seconds(10));
    }
    Response Exchange(const std::string& request) { return Parse(RawExchange(request)); }
    Response AskCountries() {
        return Exchange(Post(Endpoint(), std::string(kRequestContentType), ClientBody(CountryListSql(), kRowQueryField)));
    }
    std::string Endpoint() const { return rules::kEndpointPath; }

    std::unique_ptr<test::TestStore> list_;
    ServerOptions options_;
    std::unique_ptr<GravityServer> server_; // stopped before the list goes
};

TEST_P(HttpServerTest, AnswersTheClientsRequest) {
    Start();
    const Response r = Exchange(
        Post(Endpoint(), "multipart/form-data, boundary=AaB03x", ClientBody(CityListSql("Canada"), kRowQueryField)));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "1\n1\nOttawa|");
}

// Requests with the same body are read alike only when their Content-Type is the same too, however often
// one of them has been answered before; and a server under another key reads nothing another one has.
TEST_P(HttpServerTest, TheSameBodyIsReadAnewUnderAnotherContentTypeOrKey) {
    options_.ioThreads = 1; // every request on the same loop
    Start();
    const std::string body = ClientBody(CityListSql("Canada"), kRowQueryField);
    struct Case {
        std::string contentType;
        int status;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"multipart/form-data, boundary=AaB03x", 200, "1\n1\nOttawa|"},
        {"multipart/form-data, boundary=Other", 400, "#ERR#The request's form cannot be read."},
        {"text/plain", 400, "#ERR#The request is not a multipart/form-data form."},
        {"multipart/form-data; boundary=AaB03x", 200, "1\n1\nOttawa|"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const Response r = Exchange(Post(Endpoint(), c.contentType, body));
            EXPECT_EQ(r.status, c.status) << c.contentType;
            EXPECT_EQ(r.body, c.answer) << c.contentType;
        }
    }
    GravityServer other(list_->store(), "ANOTHERKEY");
    std::string error;
    ASSERT_TRUE(other.start(options_, &error)) << error;
    Socket s(other.port());
    s.send(Post(Endpoint(), cases[0].contentType, body));
    const std::string raw = s.readAll(std::chrono::seconds(10));
    const auto at = raw.find("\r\n\r\n");
    ASSERT_NE(at, std::string::npos) << raw;
    EXPECT_EQ(OpenMessage(raw.substr(at + 4), "ANOTHERKEY"), "#ERR#This statement is not one the gravity list answers.");
}

TEST_P(HttpServerTest, RoutesAndSizeLimits) {
    Start();
    EXPECT_EQ(Exchange(Post("/other", "text/plain", "x")).status, 404);
    const Response get = Exchange("GET " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(get.status, 405);
    EXPECT_EQ(get.body, "#ERR#The gravity list answers POST requests only.");
    EXPECT_EQ(Exchange(Post(Endpoint(), "multipart/form-data, boundary=AaB03x", std::string(5000, 'x'))).status, 413);
    // Without a length up front the body is counted as it comes.
    std::string chunked = "POST " + Endpoint() +
                          " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: text/plain\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 5; ++i)
        chunked += "400\r\n" + std::string(1024, 'y') + "\r\n";
    chunked += "0\r\n\r\n";
    EXPECT_EQ(Exchange(chunked).status, 413);
}

TEST_P(HttpServerTest, SlowAndHalfFinishedClientsDoNotStopOthers) {
    options_.connectionTimeoutSeconds = 3;
    Start();
    std::vector<std::unique_ptr<Socket>> stalled;
    for (int i = 0; i < 4; ++i) {
        stalled.push_back(std::make_unique<Socket>(server_->port()));
        stalled.back()->send("POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nonly a bit");
    }
    const Response r =
        Exchange(Post(Endpoint(), std::string(kRequestContentType), ClientBody(CountryListSql(), kRowQueryField)));
    EXPECT_EQ(r.body, "1\n1\nCanada|");
    // Served while the stalled ones were still waiting: none has been closed yet.
    for (auto& s : stalled) {
        bool closed = true;
        s->readAll(std::chrono::milliseconds(0), &closed);
        EXPECT_FALSE(closed);
    }
    // Then the connection time-out closes them, without an answer.
    for (auto& s : stalled) {
        bool closed = false;
        const std::string got = s->readAll(std::chrono::seconds(20), &closed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(got.find("200"), std::string::npos);
    }
}

TEST_P(HttpServerTest, PerAddressLimitTurnsAwayTheSurplus) {
    // Long enough that only the limit closes a connection here, however slow the machine.
    options_.connectionTimeoutSeconds = 60;
    Start();
    // One more than the limit: exactly one is closed, at once and unanswered, and it is the one that has
    // waited longest (the first), not the newcomer.
    std::vector<std::unique_ptr<Socket>> idle;
    for (unsigned i = 0; i <= options_.perAddressLimit; ++i)
        idle.push_back(std::make_unique<Socket>(server_->port()));
    std::vector<bool> closed(idle.size(), false);
    const auto countClosed = [&] {
        for (std::size_t i = 0; i < idle.size(); ++i) {
            bool c = false;
            if (!closed[i] && idle[i]->readAll(std::chrono::milliseconds(20), &c).empty() && c)
                closed[i] = true;
        }
        return std::count(closed.begin(), closed.end(), true);
    };
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (countClosed() == 0 && Clock::now() < end) {
    }
    countClosed(); // a second one closing now would be a fault
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), 1);
    EXPECT_TRUE(closed.front());
    idle.clear();
    // Once they are gone the address is served again (the server notices the closes asynchronously).
    Response r;
    for (int attempt = 0; attempt < 500 && r.status != 200; ++attempt)
        r = Exchange(Post(Endpoint(), std::string(kRequestContentType), ClientBody(CountryListSql(), kRowQueryField)));
    EXPECT_EQ(r.status, 200);
}

TEST_P(HttpServerTest, MalformedRequestLinesAreSurvived) {
    Start();
    const std::string junk[] = {"\r\n\r\n", "GARBAGE\r\n\r\n", std::string(20000, 'A') + "\r\n\r\n",
                                "POST " + Endpoint() + " HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
                                std::string("\0\xFF\x01", 3)};
    for (const std::string& j : junk) {
        Socket s(server_->port());
        s.send(j);
        s.readAll(std::chrono::seconds(5));
    }
    EXPECT_EQ(
        Exchange(Post(Endpoint(), std::string(kRequestContentType), ClientBody(CountryListSql(), kRowQueryField))).body,
        "1\n1\nCanada|");
}

TEST_P(HttpServerTest, StopsWithConnectionsOpen) {
    Start();
    Socket idle(server_->port());
    ASSERT_TRUE(idle.connected());
    const auto before = Clock::now();
    server_->stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    bool closed = false;
    idle.readAll(std::chrono::seconds(5), &closed);
    EXPECT_TRUE(closed);
}

TEST_P(HttpServerTest, FramingAProxyCouldReadOtherwiseIsRefusedWithOneAnswer) {
    Start();
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    const std::string n = std::to_string(body.size());
    const std::string line = "POST " + Endpoint() + " HTTP/1.1\r\n";
    const std::string type = "Content-Type: " + std::string(kRequestContentType) + "\r\n";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%zx", body.size());
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"two lengths", line + "Host: x\r\n" + type + "Content-Length: " + n + "\r\nContent-Length: " + n + "0\r\n\r\n" + body,
         400},
        {"length and chunked",
         line + "Host: x\r\n" + type + "Content-Length: " + n + "\r\nTransfer-Encoding: chunked\r\n\r\n" + hex + "\r\n" +
             body + "\r\n0\r\n\r\n",
         400},
        {"HTTP/1.1 without Host", line + type + "Content-Length: " + n + "\r\n\r\n" + body, 400},
        {"negative length", line + "Host: x\r\nContent-Length: -1\r\n\r\n", 400},
        {"length not a number", line + "Host: x\r\nContent-Length: abc\r\n\r\n", 400},
        {"huge length", line + "Host: x\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
    };
    for (const auto& c : cases) {
        const std::string raw = RawExchange(c.request);
        const Response r = Parse(raw);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << raw;
        // One status line and one header block, whoever answers.
        std::size_t lines = 0;
        for (auto at = raw.find("HTTP/1.1 "); at != std::string::npos; at = raw.find("HTTP/1.1 ", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << c.what << "\n" << raw;
        EXPECT_EQ(r.body.substr(0, 5), "#ERR#") << c.what;
    }
    // The same statement, framed once, is answered.
    EXPECT_EQ(Exchange(line + "Host: x\r\n" + type + "Content-Length: " + n + "\r\n\r\n" + body).body, "1\n1\nCanada|");
}

TEST_P(HttpServerTest, AClientThatHalfClosesIsClosedOnceAnswered) {
    options_.connectionTimeoutSeconds = 30;
    options_.requestTimeoutSeconds = 30;
    Start();
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    for (int i = 0; i < 5; ++i) {
        Socket s(server_->port());
        // Keep-alive as far as the request says; then the client sends nothing more.
        s.send("POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nContent-Type: " + std::string(kRequestContentType) +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        s.shutdownWrite();
        const auto before = Clock::now();
        bool closed = false;
        const std::string raw = s.readAll(std::chrono::seconds(25), &closed);
        EXPECT_EQ(Parse(raw).body, "1\n1\nCanada|");
        EXPECT_TRUE(closed);
        EXPECT_LT(Clock::now() - before, std::chrono::seconds(10)); // not the 30 s idle limit
    }
}

TEST_P(HttpServerTest, ARequestMustArriveWholeWithinItsTime) {
    options_.requestTimeoutSeconds = 1;
    options_.connectionTimeoutSeconds = 30; // never idle, so only the request's own limit can end it
    Start();
    Socket s(server_->port());
    s.send("POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\n");
    const auto before = Clock::now();
    bool closed = false;
    while (!closed && Clock::now() - before < std::chrono::seconds(20)) {
        s.send("X");
        s.readAll(std::chrono::milliseconds(200), &closed);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
}

TEST_P(HttpServerTest, SlowConnectionsCannotLockOutAClientOfTheirAddress) {
    options_.requestTimeoutSeconds = 60; // only the limits close a connection here
    options_.connectionTimeoutSeconds = 60;
    // Past the limit for one address, and past the limit in all.
    for (const auto& [perAddress, total] : {std::pair{6u, 1000u}, std::pair{0u, 6u}}) {
        options_.perAddressLimit = perAddress;
        options_.connectionLimit = total;
        server_->stop();
        Start();
        const std::string partial = "POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nsome";
        std::vector<std::unique_ptr<Socket>> slow;
        for (int i = 0; i < 18; ++i) {
            slow.push_back(std::make_unique<Socket>(server_->port()));
            slow.back()->send(partial);
        }
        int served = 0;
        for (int round = 0; round < 10; ++round) {
            // Each slow one sends a byte more, and one that was closed comes back at once.
            for (auto& s : slow) {
                bool closed = false;
                s->readAll(std::chrono::milliseconds(0), &closed);
                if (closed) {
                    s = std::make_unique<Socket>(server_->port());
                    s->send(partial);
                } else {
                    s->send("x");
                }
            }
            if (AskCountries().body == "1\n1\nCanada|")
                ++served;
        }
        EXPECT_EQ(served, 10) << "per address " << perAddress << ", in all " << total;
    }
}

TEST_P(HttpServerTest, AnIdleKeptAliveConnectionIsTheFirstClosedAtALimit) {
    options_.perAddressLimit = 3;
    options_.connectionTimeoutSeconds = 60;
    options_.requestTimeoutSeconds = 60;
    // One loop: a connection counts as idle once its loop has seen its answer written, which on another
    // loop may come a moment after the client has read it and the next connection was taken.
    options_.ioThreads = 1;
    Start();
    const std::string ask = "POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nContent-Type: " +
                            std::string(kRequestContentType) + "\r\nContent-Length: ";
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    const std::string request = ask + std::to_string(body.size()) + "\r\n\r\n" + body;
    Socket waiting(server_->port()); // the oldest, still sending its request
    waiting.send(ask);
    Socket idle(server_->port()); // answered and kept alive
    idle.send(request);
    ASSERT_TRUE(idle.readResponse());
    Socket busy(server_->port()); // sending its request too
    busy.send(ask);
    // A fourth from the address: the idle one goes, though the first has waited longer.
    Socket newcomer(server_->port());
    newcomer.send(request);
    const auto r = newcomer.readResponse();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(idle.closedWithin(std::chrono::seconds(5)));
    EXPECT_FALSE(waiting.closedWithin(std::chrono::milliseconds(100)));
    EXPECT_FALSE(busy.closedWithin(std::chrono::milliseconds(0)));
    // With none idle (the newcomer goes away), the one that has waited longest for its request goes.
    newcomer.shutdownWrite();
    EXPECT_TRUE(newcomer.closedWithin(std::chrono::seconds(5)));
    Socket slow(server_->port());
    slow.send(ask);
    Socket last(server_->port());
    last.send(request);
    ASSERT_TRUE(last.readResponse());
    EXPECT_TRUE(waiting.closedWithin(std::chrono::seconds(5)));
    EXPECT_FALSE(busy.closedWithin(std::chrono::milliseconds(100)));
    EXPECT_FALSE(slow.closedWithin(std::chrono::milliseconds(0)));
}

TEST_P(HttpServerTest, ARefusedConnectionCountsUntilItIsClosed) {
    options_.perAddressLimit = 0;
    Start();
    Socket refused(server_->port());
    // Refused at its head; the client goes on sending and never closes.
    refused.send("POST " + Endpoint() + " HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n");
    const auto r = refused.readResponse();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    refused.send("more bytes");
    EXPECT_EQ(server_->openConnections(), 1u);
    // Drained for a while, then closed; only then it no longer counts.
    EXPECT_TRUE(refused.closedWithin(std::chrono::seconds(10)));
    OpenConnectionsReach(*server_, 0, std::chrono::seconds(5));
    EXPECT_EQ(server_->openConnections(), 0u);
}

// The answer cache as the service sets it up for each store: SQLite's changes by others are seen through
// a store connection's data version, PostgreSQL's are heard by a listener.
class CachedHttpServerTest : public HttpServerTest {
protected:
    void StartCached() {
        if (GetParam() == test::StoreKind::Postgres) {
            listener_ = std::make_unique<PgChangeListener>(list_->dbArgument(), cache_);
            listener_->start();
            for (int i = 0; i < 2000 && !listener_->listening(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(listener_->listening()) << listener_->lastError();
        } else {
            cache_.setCheckedThroughConnection(true);
        }
        options_.connectionTimeoutSeconds = 30; // kept-alive clients wait between their requests here
        options_.ioThreads = 2;                 // the clients' connections live on different loops
        server_->setAnswerCache(&cache_);
        Start();
    }
    void TearDown() override { server_->stop(); }
    // Another store object on the list and a connection of its: what another instance or an
    // administration command uses.
    void ConnectElsewhere() {
        std::string error;
        elsewhere_ = test::TestStore::another(*list_);
        other_ = elsewhere_->connect(&error);
        ASSERT_TRUE(other_) << error;
    }

    static std::string KeptAliveRequest(const std::string& sql, std::string_view field = kRowQueryField) {
        const std::string body = ClientBody(sql, field);
        return "POST " + std::string(rules::kEndpointPath) + " HTTP/1.1\r\nHost: x\r\nContent-Type: " +
               std::string(kRequestContentType) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    }
    static std::string Ask(Socket& s, const std::string& sql, std::string_view field = kRowQueryField) {
        if (!s.send(KeptAliveRequest(sql, field)))
            return "<not sent>";
        const auto r = s.readResponse();
        return r ? OpenMessage(r->body, kKey).value_or("<undecipherable>") : "<no answer>";
    }

    AnswerCache cache_{1 << 20};
    std::unique_ptr<PgChangeListener> listener_;
    std::unique_ptr<GravityStore> elsewhere_;
    std::unique_ptr<GravityStoreConnection> other_;
};

// A lookup is never answered from before a change committed before it was sent, whoever made the change
// and whether the lookup comes on a kept-alive connection or a new one.
TEST_P(CachedHttpServerTest, AKeptAnswerIsNeverOlderThanAChangeCommittedBeforeTheLookup) {
    StartCached();
    ASSERT_NO_FATAL_FAILURE(ConnectElsewhere());
    std::string error;
    const auto admin = elsewhere_->administer(&error);
    ASSERT_TRUE(admin) << error;
    Socket kept(server_->port());
    Socket adder(server_->port());
    const auto insertElsewhere = [&](const char* location, std::int32_t units, const char* country) {
        return [&, location, units, country] {
            std::string why;
            EXPECT_EQ(other_->insert({location, units, country}, &why), InsertResult::Inserted) << why;
        };
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        std::string lookup, before, after;
    };
    const std::vector<Case> cases = {
        {"a place added elsewhere", insertElsewhere("Toronto", 98047, "Canada"), CityListSql("Canada"),
         "1\n1\nOttawa|", "2\n1\nOttawa|Toronto|"},
        {"a country added elsewhere", insertElsewhere("Reykjavik", 98227, "Iceland"), CountryListSql(),
         "1\n1\nCanada|", "2\n1\nCanada|Iceland|"},
        {"a place added through the service",
         [&] { EXPECT_EQ(Ask(adder, InsertGravitySql("Vik", 9.8123f, "Iceland"), kQueryField), "Query Executed!"); },
         GravityValueSql("Vik"), "0\n1\n", "1\n1\n9.8123|"},
        {"a place removed by an administration command",
         [&] {
             std::string why;
             EXPECT_EQ(admin->remove("Canada", "Toronto", &why), 1) << why;
         },
         GravityValueSql("Toronto"), "1\n1\n9.8047|", "0\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Asked until the cache answers it (each store thread's first look at the list clears the cache).
        const auto hits = cache_.hits();
        for (int i = 0; i < 20 && cache_.hits() == hits; ++i)
            EXPECT_EQ(Ask(kept, c.lookup), c.before);
        ASSERT_GT(cache_.hits(), hits);
        c.make();
        EXPECT_EQ(Ask(kept, c.lookup), c.after);
        Socket fresh(server_->port());
        EXPECT_EQ(Ask(fresh, c.lookup), c.after);
    }
}

// While other clients keep the same lookup answered from the cache, every change committed elsewhere is
// in the next answer.
TEST_P(CachedHttpServerTest, AChangeIsSeenAtOnceBesideClientsServedFromTheCache) {
    StartCached();
    ASSERT_NO_FATAL_FAILURE(ConnectElsewhere());
    std::string error;
    std::atomic<bool> done{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 3; ++i)
        busy.emplace_back([&] {
            Socket s(server_->port());
            while (!done && Ask(s, CityListSql("Canada")).rfind("<", 0) != 0) {
            }
        });
    Socket kept(server_->port());
    std::string expected = "Ottawa|";
    std::vector<std::string> places;
    for (int i = 0; i < 60; ++i) {
        // Names that sort after the ones before them: the answer grows at its end.
        char name[16];
        std::snprintf(name, sizeof name, "Place%03d", i);
        const InsertResult added = other_->insert({name, 98000 + i, "Canada"}, &error);
        EXPECT_EQ(added, InsertResult::Inserted) << error;
        expected += std::string(name) + "|";
        const std::string answer = Ask(kept, CityListSql("Canada"));
        EXPECT_EQ(answer, std::to_string(i + 2) + "\n1\n" + expected) << "after " << name;
        if (added != InsertResult::Inserted || answer != std::to_string(i + 2) + "\n1\n" + expected)
            break; // the clients are stopped below all the same
    }
    EXPECT_GT(cache_.hits(), 0u);
    done = true;
    for (auto& t : busy)
        t.join();
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpServerTest, QUORRIN_ALL_STORES, test::StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, CachedHttpServerTest, QUORRIN_ALL_STORES, test::StoreName);

TEST(HttpServer, RefusesAnAddressInUse) {
    test::TempDir temp;
    SqliteStore store(temp.file("g.db"));
    std::string error;
    ASSERT_TRUE(store.prepare({}, &error));
    GravityServer first(store, kKey);
    ServerOptions options;
    options.port = 0;
    options.logRequests = false;
    ASSERT_TRUE(first.start(options, &error)) << error;
    GravityServer second(store, kKey);
    options.port = first.port();
    EXPECT_FALSE(second.start(options, &error));
    EXPECT_NE(error.find("Address already in use"), std::string::npos) << error;
}

TEST(HttpServer, AStartThatFailsAfterTheBindLeavesNoSocketOpen) {
    test::TempDir temp;
    SqliteStore store(temp.file("g.db"));
    std::string error;
    ASSERT_TRUE(store.prepare({}, &error));
    // The administration address is taken, so the start fails after the list's address was bound.
    GravityServer taken(store, kKey);
    ServerOptions options;
    options.port = 0;
    options.logRequests = false;
    ASSERT_TRUE(taken.start(options, &error)) << error;
    // The lowest free descriptor: the list's listening socket takes it.
    const int lowest = ::dup(STDERR_FILENO);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    GravityServer server(store, kKey);
    options.admin = AdminOptions{"127.0.0.1", taken.port()};
    EXPECT_FALSE(server.start(options, &error));
    EXPECT_EQ(error.rfind("--admin-listen 127.0.0.1:" + std::to_string(taken.port()) + ": the address cannot be used", 0),
              0u)
        << error;
    EXPECT_EQ(::fcntl(lowest, F_GETFD), -1) << "the listening socket is still open";
}

TEST(HttpServer, WithNoDescriptorLeftTheConnectionWaitingLongestMakesRoom) {
    test::TempDir temp;
    SqliteStore store(temp.file("g.db"));
    std::string error;
    ASSERT_TRUE(store.prepare({{"Ottawa", 98066, "Canada"}}, &error));
    GravityServer server(store, kKey);
    ServerOptions options;
    options.port = 0;
    options.threads = 1;
    // One door: with more, another loop's accept can take the descriptor the spare frees before this
    // one does, and the newcomer is then let in without anyone closed (the spare comes back at the next
    // close).
    options.ioThreads = 1;
    options.logRequests = false;
    options.requestTimeoutSeconds = 60;
    ASSERT_TRUE(server.start(options, &error)) << error;
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    const std::string request = "POST " + std::string(rules::kEndpointPath) + " HTTP/1.1\r\nHost: x\r\nContent-Type: " +
                                std::string(kRequestContentType) + "\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    {
        Socket warm(server.port()); // the worker opens its store connection now, not under the limit
        warm.send(request);
        ASSERT_TRUE(warm.readResponse());
    }
    // The server's descriptors settle on their own time: the limit below is counted once they have.
    ASSERT_TRUE(OpenConnectionsReach(server, 0)) << "the warm-up connection is still open";
    // Two connections sending their requests slowly, the first waiting longest.
    Socket first(server.port());
    first.send("POST ");
    ASSERT_TRUE(OpenConnectionsReach(server, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Socket second(server.port());
    second.send("POST ");
    Socket third(0); // made now, connected once the table is full
    ASSERT_TRUE(OpenConnectionsReach(server, 2));
    // Not one descriptor more: a new one takes the lowest free number, and the limit is that number.
    int lowest = 0;
    while (::fcntl(lowest, F_GETFD) != -1)
        ++lowest;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    ASSERT_TRUE(third.connectTo(server.port()));
    third.send(request);
    const auto answer = third.readResponse(std::chrono::seconds(10));
    const bool firstClosed = first.closedWithin(std::chrono::seconds(5));
    const bool secondClosed = second.closedWithin(std::chrono::milliseconds(100));
    ::setrlimit(RLIMIT_NOFILE, &old);
    ASSERT_TRUE(answer) << "the newcomer was not served";
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(firstClosed);
    EXPECT_FALSE(secondClosed);
    // The spare is back: the same again, now with room to spare.
    Socket fourth(server.port());
    fourth.send(request);
    EXPECT_TRUE(fourth.readResponse());
}

} // namespace
} // namespace quorrin::service
