// What only the PostgreSQL store has to do: share one list between instances that start together, and
// live through the database going away, restarting or freezing.
#include "service/circuit_breaker.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace quorrin::service {
namespace {

using Clock = std::chrono::steady_clock;
using quorrin::test::PgCluster;
using quorrin::test::PgDatabase;
using test::StoreKind;
using test::TestStore;

TEST(PgStore, RedactsThePasswordOfAUrl) {
    EXPECT_EQ(PgStore::Redacted("postgresql://quorrin:s3cret@db.example:5432/gravity"),
              "postgresql://quorrin:***@db.example:5432/gravity");
    EXPECT_EQ(PgStore::Redacted("postgresql://quorrin@db/gravity?password=x&sslmode=require"),
              "postgresql://quorrin@db/gravity?password=***&sslmode=require");
    EXPECT_EQ(PgStore::Redacted("postgresql://db:5432/gravity"), "postgresql://db:5432/gravity");
    EXPECT_EQ(PgStore::Redacted("host=db password=s3cret dbname=gravity"), "host=db password=*** dbname=gravity");
    EXPECT_EQ(PgStore::Redacted("host=db password = 'se cr\\'et' dbname=gravity"),
              "host=db password = *** dbname=gravity");
}

TEST(PgStore, InstancesStartingTogetherCreateAndSeedOnce) {
    std::unique_ptr<TestStore> list;
    QUORRIN_MAKE_STORE(list, StoreKind::Postgres);
    std::vector<GravityEntry> seed;
    for (int i = 0; i < 200; ++i)
        seed.push_back({"Place" + std::to_string(i), 98000 + i, "Country" + std::to_string(i % 7)});
    std::vector<std::thread> instances;
    std::atomic<int> prepared{0};
    std::vector<std::string> errors(6);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        instances.emplace_back([&, i] {
            auto store = TestStore::another(*list);
            if (store->prepare(seed, &errors[i]))
                ++prepared;
        });
    }
    for (auto& t : instances)
        t.join();
    EXPECT_EQ(prepared, 6) << errors[0] << errors[1] << errors[2];
    EXPECT_EQ(list->rowCount(), 200);
}

TEST(PgStore, AServerThatNeverAnswersCannotHoldAConnect) {
    // A listening socket nobody accepts: the connection is made, the server's greeting never comes.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 8), 0);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    PgStoreOptions options;
    options.connectTimeoutSeconds = 2;
    PgStore store("postgresql://nobody@127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/none", options);
    std::string error;
    const auto before = Clock::now();
    EXPECT_EQ(store.connect(&error), nullptr);
    EXPECT_FALSE(store.prepare({}, &error));
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(15));
    EXPECT_FALSE(error.empty());
    ::close(fd);
}

// A TCP relay between a store and the test cluster that can hold the server's answers, or cut the
// connection when the next answer comes (after the server has acted on the statement).
class Relay {
public:
    enum class Mode { Forward, Hold, CutAtAnswer };

    explicit Relay(std::uint16_t target) : target_(target) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 16);
        socklen_t length = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~Relay() {
        stop_ = true;
        thread_.join();
        for (const auto& [client, server] : pairs_) {
            ::close(client);
            ::close(server);
        }
        ::close(listen_);
    }
    std::uint16_t port() const { return port_; }
    void setMode(Mode mode) { mode_ = mode; }
    // What stores sent through the relay so far, and how many connections they opened.
    std::size_t sentBytes() const { return sent_; }
    int connections() const { return connections_; }

private:
    void run() {
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            for (const auto& [client, server] : pairs_) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, static_cast<short>(mode_ == Mode::Hold ? 0 : POLLIN), 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_port = htons(target_);
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                    pairs_.emplace_back(client, server);
                    ++connections_;
                } else {
                    ::close(client);
                    ::close(server);
                }
                continue; // the pairs changed
            }
            for (std::size_t i = 0; i < pairs_.size(); ++i) {
                auto [client, server] = pairs_[i];
                const bool fromClient = fds[1 + 2 * i].revents != 0;
                const bool fromServer = fds[2 + 2 * i].revents != 0;
                bool broken = false;
                char buffer[65536];
                if (fromClient) {
                    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                    broken = n <= 0 || ::send(server, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n;
                    if (n > 0)
                        sent_ += static_cast<std::size_t>(n);
                }
                if (!broken && fromServer) {
                    if (mode_ == Mode::CutAtAnswer) {
                        mode_ = Mode::Forward;
                        broken = true;
                    } else {
                        const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
                        broken = n <= 0 || ::send(client, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n;
                    }
                }
                if (broken) {
                    ::close(client);
                    ::close(server);
                    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
    }

    std::uint16_t target_;
    int listen_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<Mode> mode_{Mode::Forward};
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> sent_{0};
    std::atomic<int> connections_{0};
    std::vector<std::pair<int, int>> pairs_; // the relay thread's own
    std::thread thread_;
};

// The same URL (postgresql://USER@127.0.0.1:PORT/DB) with another port.
std::string WithPort(const std::string& url, std::uint16_t port) {
    const auto slash = url.rfind('/');
    const auto colon = url.rfind(':', slash);
    return url.substr(0, colon + 1) + std::to_string(port) + url.substr(slash);
}
std::uint16_t PortOf(const std::string& url) {
    const auto slash = url.rfind('/');
    return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':', slash) + 1)));
}

// A list on the shared cluster, reached by the store under test through a relay.
class PgRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, StoreKind::Postgres);
        std::string error;
        ASSERT_TRUE(list_->store().prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
        const std::string url = list_->dbArgument();
        relay_ = std::make_unique<Relay>(PortOf(url));
        options_.statementTimeoutMs = 500;
        options_.connectTimeoutSeconds = 2;
        options_.now = [this] { return CircuitBreaker::Clock::time_point(std::chrono::milliseconds(nowMs_.load())); };
        store_ = std::make_unique<PgStore>(WithPort(url, relay_->port()), options_);
        connection_ = store_->connect(&error);
        ASSERT_TRUE(connection_) << error;
    }
    void TearDown() override {
        connection_.reset();
        store_.reset();
        relay_.reset();
    }

    std::unique_ptr<TestStore> list_;
    std::unique_ptr<Relay> relay_;
    PgStoreOptions options_;
    std::atomic<std::int64_t> nowMs_{1000000};
    std::unique_ptr<PgStore> store_;
    std::unique_ptr<GravityStoreConnection> connection_;
};

TEST_F(PgRelayTest, AnInsertNotAnsweredInTimeIsUnknownNotFailed) {
    relay_->setMode(Relay::Mode::Hold);
    std::string error;
    EXPECT_EQ(connection_->insert({"Springfield", 97800, "Utopia"}, &error), InsertResult::Unknown);
    EXPECT_NE(error.find("did not answer"), std::string::npos) << error;
    relay_->setMode(Relay::Mode::Forward);
    // And rightly so: the server did store it.
    EXPECT_EQ(list_->rowCount("LocationKey = 'springfield'"), 1);
}

TEST_F(PgRelayTest, AnInsertRetriedAfterALostConnectionKnowsItsOwnRow) {
    std::string error;
    // Stored, then the connection breaks before the answer; the retry finds the row.
    relay_->setMode(Relay::Mode::CutAtAnswer);
    EXPECT_EQ(connection_->insert({"Springfield", 97800, "Utopia"}, &error), InsertResult::Inserted) << error;
    EXPECT_EQ(relay_->connections(), 2);
    EXPECT_EQ(list_->rowCount("LocationKey = 'springfield'"), 1);
    // A row that differs from what this insert gave is another client's.
    relay_->setMode(Relay::Mode::CutAtAnswer);
    EXPECT_EQ(connection_->insert({"Ottawa", 98000, "Canada"}, &error), InsertResult::Duplicate) << error;
    EXPECT_EQ(relay_->connections(), 3);
}

TEST_F(PgRelayTest, AfterAMissedDeadlineRequestsFailAtOnceUntilAProbeIsAnswered) {
    std::string error;
    relay_->setMode(Relay::Mode::Hold);
    EXPECT_EQ(connection_->values("Ottawa", &error), std::nullopt);
    EXPECT_NE(error.find("did not answer"), std::string::npos) << error;
    relay_->setMode(Relay::Mode::Forward);
    // The pause: nothing reaches the server, from this worker or from one connecting now.
    std::size_t sent = relay_->sentBytes(); // once the dropped connection's goodbye has passed
    do {
        sent = relay_->sentBytes();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (sent != relay_->sentBytes());
    const int connections = relay_->connections();
    for (int i = 0; i < 5; ++i) {
        std::string why;
        EXPECT_EQ(connection_->countries(&why), std::nullopt);
        EXPECT_NE(why.find("not asked"), std::string::npos) << why;
        EXPECT_EQ(connection_->insert({"Hull", 98065, "Canada"}, &why), InsertResult::Failed);
        nowMs_ += options_.pauseAfterDeadlineMs / 10;
    }
    EXPECT_EQ(store_->connect(&error), nullptr);
    EXPECT_EQ(relay_->sentBytes(), sent);
    EXPECT_EQ(relay_->connections(), connections);
    // After the pause one request asks again; answered, the rest follow.
    nowMs_ += options_.pauseAfterDeadlineMs;
    EXPECT_EQ(connection_->values("Ottawa", &error), std::vector<std::int32_t>{98066}) << error;
    EXPECT_EQ(connection_->insert({"Hull", 98065, "Canada"}, &error), InsertResult::Inserted) << error;
    EXPECT_NE(store_->connect(&error), nullptr) << error;
}

TEST(CircuitBreaker, PausesAfterAMissThenLetsOneProbeAtATime) {
    std::int64_t nowMs = 0;
    CircuitBreaker breaker(std::chrono::milliseconds(1000),
                           [&] { return CircuitBreaker::Clock::time_point(std::chrono::milliseconds(nowMs)); });
    EXPECT_TRUE(breaker.allow());
    EXPECT_EQ(breaker.pausedForMs(), -1);
    breaker.missed();
    nowMs = 999;
    EXPECT_FALSE(breaker.allow());
    EXPECT_EQ(breaker.pausedForMs(), 999);
    nowMs = 1000;
    EXPECT_TRUE(breaker.allow());  // the probe
    EXPECT_FALSE(breaker.allow()); // the rest wait for it
    breaker.missed();              // it missed too: a new pause
    nowMs = 1500;
    EXPECT_FALSE(breaker.allow());
    nowMs = 2000;
    EXPECT_TRUE(breaker.allow());
    breaker.answered();
    EXPECT_TRUE(breaker.allow());
    EXPECT_TRUE(breaker.allow());
    EXPECT_EQ(breaker.pausedForMs(), -1);
}

// A cluster of this test program's own, which the tests stop, restart and freeze.
class PgOutageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        cluster_ = PgCluster::StartPrivate(&why).release();
        if (!cluster_)
            why_ = why;
    }
    static void TearDownTestSuite() {
        delete cluster_;
        cluster_ = nullptr;
    }
    void SetUp() override {
        if (!cluster_) {
            if (quorrin::test::PgRequired())
                FAIL() << why_;
            GTEST_SKIP() << "no PostgreSQL: " << why_;
        }
        db_ = std::make_unique<PgDatabase>(*cluster_);
        ASSERT_TRUE(db_->ok()) << db_->error();
        PgStoreOptions options;
        options.statementTimeoutMs = 500;
        options.connectTimeoutSeconds = 2;
        options.pauseAfterDeadlineMs = 0; // each request here may ask at once; the pause has tests of its own
        store_ = std::make_unique<PgStore>(db_->url(), options);
        std::string error;
        ASSERT_TRUE(store_->prepare({{"Ottawa", 98066, "Canada"}}, &error)) << error;
        connection_ = store_->connect(&error);
        ASSERT_TRUE(connection_) << error;
    }
    void TearDown() override {
        connection_.reset();
        store_.reset();
        db_.reset();
    }
    bool Works() {
        std::string error;
        const auto values = connection_->values("Ottawa", &error);
        return values == std::vector<std::int32_t>{98066};
    }

    static PgCluster* cluster_;
    static std::string why_;
    std::unique_ptr<PgDatabase> db_;
    std::unique_ptr<PgStore> store_;
    std::unique_ptr<GravityStoreConnection> connection_;
};
PgCluster* PgOutageTest::cluster_ = nullptr;
std::string PgOutageTest::why_;

TEST_F(PgOutageTest, ARestartedServerIsUsedAgainWithoutAFailedRequest) {
    ASSERT_TRUE(Works());
    std::string error;
    ASSERT_TRUE(cluster_->stop(&error)) << error;
    ASSERT_TRUE(cluster_->start(&error)) << error;
    // The old connection was cut; the next request finds out, connects again and is answered.
    EXPECT_TRUE(Works());
    EXPECT_EQ(connection_->insert({"Gatineau", 98065, "Canada"}, &error), InsertResult::Inserted) << error;
}

TEST_F(PgOutageTest, WhileTheServerIsDownRequestsFailPromptlyThenWorkAgain) {
    ASSERT_TRUE(Works());
    std::string error;
    ASSERT_TRUE(cluster_->stop(&error)) << error;
    const auto before = Clock::now();
    for (int i = 0; i < 3; ++i) {
        std::string why;
        EXPECT_EQ(connection_->countries(&why), std::nullopt);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(connection_->insert({"Hull", 98065, "Canada"}, &why), InsertResult::Failed);
    }
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(10));
    // A worker that connects for the first time during the outage is told so, too.
    EXPECT_EQ(store_->connect(&error), nullptr);
    ASSERT_TRUE(cluster_->start(&error)) << error;
    EXPECT_TRUE(Works());
    EXPECT_EQ(connection_->insert({"Hull", 98065, "Canada"}, &error), InsertResult::Inserted) << error;
    EXPECT_EQ(connection_->insert({"HULL", 98065, "canada"}, &error), InsertResult::Duplicate) << error;
}

TEST_F(PgOutageTest, AFrozenServerCostsOneRequestItsDeadlineNotAWorker) {
    ASSERT_TRUE(Works());
    const std::vector<int> pids = cluster_->serverProcesses();
    ASSERT_FALSE(pids.empty());
    for (int pid : pids)
        ::kill(pid, SIGSTOP);
    const auto before = Clock::now();
    std::string error;
    const auto frozen = connection_->values("Ottawa", &error);
    const auto waited = Clock::now() - before;
    for (int pid : pids)
        ::kill(pid, SIGCONT);
    EXPECT_EQ(frozen, std::nullopt);
    EXPECT_NE(error.find("did not answer"), std::string::npos) << error;
    EXPECT_GE(waited, std::chrono::milliseconds(450));
    EXPECT_LT(waited, std::chrono::seconds(10));
    // The connection was dropped at the deadline; the next request opens a new one.
    EXPECT_TRUE(Works());
}

} // namespace
} // namespace quorrin::service
