// ListAdmin, the administration side of a store, run the same way against SQLite and PostgreSQL: both
// must give the commands the same rows in the same order and shape, whichever holds the list.
#include "service/list_admin.h"
#include "service_test_util.h"

#include <gtest/gtest.h>

#include <regex>

namespace quorrin::service {
namespace {

class ListAdminTest : public ::testing::TestWithParam<test::StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        std::string error;
        // A country written three ways, and a location whose fold key sorts after z ("ä" is U+00E4).
        const std::vector<GravityEntry> seed{{"Zebra", 98000, "Erewhon"},
                                             {"\xC3\x84pple", 98100, "erewhon"},
                                             {"Apple", 98200, "EREWHON"},
                                             {"Berlin", 98128, "Germany"}};
        ASSERT_TRUE(list_->store().prepare(seed, &error)) << error;
        admin_ = list_->store().administer(&error);
        ASSERT_TRUE(admin_) << error;
    }

    std::vector<ListedRow> Rows(const std::string& country, const std::string& since) {
        std::vector<ListedRow> rows;
        std::string error;
        EXPECT_TRUE(admin_->rows(country, since, &rows, &error)) << error;
        return rows;
    }

    std::unique_ptr<test::TestStore> list_;
    std::unique_ptr<ListAdmin> admin_;
};

TEST_P(ListAdminTest, RowsComeByFoldKeyWithWhenAndFromWhereInOneShape) {
    std::string error;
    ASSERT_TRUE(admin_->begin(&error)) << error;
    ASSERT_EQ(admin_->add({"Middle", 98050, "Erewhon", "import"}, &error), InsertResult::Inserted) << error;
    ASSERT_TRUE(admin_->commit(&error)) << error;

    const std::vector<ListedRow> rows = Rows("eREWHON", "");
    const std::vector<std::pair<std::string, std::int32_t>> expected{
        {"Apple", 98200}, {"Middle", 98050}, {"Zebra", 98000}, {"\xC3\x84pple", 98100}};
    ASSERT_EQ(rows.size(), expected.size());
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].location, expected[i].first) << i;
        EXPECT_EQ(rows[i].units, expected[i].second) << i;
        ASSERT_TRUE(rows[i].addedAt) << i;
        EXPECT_TRUE(std::regex_match(*rows[i].addedAt, utc)) << *rows[i].addedAt;
    }
    EXPECT_EQ(rows[0].country, "EREWHON"); // each row as it was written
    EXPECT_EQ(rows[1].addedFrom, "import");
    EXPECT_EQ(rows[0].addedFrom, std::nullopt); // the seed has no client

    EXPECT_EQ(Rows("", "").size(), 5u);
    EXPECT_EQ(Rows("", "2000-01-01").size(), 5u);
    EXPECT_EQ(Rows("", "2000-01-01T00:00:00Z").size(), 5u);
    EXPECT_TRUE(Rows("", "2999-01-01").empty());
    EXPECT_TRUE(Rows("Nowhere", "").empty());
}

TEST_P(ListAdminTest, AddsAreAllOrNothingAndRemoveCountsWhatItRemoved) {
    const auto before = list_->rowCount();
    std::string error;
    ASSERT_TRUE(admin_->begin(&error)) << error;
    EXPECT_EQ(admin_->add({"Middle", 98050, "Erewhon", "import"}, &error), InsertResult::Inserted) << error;
    EXPECT_EQ(admin_->add({"MIDDLE", 98060, "erewhon", "import"}, &error), InsertResult::Duplicate) << error;
    EXPECT_EQ(admin_->add({"zebra", 98060, "Erewhon", "import"}, &error), InsertResult::Duplicate) << error;
    admin_->rollback();
    EXPECT_EQ(list_->rowCount(), before);

    EXPECT_EQ(admin_->remove("EREWHON", "zEBRA", &error), 1) << error;
    EXPECT_EQ(admin_->remove("Erewhon", "Zebra", &error), 0) << error;
    EXPECT_EQ(list_->rowCount(), before - 1);
    // What the service's own connection sees.
    auto connection = list_->store().connect(&error);
    ASSERT_TRUE(connection) << error;
    EXPECT_EQ(connection->values("Zebra", &error), std::vector<std::int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Stores, ListAdminTest, QUORRIN_ALL_STORES, test::StoreName);

} // namespace
} // namespace quorrin::service
