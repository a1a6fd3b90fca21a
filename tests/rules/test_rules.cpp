// The shared rules, each as a table: the wizard, quorrin-cli and quorrin-gravityd all read them here.
#include "rules/rules.h"
#include "rules/version.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorrin::rules {
namespace {

TEST(Models, RowsNumbersAndWeightRanges) {
    EXPECT_EQ(kOrvaneModelRows.front(), "Australia");
    EXPECT_EQ(kOrvaneModelRows.back(), "USA");
    for (std::string_view row : kOrvaneModelRows) {
        EXPECT_TRUE(IsOrvaneModelRow(row));
        EXPECT_EQ(ModelNumber(row), row == "Switzerland" ? 4 : 1) << row;
    }
    EXPECT_FALSE(IsOrvaneModelRow("switzerland"));
    EXPECT_EQ(ModelNumber("switzerland"), 1); // compared exactly
    EXPECT_EQ(ModelNumber(""), 1);

    const std::pair<int, std::optional<WeightRange>> ranges[] = {
        {1, WeightRange{1250, 5000}},  {2, WeightRange{500, 2000}}, {3, WeightRange{750, 3000}},
        {4, WeightRange{2500, 10000}}, {0, std::nullopt},           {5, std::nullopt},
    };
    for (const auto& [model, range] : ranges)
        EXPECT_EQ(WeightRangeFor(model), range) << model;
}

TEST(Models, WeightBoundsAndTheirMessage) {
    const struct {
        int model;
        int grams;
        bool accepted;
    } cases[] = {
        {1, 1250, true},  {1, 5000, true},  {1, 1249, false},  {1, 5001, false},  {4, 2500, true},
        {4, 10000, true}, {4, 2499, false}, {4, 10001, false}, {1, -1500, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeightRangeFor(c.model)->contains(c.grams), c.accepted) << c.model << " " << c.grams;
    EXPECT_EQ(InvalidWeightText({1250, 5000}), "Please enter a valid weight from 1250-5000 grams.");
    EXPECT_EQ(InvalidWeightText({2500, 10000}), "Please enter a valid weight from 2500-10000 grams.");
}

TEST(Gravity, BoundsAreTheFloatsNearestTheEnds) {
    EXPECT_TRUE(GravityInRange(9.7f));
    EXPECT_TRUE(GravityInRange(9.91f));
    EXPECT_TRUE(GravityInRange(9.80665f));
    EXPECT_TRUE(GravityInRange(static_cast<float>(9.9100001))); // the same float as 9.91
    EXPECT_FALSE(GravityInRange(std::nextafter(9.7f, 0.0f)));
    EXPECT_FALSE(GravityInRange(std::nextafter(9.91f, 20.0f)));
    EXPECT_FALSE(GravityInRange(9.69f));
    EXPECT_FALSE(GravityInRange(9.92f));
    EXPECT_FALSE(GravityInRange(0.0f));
    EXPECT_FALSE(GravityInRange(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(kMinGravityUnits, 97000);
    EXPECT_EQ(kMaxGravityUnits, 99100);
}

TEST(TypedPlace, CountryIsCheckedFirst) {
    EXPECT_EQ(MissingPlace(true, true), &kNoCountry);
    EXPECT_EQ(MissingPlace(true, false), &kNoCountry);
    EXPECT_EQ(MissingPlace(false, true), &kNoLocation);
    EXPECT_EQ(MissingPlace(false, false), nullptr);
    EXPECT_EQ(kNoCountry.text, "Please enter a country.");
    EXPECT_EQ(kNoLocation.text, "Please enter a location.");
    EXPECT_EQ(kInvalidGravity.text, "Gravity values range only from 9.7000 to 9.9100. Please input again.");
}

// Expected values computed apart from this code, with 40-digit arithmetic (mpmath) on the same formula.
TEST(NormalGravity, LatitudesAndHeights) {
    const struct {
        double latitude;
        double height;
        double exact;  // m/s2, 12 significant digits
        double stored; // rounded to 0.0001
    } cases[] = {
        {0, 0, 9.780318, 9.7803},        // equator at sea level
        {90, 0, 9.83217715816, 9.8322},  // north pole
        {-90, 0, 9.83217715816, 9.8322}, // south pole
        {45, 0, 9.80619085324, 9.8062},
        {45, 1000, 9.80310585324, 9.8031},
        {-33.87, 58, 9.79619767552, 9.7962},
        {31.5, -430, 9.79575731229, 9.7958}, // below sea level
        {0, -500, 9.7818605, 9.7819},        // lowest height accepted
        {-90, -500, 9.83371965816, 9.8337},
        {90, 9000, 9.80441215816, 9.8044}, // highest height accepted
        {27.99, 8848, 9.76440539013, 9.7644},
        {-0.18, 2850, 9.77152625959, 9.7715},
        {51.48, 45, 9.81187012783, 9.8119},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(WelmecGravity(c.latitude, c.height), c.exact, 1e-10) << c.latitude << " " << c.height;
        EXPECT_DOUBLE_EQ(NormalGravity(c.latitude, c.height), c.stored) << c.latitude << " " << c.height;
        EXPECT_EQ(NormalGravityUnits(c.latitude, c.height), std::lround(c.stored * 10000));
    }
}

TEST(NormalGravity, LatitudeAndHeightRanges) {
    const struct {
        double latitude;
        double height;
        std::string_view fault;
    } cases[] = {
        {90, 9000, ""},
        {-90, -500, ""},
        {90.01, 0, kLatitudeOutOfRange},
        {-90.5, 0, kLatitudeOutOfRange},
        {45, 9000.5, kHeightOutOfRange},
        {45, -501, kHeightOutOfRange},
        {100, 10000, kLatitudeOutOfRange}, // the first fault is told
        {std::nan(""), 0, kLatitudeOutOfRange},
        {0, std::nan(""), kHeightOutOfRange},
        {0, std::numeric_limits<double>::infinity(), kHeightOutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalGravityFault(c.latitude, c.height), c.fault) << c.latitude << " " << c.height;
}

TEST(Version, IsTheProjectsVersion) {
    EXPECT_EQ(kVersion, "2.0");
    EXPECT_EQ(kDefaultQueryKey, "MAPLEHOUNDBRISKET");
}

} // namespace
} // namespace quorrin::rules
