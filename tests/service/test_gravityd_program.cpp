// quorrin-gravityd as a program: options, the default database, the seed built in, SIGTERM; on either
// store; several instances on one PostgreSQL list, and the database going away under a running service.
#include "query/answer_format.h"
#include "query/statements.h"
#include "service/http_server.h"
#include "gravityd_process.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

namespace quorrin::service {
namespace {

using test::Add;
using test::Ask;
using test::Child;
using test::Exchange;
using test::PortOf;

TEST(GravitydProgram, CreatesTheDefaultDatabaseFromAnyDirectoryAndStopsOnSigterm) {
    test::TempDir dir;
    const std::string data = dir.file("data");
    Child child({"--listen", "127.0.0.1:0"}, {"XDG_DATA_HOME=" + data, "HOME=" + dir.file("home")}, "/",
                dir.file("err"));
    const std::string line = child.firstLine();
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    const auto port = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
    EXPECT_TRUE(std::filesystem::exists(data + "/quorrin/gravity.db"));
    EXPECT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

TEST(GravitydProgram, RefusesBadOptionsAndAnEmptyKey) {
    test::TempDir dir;
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--listen", "nohost"}, {}},
        {{"--listen", "127.0.0.1:70000"}, {}},
        {{"--db", "mysql:x"}, {}},
        {{"--threads", "0"}, {}},
        {{"--frobnicate"}, {}},
        {{"--per-address-limit", "-1"}, {}},
        {{"--connection-limit", "0"}, {}},
        {{"--connection-limit", "12x"}, {}},
        {{"--listen", "127.0.0.1:0"}, {"QUORRIN_QUERY_KEY="}},
    };
    for (const auto& [args, env] : cases) {
        Child child(args, env, "/", dir.file("err"));
        EXPECT_EQ(child.wait(), 2) << args.front();
    }
    Child help({"--help"}, {}, "/", dir.file("err"));
    EXPECT_EQ(help.firstLine(),
              "usage: quorrin-gravityd [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://URL] [--threads N]");
    EXPECT_EQ(help.wait(), 0);
}

TEST(GravitydProgram, TheKeyComesFromTheEnvironment) {
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--db", "sqlite:" + dir.file("g.db")}, {"QUORRIN_QUERY_KEY=OTHERKEY"}, "/",
                dir.file("err"));
    const std::string line = child.firstLine();
    ASSERT_FALSE(line.empty());
    const auto port = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
    EXPECT_EQ(Ask(port, CountryListSql(), "OTHERKEY").substr(0, 5), "84\n1\n");
    // Under another key the statement deciphers to noise: refused, in the service's own key.
    EXPECT_EQ(Ask(port, CountryListSql(), test::kKey, "OTHERKEY"),
              "#ERR#This statement is not one the gravity list answers.");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

class GravitydStores : public ::testing::TestWithParam<test::StoreKind> {};

TEST_P(GravitydStores, ServesTheSeededListFromEitherStore) {
    std::unique_ptr<test::TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--threads", "2", "--db", list->dbArgument()}, {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");
    EXPECT_EQ(Ask(port, CountryListSql()).substr(0, 5), "84\n1\n");
    EXPECT_EQ(Add(port, "Akureyri", "Iceland"), "Query Executed!");
    EXPECT_EQ(Add(port, "AKUREYRI", "iceland"), "AKUREYRI is already in the gravity list for iceland.");
    EXPECT_EQ(Ask(port, GravityValueSql("akureyri")), "1\n1\n9.8123|");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, GravitydStores, QUORRIN_ALL_STORES, test::StoreName);

TEST(GravitydProgram, ThePerAddressLimitIsASetting) {
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--per-address-limit", "2", "--db", "sqlite:" + dir.file("g.db")}, {}, "/",
                dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    ASSERT_NE(port, 0);
    auto open = [port] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return fd;
    };
    const int idle[2] = {open(), open()};
    // A third connection from this address is served; the one that has waited longest without sending a
    // request is closed to make room.
    EXPECT_EQ(Ask(port, CountryListSql()).substr(0, 5), "84\n1\n");
    pollfd p{idle[0], POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 10000), 1);
    char c;
    EXPECT_EQ(::recv(idle[0], &c, 1, 0), 0);
    p.fd = idle[1];
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "the newer idle connection is still open";
    for (int fd : idle)
        ::close(fd);
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

TEST(GravitydProgram, RefusesToStartWithFewerOpenFilesThanItsLimitsNeed) {
    test::TempDir dir;
    // The default connection limit (1000) needs more than 512 descriptors: a message, exit code 1.
    Child tight({"--listen", "127.0.0.1:0", "--db", "sqlite:" + dir.file("g.db")}, {}, "/", dir.file("err"), 512);
    EXPECT_EQ(tight.wait(), 1);
    std::FILE* f = std::fopen(dir.file("err").c_str(), "r");
    ASSERT_TRUE(f);
    char text[1024] = {};
    text[std::fread(text, 1, sizeof text - 1, f)] = 0;
    std::fclose(f);
    EXPECT_NE(std::string(text).find("quorrin-gravityd: the connection limits need "), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("but the limit is 512"), std::string::npos) << text;
    // Lower limits fit.
    Child fits({"--listen", "127.0.0.1:0", "--connection-limit", "300", "--db", "sqlite:" + dir.file("g.db")}, {}, "/",
               dir.file("err"), 512);
    const std::uint16_t port = PortOf(fits.firstLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(Ask(port, CountryListSql()).substr(0, 5), "84\n1\n");
    fits.signal(SIGTERM);
    EXPECT_EQ(fits.wait(), 0);
}

// A plain HTTP request; the status code and the body.
std::pair<int, std::string> Http(std::uint16_t port, const std::string& method, const std::string& path) {
    const std::string response =
        Exchange(port, method + " " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const auto at = response.find("\r\n\r\n");
    if (response.size() < 12 || at == std::string::npos)
        return {0, ""};
    return {std::stoi(response.substr(9, 3)), response.substr(at + 4)};
}

std::uint16_t AdminPortOf(const std::string& line) {
    return line.rfind("admin listening on 127.0.0.1:", 0) == 0
               ? static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)))
               : 0;
}

TEST_P(GravitydStores, TheAdminAddressServesHealthAndMetricsAndThePublicOneDoesNot) {
    std::unique_ptr<test::TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    test::TempDir dir;
    // One worker: its first request finds the cache cleared (SQLite), its second is a hit.
    Child child({"--listen", "127.0.0.1:0", "--threads", "1", "--admin-listen", "127.0.0.1:0", "--db",
                 list->dbArgument()},
                {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    const std::uint16_t admin = AdminPortOf(child.nextLine());
    ASSERT_NE(port, 0);
    ASSERT_NE(admin, 0);
    EXPECT_EQ(Http(admin, "GET", "/healthz"), std::make_pair(200, std::string("ok\n")));

    Ask(port, CountryListSql());
    Ask(port, CountryListSql());
    Add(port, "Akureyri", "Iceland");
    Add(port, "AKUREYRI", "Iceland");
    Ask(port, "DROP TABLE GravityList");
    const auto [status, metrics] = Http(admin, "GET", "/metrics");
    EXPECT_EQ(status, 200);
    for (const char* line : {"quorrin_gravityd_requests_total{kind=\"countries\",outcome=\"answered\"} 2\n",
                             "quorrin_gravityd_requests_total{kind=\"unknown\",outcome=\"refused\"} 1\n",
                             "quorrin_gravityd_inserts_total{result=\"stored\"} 1\n",
                             "quorrin_gravityd_inserts_total{result=\"duplicate\"} 1\n",
                             "quorrin_gravityd_request_duration_seconds_count 5\n",
                             "quorrin_gravityd_request_duration_seconds_bucket{le=\"+Inf\"} 5\n",
                             "quorrin_gravityd_cache_enabled 1\n", "# TYPE quorrin_gravityd_cache_hits_total counter\n",
                             "quorrin_gravityd_store_errors_total 0\n"})
        EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
    // The second country list came from the cache.
    EXPECT_NE(metrics.find("quorrin_gravityd_cache_hits_total 1\n"), std::string::npos) << metrics;

    // Administration only on its own address, and only GET there.
    EXPECT_EQ(Http(admin, "POST", "/metrics").first, 405);
    EXPECT_EQ(Http(admin, "GET", "/").first, 404);
    for (const char* path : {"/metrics", "/healthz"}) {
        const auto [publicStatus, body] = Http(port, "GET", path);
        EXPECT_EQ(publicStatus, 404) << path;
        EXPECT_EQ(body.find("quorrin_gravityd"), std::string::npos) << body;
        EXPECT_EQ(Http(port, "GET", rules::kEndpointPath).first, 405);
    }
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

TEST(GravitydProgram, AnUnreachableDatabaseStopsTheStartWithItsReason) {
    test::TempDir dir;
    // Port 1 on loopback: refused at once. The password stays out of the message. A libpq key=value
    // string is a database, not a usage error.
    const std::pair<std::string, std::string> cases[] = {
        {"postgresql://quorrin:s3cret@127.0.0.1:1/gravity", "postgresql://quorrin:***@127.0.0.1:1/gravity"},
        {"host=127.0.0.1 port=1 password=s3cret", "host=127.0.0.1 port=1 password=***"},
    };
    for (const auto& [db, shown] : cases) {
        Child child({"--listen", "127.0.0.1:0", "--db", db}, {}, "/", dir.file("err"));
        EXPECT_EQ(child.wait(), 1) << db;
        std::FILE* f = std::fopen(dir.file("err").c_str(), "r");
        ASSERT_TRUE(f);
        char text[2048] = {};
        text[std::fread(text, 1, sizeof text - 1, f)] = 0;
        std::fclose(f);
        const std::string err = text;
        EXPECT_NE(err.find(shown), std::string::npos) << err;
        EXPECT_EQ(err.find("s3cret"), std::string::npos) << err;
    }
}

TEST(GravitydProgram, TheLogHasOneLinePerRequest) {
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--db", "sqlite:" + dir.file("g.db")}, {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    ASSERT_NE(port, 0);
    const std::string path = "POST /zizarazu/phpfiles/sql-link.php HTTP/1.1\r\n";
    for (const std::string& request :
         {path + "Host: x\r\nContent-Length: -1\r\n\r\n", path + "Host: x\r\nContent-Length: abc\r\n\r\n",
          path + "Host: x\r\nContent-Length: 99999999999999999999\r\n\r\n", std::string("GARBAGE\r\n\r\n"),
          path + "Host: x\r\nContent-Length: 5\r\n\r\nhello"})
        EXPECT_FALSE(Exchange(port, request).empty());
    EXPECT_EQ(Ask(port, CountryListSql()).substr(0, 5), "84\n1\n");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
    std::FILE* f = std::fopen(dir.file("err").c_str(), "r");
    ASSERT_TRUE(f);
    std::string log(1 << 16, '\0');
    log.resize(std::fread(log.data(), 1, log.size(), f));
    std::fclose(f);
    // time, client, kind, outcome, status, milliseconds; nothing else.
    const std::regex request(R"(\d{4}-\d\d-\d\dT[0-9:.]+Z \S+ \S+ .* \d{3} [0-9.]+ms)");
    int requests = 0;
    std::size_t at = 0;
    for (std::size_t end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = log.substr(at, end - at);
        if (line.rfind("quorrin-gravityd: ", 0) == 0)
            continue; // the program's start and stop
        EXPECT_TRUE(std::regex_match(line, request)) << line;
        requests += std::regex_match(line, request);
    }
    EXPECT_EQ(requests, 6) << log;
}

// Two instances on one PostgreSQL list, as behind a load balancer.
class TwoInstances : public ::testing::Test {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, test::StoreKind::Postgres);
        for (int i = 0; i < 2; ++i) {
            children_.push_back(
                std::make_unique<Child>(std::vector<std::string>{"--listen", "127.0.0.1:0", "--threads", "4", "--quiet",
                                                                 "--db", list_->dbArgument()},
                                        std::vector<std::string>{}, "/", dir_.file(i ? "err1" : "err0")));
        }
        for (auto& c : children_) {
            ports_.push_back(PortOf(c->firstLine()));
            ASSERT_NE(ports_.back(), 0);
        }
    }
    test::TempDir dir_;
    std::unique_ptr<test::TestStore> list_;
    std::vector<std::unique_ptr<Child>> children_;
    std::vector<std::uint16_t> ports_;
};

TEST_F(TwoInstances, SeedOnceAndSeeEachOthersInserts) {
    EXPECT_EQ(list_->rowCount(), 220);
    EXPECT_EQ(Add(ports_[0], "Hafnarfj\xF6r\xF0ur", "Iceland"), "Query Executed!");
    EXPECT_EQ(Ask(ports_[1], GravityValueSql("HAFNARFJ\xD6R\xD0UR")), "1\n1\n9.8123|");
    EXPECT_EQ(Add(ports_[1], "hafnarfj\xF6r\xF0ur", "ICELAND"),
              "hafnarfj\xF6r\xF0ur is already in the gravity list for ICELAND.");
}

TEST_F(TwoInstances, AnInsertThroughOneIsSeenThroughTheOtherAtItsNextRequest) {
    // Each instance keeps its answers; an insert through one must clear the other's before the client can
    // ask it. Both lookups are in the other instance's cache (asked twice) when the insert comes.
    std::string locations = "0\n1\n";
    for (int i = 0; i < 20; ++i) {
        const std::size_t a = static_cast<std::size_t>(i % 2), b = 1 - a;
        const std::string place = "Place " + std::to_string(i);
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_EQ(Ask(ports_[b], CityListSql("Erewhon")).substr(0, 2), locations.substr(0, 2)) << i;
            ASSERT_EQ(Ask(ports_[b], GravityValueSql(place)), "0\n1\n") << i;
        }
        ASSERT_EQ(Add(ports_[a], place, "Erewhon"), "Query Executed!");
        EXPECT_EQ(Ask(ports_[b], GravityValueSql(place)), "1\n1\n9.8123|") << i;
        const std::string next = Ask(ports_[b], CityListSql("Erewhon"));
        EXPECT_EQ(next.substr(0, next.find('\n')), std::to_string(i + 1)) << i;
        locations = next;
    }
}

TEST_F(TwoInstances, FiftyRacingInsertsOfOnePlaceStoreOneRow) {
    std::atomic<int> executed{0}, duplicate{0}, other{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < 50; ++i) {
        clients.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            const std::string answer = Add(ports_[static_cast<std::size_t>(i % 2)], i % 3 ? "Newtown" : "NEWTOWN",
                                           i % 4 ? "Erewhon" : "erewhon");
            if (answer == "Query Executed!")
                ++executed;
            else if (answer.find(" is already in the gravity list for ") != std::string::npos)
                ++duplicate;
            else
                ++other;
        });
    }
    go = true;
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(duplicate, 49);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(list_->rowCount("LocationKey = 'newtown'"), 1);
}

TEST(GravitydOutage, RequestsDuringADatabaseOutageGetErrorsAndTheServiceRecovers) {
    std::string why;
    auto cluster = quorrin::test::PgCluster::StartPrivate(&why);
    if (!cluster) {
        if (quorrin::test::PgRequired())
            FAIL() << why;
        GTEST_SKIP() << "no PostgreSQL: " << why;
    }
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--threads", "3", "--admin-listen", "127.0.0.1:0", "--db", cluster->url()},
                {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    const std::uint16_t admin = AdminPortOf(child.nextLine());
    ASSERT_NE(port, 0);
    ASSERT_NE(admin, 0);
    for (int i = 0; i < 6; ++i) // every worker has its connection
        ASSERT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");

    ASSERT_TRUE(cluster->stop(&why)) << why;
    const auto [unhealthy, reason] = Http(admin, "GET", "/healthz");
    EXPECT_EQ(unhealthy, 503);
    EXPECT_EQ(reason.rfind("the store did not answer", 0), 0u) << reason;
    for (int i = 0; i < 6; ++i) {
        const auto before = std::chrono::steady_clock::now();
        // A worker that had a connection says it could not read; one that never had one, that the list
        // is not available. Either way an error in plain words, not a hang.
        EXPECT_EQ(Ask(port, CityListSql("Iceland")).substr(0, 5), "#ERR#");
        EXPECT_EQ(Add(port, "Vik", "Iceland").substr(0, 5), "#ERR#");
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    }

    ASSERT_TRUE(cluster->start(&why)) << why;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");
    EXPECT_EQ(Http(admin, "GET", "/healthz").first, 200);
    EXPECT_EQ(Add(port, "Vik", "Iceland"), "Query Executed!");
    // And a restart without requests in between goes unnoticed by the clients.
    ASSERT_TRUE(cluster->stop(&why) && cluster->start(&why)) << why;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Ask(port, GravityValueSql("vik")), "1\n1\n9.8123|");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

TEST(GravitydOutage, AFrozenDatabaseStallsOnlyTheRequestsThatNeedIt) {
    std::string why;
    auto cluster = quorrin::test::PgCluster::StartPrivate(&why);
    if (!cluster) {
        if (quorrin::test::PgRequired())
            FAIL() << why;
        GTEST_SKIP() << "no PostgreSQL: " << why;
    }
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--threads", "2", "--admin-listen", "127.0.0.1:0", "--db", cluster->url()},
                {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    const std::uint16_t admin = AdminPortOf(child.nextLine());
    ASSERT_NE(port, 0);
    ASSERT_NE(admin, 0);
    for (int i = 0; i < 4; ++i) // every worker has its connection
        ASSERT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");
    const std::vector<int> pids = cluster->serverProcesses();
    ASSERT_FALSE(pids.empty());
    for (int pid : pids)
        ::kill(pid, SIGSTOP);
    // Two inserts hold both store threads until their deadline.
    std::vector<std::thread> stuck;
    for (const char* place : {"Vik", "Hofn"})
        stuck.emplace_back([port, place] { Add(port, place, "Iceland"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Meanwhile what needs no store is answered at once, and the health check within its second.
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Http(port, "GET", rules::kEndpointPath).first, 405);
    EXPECT_EQ(Ask(port, "DROP TABLE GravityList"), "#ERR#This statement is not one the gravity list answers.");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    before = std::chrono::steady_clock::now();
    const auto [status, reason] = Http(admin, "GET", "/healthz");
    EXPECT_EQ(status, 503);
    EXPECT_EQ(reason, "the store did not answer within 1000 ms\n");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    EXPECT_EQ(Http(admin, "GET", "/metrics").first, 200);
    for (int pid : pids)
        ::kill(pid, SIGCONT);
    for (auto& t : stuck)
        t.join();
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

TEST(GravitydOutage, AFrozenDatabaseLeavesAnInsertUnconfirmedAndTheNextRequestsFailAtOnce) {
    std::string why;
    auto cluster = quorrin::test::PgCluster::StartPrivate(&why);
    if (!cluster) {
        if (quorrin::test::PgRequired())
            FAIL() << why;
        GTEST_SKIP() << "no PostgreSQL: " << why;
    }
    test::TempDir dir;
    Child child({"--listen", "127.0.0.1:0", "--threads", "2", "--db", cluster->url()}, {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(child.firstLine());
    ASSERT_NE(port, 0);
    for (int i = 0; i < 4; ++i) // every worker has its connection
        ASSERT_EQ(Ask(port, CityListSql("Iceland")), "1\n1\nReykjav\xEDk|");
    const std::vector<int> pids = cluster->serverProcesses();
    ASSERT_FALSE(pids.empty());
    for (int pid : pids)
        ::kill(pid, SIGSTOP);
    // The insert reaches the frozen server and its deadline passes: whether it is stored is not known.
    const std::string answer = Add(port, "Vik", "Iceland");
    EXPECT_EQ(answer, "Vik (Iceland): the list did not confirm in time; the place may have been added; look it up "
                      "before adding it again.");
    // The requests after it do not each wait out a deadline of their own (10 s).
    for (int i = 0; i < 4; ++i) {
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Ask(port, CityListSql("Norway")).substr(0, 5), "#ERR#");
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    }
    for (int pid : pids)
        ::kill(pid, SIGCONT);
    // Once the server answers a probe again, the insert turns out stored.
    std::string value;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (value != "1\n1\n9.8123|" && std::chrono::steady_clock::now() < end) {
        value = Ask(port, GravityValueSql("vik"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(value, "1\n1\n9.8123|");
    child.signal(SIGTERM);
    EXPECT_EQ(child.wait(), 0);
}

} // namespace
} // namespace quorrin::service
