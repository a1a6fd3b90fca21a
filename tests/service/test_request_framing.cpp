// Where a request ends, and which requests are refused before the HTTP library reads them; the
// bookkeeping of connections still sending their request.
#include "service/connection_gate.h"
#include "service/log_line.h"
#include "service/request_framing.h"

#include <gtest/gtest.h>

#include <string>

namespace quorrin::service {
namespace {

using State = Framing::State;
const std::string kHead = "POST /zizarazu/phpfiles/sql-link.php HTTP/1.1\r\nHost: x\r\n";

struct Case {
    const char* what;
    std::string bytes;
    State state;
    unsigned status; // Refused
    std::size_t length; // Complete
};

TEST(CheckFraming, FindsTheEndOrRefuses) {
    FramingLimits limits;
    limits.maxHeadBytes = 256;
    limits.maxBodyBytes = 32;
    const std::string h = kHead;
    const Case cases[] = {
        {"nothing yet", "", State::Incomplete, 0, 0},
        {"head unfinished", h + "Content-Length: 3\r\n", State::Incomplete, 0, 0},
        {"body unfinished", h + "Content-Length: 3\r\n\r\nab", State::Incomplete, 0, 0},
        {"body whole", h + "Content-Length: 3\r\n\r\nabc", State::Complete, 0, h.size() + 24},
        {"bytes after it", h + "Content-Length: 3\r\n\r\nabcGET", State::Complete, 0, h.size() + 24},
        {"no body", h + "\r\n", State::Complete, 0, h.size() + 2},
        {"LF-only lines", "POST / HTTP/1.1\nHost: x\nContent-Length: 1\n\nz", State::Complete, 0, 44},
        {"HTTP/1.0 needs no Host", "GET / HTTP/1.0\r\n\r\n", State::Complete, 0, 18},
        {"the same length twice", h + "Content-Length: 2\r\ncontent-length:  2\r\n\r\nab", State::Complete, 0,
         h.size() + 43},
        {"chunked, unfinished", h + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", State::Incomplete, 0, 0},
        {"chunked, whole", h + "Transfer-Encoding: Chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\nT: 1\r\n\r\n", State::Complete,
         0, h.size() + 53},
        // Refused: framing a proxy could read otherwise.
        {"two different lengths", h + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", State::Refused, 400, 0},
        {"length and chunked", h + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", State::Refused, 400, 0},
        {"chunked and length", h + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n", State::Refused, 400, 0},
        {"another coding", h + "Transfer-Encoding: gzip, chunked\r\n\r\n", State::Refused, 400, 0},
        {"two codings", h + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", State::Refused, 400,
         0},
        {"HTTP/1.1 without Host", "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", State::Refused, 400, 0},
        {"two Hosts", h + "Host: y\r\n\r\n", State::Refused, 400, 0},
        {"negative length", h + "Content-Length: -1\r\n\r\n", State::Refused, 400, 0},
        {"length not a number", h + "Content-Length: 3x\r\n\r\n", State::Refused, 400, 0},
        {"length list", h + "Content-Length: 3, 3\r\n\r\n", State::Refused, 400, 0},
        {"empty length", h + "Content-Length:\r\n\r\n", State::Refused, 400, 0},
        {"space before colon", h + "Content-Length : 3\r\n\r\nabc", State::Refused, 400, 0},
        {"folded header", h + "X: a\r\n b\r\n\r\n", State::Refused, 400, 0},
        {"control byte", h + "X: a\x01\r\n\r\n", State::Refused, 400, 0},
        {"no version", "POST /\r\n\r\n", State::Refused, 400, 0},
        {"another version", "POST / HTTP/2.0\r\nHost: x\r\n\r\n", State::Refused, 400, 0},
        {"empty first line", "\r\n\r\n", State::Refused, 400, 0},
        {"bad chunk size", h + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", State::Refused, 400, 0},
        {"chunk without its CRLF", h + "Transfer-Encoding: chunked\r\n\r\n1\r\nabc", State::Refused, 400, 0},
        // Refused: too large, told before the body is read.
        {"length over the limit", h + "Content-Length: 33\r\n\r\n", State::Refused, 413, 0},
        {"huge length", h + "Content-Length: 99999999999999999999999\r\n\r\n", State::Refused, 413, 0},
        {"chunks over the limit", h + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'a') + "\r\n1\r\n",
         State::Refused, 413, 0},
        {"head over the limit", h + "X: " + std::string(300, 'a'), State::Refused, 431, 0},
    };
    for (const Case& c : cases) {
        const Framing f = CheckFraming(c.bytes, limits);
        EXPECT_EQ(f.state, c.state) << c.what << ": " << f.reason;
        if (c.state == State::Refused) {
            EXPECT_EQ(f.status, c.status) << c.what;
            EXPECT_FALSE(f.message.empty()) << c.what;
        }
        if (c.state == State::Complete) {
            EXPECT_EQ(f.length, c.length) << c.what;
        }
    }
}

TEST(CheckFraming, DecidesWithinTheBytesItSaysItNeeds) {
    FramingLimits limits;
    limits.maxHeadBytes = 256;
    limits.maxBodyBytes = 32;
    // Tiny chunks, each a byte: the slack for chunk lines runs out before the decoded limit does.
    std::string bytes = kHead + "Transfer-Encoding: chunked\r\n\r\n";
    while (bytes.size() < FramingBytesNeeded(limits))
        bytes += "0001;padding-padding-padding\r\na\r\n";
    EXPECT_EQ(CheckFraming(std::string_view(bytes).substr(0, FramingBytesNeeded(limits)), limits).state,
              State::Refused);
}

TEST(WaitingConnections, MakesRoomByClosingWhoWaitedLongest) {
    WaitingConnections::Limits limits;
    limits.total = 4;
    limits.perAddress = 2;
    limits.requestSeconds = 10;
    WaitingConnections waiting(limits);
    EXPECT_TRUE(waiting.add(1, "a", 0).empty());
    EXPECT_TRUE(waiting.add(2, "a", 1).empty());
    // A third from a: the oldest of a goes, not the newcomer.
    EXPECT_EQ(waiting.add(3, "a", 2), std::vector<int>{1});
    EXPECT_TRUE(waiting.add(4, "b", 3).empty());
    EXPECT_TRUE(waiting.add(5, "c", 4).empty());
    // A fifth in all: the oldest of all (2, from a) goes, though d has none waiting.
    EXPECT_EQ(waiting.add(6, "d", 5), std::vector<int>{2});
    EXPECT_EQ(waiting.size(), 4u);
    // One that completed its request is no longer a candidate.
    waiting.remove(3);
    EXPECT_TRUE(waiting.add(7, "a", 6).empty());
    EXPECT_EQ(waiting.add(8, "e", 7), std::vector<int>{4});
    EXPECT_FALSE(waiting.holds(4));
    EXPECT_TRUE(waiting.holds(8));
}

TEST(WaitingConnections, NoPerAddressLimitWhenZero) {
    WaitingConnections waiting({3, 0, 10});
    EXPECT_TRUE(waiting.add(1, "a", 0).empty());
    EXPECT_TRUE(waiting.add(2, "a", 0).empty());
    EXPECT_TRUE(waiting.add(3, "a", 0).empty());
    EXPECT_EQ(waiting.add(4, "a", 0), std::vector<int>{1});
}

TEST(WaitingConnections, ARequestHasItsTimeFromTheConnectionOn) {
    WaitingConnections waiting({100, 100, 10});
    waiting.add(1, "a", 0);
    waiting.add(2, "b", 4);
    waiting.add(3, "a", 9);
    EXPECT_TRUE(waiting.expired(9.99).empty());
    EXPECT_EQ(waiting.expired(10), std::vector<int>{1});
    waiting.remove(2);
    EXPECT_TRUE(waiting.expired(18.9).empty());
    EXPECT_EQ(waiting.expired(30), std::vector<int>{3});
    EXPECT_EQ(waiting.size(), 0u);
}

TEST(OneLine, LineBreaksAndControlBytesAreWrittenOut) {
    EXPECT_EQ(OneLine("ERROR:  relation \"x\" does not exist\nLINE 1: SELECT\r\n\t^"),
              "ERROR:  relation \"x\" does not exist\\nLINE 1: SELECT\\r\\n\\x09^");
    EXPECT_EQ(OneLine("a\\nb"), "a\\\\nb"); // a backslash of the text stays told apart
    EXPECT_EQ(OneLine("plain \xC3\xA9"), "plain \xC3\xA9");
}

} // namespace
} // namespace quorrin::service
