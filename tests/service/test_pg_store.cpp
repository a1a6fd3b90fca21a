// What only the PostgreSQL store has to do: share one list between instances that start together, and
// live through the database going away, restarting or freezing.
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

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
