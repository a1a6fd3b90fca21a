// Where a request ends, and which requests are refused after their head and before their body is read:
// the table of cases through the real server, on a fresh connection and on one kept alive; pipelining;
// and the bookkeeping of the connection limits.
#include "query/statements.h"
#include "service/connection_limits.h"
#include "service/http_server.h"
#include "service/log_line.h"
#include "http_test_client.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace quorrin::service {
namespace {

using test::ClientBody;
using test::kKey;
using test::Socket;
using namespace std::chrono_literals;

const std::string kPath = rules::kEndpointPath;
const std::string kLine = "POST " + kPath + " HTTP/1.1\r\n";
const std::string kType = "Content-Type: " + std::string(kRequestContentType) + "\r\n";

std::string Hex(std::size_t n) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%zx", n);
    return hex;
}

// The country list as the client asks for it, kept alive.
std::string Good() {
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    return kLine + "Host: x\r\n" + kType + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class RequestFraming : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<SqliteStore>(temp_.file("g.db"));
        std::string error;
        ASSERT_TRUE(store_->prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
        server_ = std::make_unique<GravityServer>(*store_, kKey);
        ServerOptions options;
        options.port = 0;
        options.threads = 2;
        options.ioThreads = 2; // connections on two loops, each on a thread of its own
        options.logRequests = false;
        options.maxHeadBytes = 1024;
        options.maxBodyBytes = 1024;
        ASSERT_TRUE(server_->start(options, &error)) << error;
    }
    void TearDown() override { server_.reset(); }

    // The answer to the country list, on s.
    void ExpectCountries(Socket& s, const std::string& what) {
        const auto r = s.readResponse();
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->status, 200) << what << "\n" << r->head;
        EXPECT_EQ(OpenMessage(r->body, kKey).value_or(""), "1\n1\nCanada|") << what;
    }

    test::TempDir temp_;
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<GravityServer> server_;
};

struct Case {
    const char* what;
    std::string bytes;
    int status;          // 200: the country list is answered
    bool closes = false; // the connection ends after the answer (every refusal does)
};

TEST_F(RequestFraming, EachCaseOnAFreshAndOnAKeptAliveConnection) {
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    const std::string n = std::to_string(body.size());
    const std::string h = kLine + "Host: x\r\n" + kType;
    const std::string chunked = Hex(10) + ";name=value\r\n" + body.substr(0, 10) + "\r\n" + Hex(body.size() - 10) +
                                "\r\n" + body.substr(10) + "\r\n0\r\n";
    const std::string big(2000, 'a');
    const Case cases[] = {
        {"the client's request", Good(), 200},
        {"the same length twice", h + "Content-Length: " + n + "\r\ncontent-length:  " + n + "\r\n\r\n" + body, 200},
        {"chunked, with an extension and a trailer", h + "Transfer-Encoding: chunked\r\n\r\n" + chunked + "T: 1\r\n\r\n",
         200},
        {"chunked in capitals", h + "Transfer-Encoding: Chunked\r\n\r\n" + chunked + "\r\n", 200},
        {"HTTP/1.0 needs no Host, and ends",
         "POST " + kPath + " HTTP/1.0\r\n" + kType + "Content-Length: " + n + "\r\n\r\n" + body, 200, true},
        {"Connection: close is honoured", h + "Connection: close\r\nContent-Length: " + n + "\r\n\r\n" + body, 200,
         true},
        // Framing a proxy could read otherwise.
        {"two different lengths", h + "Content-Length: " + n + "\r\nContent-Length: 1" + n + "\r\n\r\n" + body, 400,
         true},
        {"length and chunked", h + "Content-Length: " + n + "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked + "\r\n",
         400, true},
        {"chunked and length", h + "Transfer-Encoding: chunked\r\nContent-Length: " + n + "\r\n\r\n" + chunked + "\r\n",
         400, true},
        {"a coding before chunked", h + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked + "\r\n", 501, true},
        // The bytes after it would be the next request if the coding were ignored.
        {"a coding alone", h + "Transfer-Encoding: gzip\r\n\r\n" + Good(), 501, true},
        {"chunked twice in two fields",
         h + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked + "\r\n", 400, true},
        {"chunked twice in one field", h + "Transfer-Encoding: chunked, chunked\r\n\r\n" + chunked + "\r\n", 400, true},
        {"an empty coding", h + "Transfer-Encoding: ,chunked\r\n\r\n" + chunked + "\r\n", 400, true},
        {"HTTP/1.0 with a coding",
         "POST " + kPath + " HTTP/1.0\r\n" + kType + "Transfer-Encoding: chunked\r\n\r\n" + chunked + "\r\n", 400, true},
        {"HTTP/1.1 without Host", kLine + kType + "Content-Length: " + n + "\r\n\r\n" + body, 400, true},
        {"two Hosts", h + "Host: y\r\nContent-Length: " + n + "\r\n\r\n" + body, 400, true},
        {"negative length", h + "Content-Length: -1\r\n\r\n", 400, true},
        {"length not a number", h + "Content-Length: 3x\r\n\r\nabc", 400, true},
        {"length list", h + "Content-Length: " + n + ", " + n + "\r\n\r\n" + body, 400, true},
        {"empty length", h + "Content-Length:\r\n\r\n", 400, true},
        {"space before colon", h + "Content-Length : " + n + "\r\n\r\n" + body, 400, true},
        // A folded line is read as one with a space (as HTTP/1.1 allows); in a framing field that is refused.
        {"folded header", h + "X: a\r\n b\r\nContent-Length: " + n + "\r\n\r\n" + body, 200},
        {"folded coding", h + "Transfer-Encoding: gzip\r\n chunked\r\n\r\n" + chunked + "\r\n", 400, true},
        {"folded length", h + "Content-Length: " + n + "\r\n 0\r\n\r\n" + body, 400, true},
        {"control byte", h + "X: a\x01\r\nContent-Length: " + n + "\r\n\r\n" + body, 400, true},
        {"LF-only lines", "POST " + kPath + " HTTP/1.1\nHost: x\n" + "Content-Length: " + n + "\n\n" + body, 400, true},
        {"no version", "POST " + kPath + "\r\n\r\n", 400, true},
        {"another version", "POST " + kPath + " HTTP/2.0\r\nHost: x\r\n\r\n", 400, true},
        {"bad chunk size", h + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400, true},
        {"chunk without its CRLF", h + "Transfer-Encoding: chunked\r\n\r\n1\r\nabc\r\n0\r\n\r\n", 400, true},
        // Not for this address.
        {"another path", "POST /other HTTP/1.1\r\nHost: x\r\n" + kType + "Content-Length: " + n + "\r\n\r\n" + body,
         404, true},
        {"another method", "GET " + kPath + " HTTP/1.1\r\nHost: x\r\n\r\n", 405, true},
        // Too large, told before the body is read.
        {"length over the limit", h + "Content-Length: 1025\r\n\r\n", 413, true},
        {"huge length", h + "Content-Length: 99999999999999999999999\r\n\r\n", 413, true},
        {"chunks over the limit", h + "Transfer-Encoding: chunked\r\n\r\n" + Hex(big.size()) + "\r\n" + big + "\r\n",
         413, true},
        {"head over the limit", h + "X: " + big + "\r\n\r\n", 431, true},
    };
    for (const bool keptAlive : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (keptAlive ? ", kept alive" : ", fresh");
            Socket s(server_->port());
            ASSERT_TRUE(s.connected());
            if (keptAlive) {
                s.send(Good());
                ExpectCountries(s, what + ": the first request");
            }
            s.send(c.bytes);
            const auto r = s.readResponse();
            ASSERT_TRUE(r) << what;
            EXPECT_EQ(r->status, c.status) << what << "\n" << r->head;
            const std::string text = OpenMessage(r->body, kKey).value_or("");
            if (c.status == 200) {
                EXPECT_EQ(text, "1\n1\nCanada|") << what;
            } else {
                EXPECT_EQ(text.substr(0, 5), "#ERR#") << what;
                EXPECT_NE(r->head.find("\r\nConnection: close"), std::string::npos) << what;
            }
            if (c.closes) {
                // Nothing more: no second answer to bytes that were never a request of their own.
                EXPECT_TRUE(s.closedWithin(5s)) << what;
            } else {
                EXPECT_EQ(r->head.find("Connection: close"), std::string::npos) << what;
                s.send(Good());
                ExpectCountries(s, what + ": the request after it");
            }
        }
    }
}

TEST_F(RequestFraming, PipelinedRequestsAreAnsweredInOrder) {
    auto post = [](const std::string& sql) {
        const std::string body = ClientBody(sql, kRowQueryField);
        return kLine + "Host: x\r\n" + kType + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    Socket s(server_->port());
    // All in one write, the last one split across two.
    const std::string all = post(CityListSql("Canada")) + post(CountryListSql()) + post(GravityValueSql("Ottawa")) +
                            post(CityListSql("Nowhere"));
    s.send(all.substr(0, all.size() - 7));
    s.send(all.substr(all.size() - 7));
    for (const char* expected : {"1\n1\nOttawa|", "1\n1\nCanada|", "1\n1\n9.8066|", "0\n1\n"}) {
        const auto r = s.readResponse();
        ASSERT_TRUE(r) << expected;
        EXPECT_EQ(OpenMessage(r->body, kKey).value_or(""), expected);
    }
    EXPECT_FALSE(s.closedWithin(200ms)); // kept alive
}

// A request that asks for the close is the last answered, its answer whole. With nothing read after it,
// the connection is closed at once; bytes behind it are read and dropped first, so that the close cannot
// reset the connection before the client has read the answer.
TEST_F(RequestFraming, ARequestThatAsksForTheCloseIsTheLastAnswered) {
    const std::string body = ClientBody(CountryListSql(), kRowQueryField);
    const std::string closing =
        kLine + "Host: x\r\n" + kType + "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    struct After {
        const char* what;
        std::string bytes;
        bool drained;
    };
    for (const After& after : {After{"nothing after it", "", false}, After{"a request after it", Good(), true},
                               After{"stray bytes after it", "GARBAGE", true}}) {
        Socket s(server_->port());
        s.send(closing + after.bytes);
        ExpectCountries(s, after.what);
        // The client keeps its end open: only the server's close ends the connection's count.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(server_->openConnections(), after.drained ? 1u : 0u) << after.what;
        EXPECT_TRUE(s.closedWithin(5s)) << after.what << ": a second answer, or no close";
    }
}

TEST_F(RequestFraming, ABodyHoldingARequestIsNeverAnsweredAsOne) {
    // A request whose body is a whole request: one answer, the connection kept.
    const std::string inner = Good();
    Socket s(server_->port());
    s.send(kLine + "Host: x\r\n" + kType + "Content-Length: " + std::to_string(inner.size()) + "\r\n\r\n" + inner);
    ASSERT_TRUE(s.readResponse());
    EXPECT_FALSE(s.readResponse(500ms)) << "the body was answered as a request";
    EXPECT_FALSE(s.closedWithin(0ms));
    // The same inside chunks.
    Socket c(server_->port());
    c.send(kLine + "Host: x\r\n" + kType + "Transfer-Encoding: chunked\r\n\r\n" + Hex(inner.size()) + "\r\n" + inner +
           "\r\n0\r\n\r\n");
    ASSERT_TRUE(c.readResponse());
    EXPECT_FALSE(c.readResponse(500ms)) << "the chunk was answered as a request";
    // Framed as two, it is two.
    Socket two(server_->port());
    two.send(Good() + Good());
    ExpectCountries(two, "first");
    ExpectCountries(two, "second");
}

TEST(WaitingConnections, MakesRoomByClosingWhoWaitedLongest) {
    WaitingConnections waiting({4, 2});
    EXPECT_TRUE(waiting.add(1, "a").empty());
    EXPECT_TRUE(waiting.add(2, "a").empty());
    // A third from a: the oldest of a goes, not the newcomer.
    EXPECT_EQ(waiting.add(3, "a"), std::vector<WaitingConnections::Id>{1});
    EXPECT_TRUE(waiting.add(4, "b").empty());
    EXPECT_TRUE(waiting.add(5, "c").empty());
    // A fifth in all: the oldest of all (2, from a) goes, though d has none waiting.
    EXPECT_EQ(waiting.add(6, "d"), std::vector<WaitingConnections::Id>{2});
    EXPECT_EQ(waiting.size(), 4u);
    // One that closed is no longer a candidate.
    waiting.remove(3);
    EXPECT_TRUE(waiting.add(7, "a").empty());
    EXPECT_EQ(waiting.add(8, "e"), std::vector<WaitingConnections::Id>{4});
    EXPECT_FALSE(waiting.holds(4));
    EXPECT_TRUE(waiting.holds(8));
}

TEST(WaitingConnections, NoPerAddressLimitWhenZero) {
    WaitingConnections waiting({3, 0});
    EXPECT_TRUE(waiting.add(1, "a").empty());
    EXPECT_TRUE(waiting.add(2, "a").empty());
    EXPECT_TRUE(waiting.add(3, "a").empty());
    EXPECT_EQ(waiting.add(4, "a"), std::vector<WaitingConnections::Id>{1});
}

TEST(WaitingConnections, IdleGoFirstAndThoseBeingAnsweredNever) {
    using Ids = std::vector<WaitingConnections::Id>;
    WaitingConnections waiting({4, 3});
    waiting.add(1, "a");
    waiting.add(2, "a");
    waiting.add(3, "a");
    waiting.busy(1);
    waiting.idle(3); // answered, kept alive
    // The idle one goes before 2, which has waited longer for its request; 1 is being answered.
    EXPECT_EQ(waiting.add(4, "a"), Ids{3});
    // A connection whose next request began waits behind those already waiting.
    waiting.idle(2);
    waiting.waiting(2);
    EXPECT_EQ(waiting.add(5, "a"), Ids{4});
    // Only the newcomer is left to close when the others are all being answered.
    waiting.busy(2);
    waiting.busy(5);
    EXPECT_EQ(waiting.add(6, "a"), Ids{6});
    EXPECT_EQ(waiting.size(), 3u);
    // Room made without a limit reached: the idle first, then the waiting, then none.
    waiting.idle(5);
    waiting.add(7, "b");
    EXPECT_EQ(waiting.makeRoom(), std::optional<WaitingConnections::Id>(5));
    EXPECT_EQ(waiting.makeRoom(), std::optional<WaitingConnections::Id>(7));
    EXPECT_EQ(waiting.makeRoom(), std::nullopt);
}

TEST(AddressKey, IPv6CountsByItsSlash64) {
    namespace ip = boost::asio::ip;
    EXPECT_EQ(AddressKey(ip::make_address("192.0.2.7")), "192.0.2.7");
    EXPECT_EQ(AddressKey(ip::make_address("::ffff:192.0.2.7")), "192.0.2.7");
    EXPECT_EQ(AddressKey(ip::make_address("2001:db8:1:2:aaaa:bbbb:cccc:dddd")), "2001:db8:1:2::/64");
    EXPECT_EQ(AddressKey(ip::make_address("2001:db8:1:2::1")), AddressKey(ip::make_address("2001:db8:1:2:ffff::9")));
    EXPECT_NE(AddressKey(ip::make_address("2001:db8:1:2::1")), AddressKey(ip::make_address("2001:db8:1:3::1")));
}

TEST(OneLine, LineBreaksAndControlBytesAreWrittenOut) {
    EXPECT_EQ(OneLine("ERROR:  relation \"x\" does not exist\nLINE 1: SELECT\r\n\t^"),
              "ERROR:  relation \"x\" does not exist\\nLINE 1: SELECT\\r\\n\\x09^");
    EXPECT_EQ(OneLine("a\\nb"), "a\\\\nb"); // a backslash of the text stays told apart
    EXPECT_EQ(OneLine("plain \xC3\xA9"), "plain \xC3\xA9");
}

} // namespace
} // namespace quorrin::service
