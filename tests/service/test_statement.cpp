// The statements the service accepts, the values it stores, and the names it checks.
#include "service/cp1252_utf8.h"
#include "service/place_names.h"
#include "service/seed.h"
#include "service/statement.h"

#include <gtest/gtest.h>

#include <set>

namespace quorrin::service {
namespace {

TEST(ParseStatement, AcceptsTheClientsFiveShapes) {
    auto s = ParseStatement("SELECT DISTINCT Country FROM GravityList");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, StatementKind::Countries);

    s = ParseStatement("SELECT Location FROM GravityList WHERE Country = 'Cote d''Ivoire'");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, StatementKind::Locations);
    EXPECT_EQ(s->country, "Cote d'Ivoire");

    s = ParseStatement("SELECT Value From GravityList WHERE Location = ''''");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, StatementKind::Value);
    EXPECT_EQ(s->location, "'");

    s = ParseStatement("SELECT Value From GravityList WHERE Location = 'O''Hara' AND Country = 'C''te'");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, StatementKind::PlaceValue);
    EXPECT_EQ(s->location, "O'Hara");
    EXPECT_EQ(s->country, "C'te");
    EXPECT_STREQ(KindName(s->kind), "place-value");

    s = ParseStatement("INSERT INTO GravityList VALUES('Spring''field',9.78,'''Utopia')");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, StatementKind::Insert);
    EXPECT_EQ(s->location, "Spring'field");
    EXPECT_EQ(s->value, "9.78");
    EXPECT_EQ(s->country, "'Utopia");

    s = ParseStatement("SELECT Location FROM GravityList WHERE Country = ''");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->country, "");
}

TEST(ParseStatement, RefusesEveryOtherShape) {
    const char* refused[] = {
        "",
        "SELECT * FROM GravityList",
        "select distinct Country from GravityList",
        "SELECT DISTINCT Country FROM GravityList; DROP TABLE GravityList",
        "SELECT DISTINCT Country FROM GravityList ",
        "SELECT Location FROM GravityList WHERE Country = 'x' OR '1'='1'",
        "SELECT Location FROM GravityList WHERE Country = 'x'; DROP TABLE GravityList; --'",
        "SELECT Location FROM GravityList WHERE Country = 'unterminated",
        "SELECT Value From GravityList WHERE Location = 'a' --'",
        "SELECT Value FROM GravityList WHERE Location = 'a'", // "FROM": not what the client sends
        "SELECT Value From GravityList WHERE Location = 'a' AND Country = 'b' OR '1'='1'",
        "SELECT Value From GravityList WHERE Location = 'a' AND Country = 'b",
        "SELECT Value From GravityList WHERE Location = 'a' AND Country = 'b' ",
        "SELECT Value From GravityList WHERE Location = 'a' and Country = 'b'",
        "SELECT Value From GravityList WHERE Location = 'a' AND Location = 'b'",
        "SELECT Value From GravityList WHERE Location = 'a' OR Country = 'b'",
        "SELECT Value From GravityList WHERE Location = 'a' AND Country = 'b'; DROP TABLE GravityList",
        "INSERT INTO GravityList VALUES('a',9.78,'b'); DELETE FROM GravityList",
        "INSERT INTO GravityList VALUES('a',9.78,'b'),('c',9.8,'d')",
        "INSERT INTO GravityList VALUES('a',9.78)",
        "INSERT INTO GravityList VALUES('a','9.78','b')",
        "INSERT INTO GravityList VALUES('a',9.,'b')",
        "INSERT INTO GravityList VALUES('a',1e1,'b')",
        "INSERT INTO GravityList VALUES('a',(SELECT 9.8),'b')",
        "DROP TABLE GravityList",
        "DELETE FROM GravityList",
        "UPDATE GravityList SET Value = 0",
    };
    for (const char* sql : refused)
        EXPECT_FALSE(ParseStatement(sql)) << sql;
}

TEST(GravityUnits, RangeIsExactAndRoundingHalfUp) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"9.7", 97000},         {"9.91", 99100},           {"9.78", 97800},
        {"9.780318", 97803},    {"9.78035", 97804},        {"09.8000", 98000},
        {"9.90999", 99100},     {"9.69999", std::nullopt}, {"9.910001", std::nullopt},
        {"9.92", std::nullopt}, {"9", std::nullopt},       {"10", std::nullopt},
        {"-9.8", std::nullopt}, {"0", std::nullopt},       {"19.8", std::nullopt},
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(GravityUnits(text), units) << text;
    EXPECT_EQ(UnitsText(97803), "9.7803");
    EXPECT_EQ(UnitsText(98000), "9.8");
    EXPECT_EQ(UnitsText(97030), "9.703");
    EXPECT_EQ(UnitsText(97001), "9.7001");
}

TEST(Names, CheckedAndFolded) {
    EXPECT_EQ(CheckName("Zürich", "location"), "");
    EXPECT_NE(CheckName("", "location"), "");
    EXPECT_NE(CheckName("   ", "country"), "");
    EXPECT_NE(CheckName(std::string(65, 'a'), "country"), "");
    EXPECT_EQ(CheckName(std::string(64, 'a'), "country"), "");
    EXPECT_NE(CheckName("a\tb", "location"), "");
    EXPECT_NE(CheckName("a\x7F", "location"), "");
    EXPECT_NE(CheckName("a\x81", "location"), "");
    EXPECT_EQ(FoldKey("ZÜRICH"), FoldKey("zürich"));
    EXPECT_EQ(FoldKey("ŒUVRE Š Ž Ÿ"), FoldKey("œuvre š ž ÿ"));
    EXPECT_NE(FoldKey("×"), FoldKey("÷"));
    EXPECT_EQ(Cp1252FromUtf8("Zürich €"), std::string("Z\xFCrich \x80"));
    EXPECT_EQ(Utf8FromCp1252("Z\xFCrich \x80"), "Zürich €");
    EXPECT_FALSE(Cp1252FromUtf8("Łódź"));
    EXPECT_FALSE(Cp1252FromUtf8("\xC3"));     // cut short
    EXPECT_FALSE(Cp1252FromUtf8("\xC0\xAF")); // overlong
}

TEST(Seed, TheBuiltInListIsWholeAndInRange) {
    std::vector<SeedPlace> places;
    std::string error;
    ASSERT_TRUE(ParseSeed(BuiltInSeed(), &places, &error)) << error;
    std::set<std::string> countries;
    for (const auto& p : places)
        countries.insert(p.country);
    EXPECT_GE(places.size(), 150u);
    EXPECT_GE(countries.size(), 60u);
    std::set<std::string> pairs;
    for (const GravityEntry& e : SeedEntries(places)) {
        EXPECT_GE(e.units, kMinGravityUnits) << e.location;
        EXPECT_LE(e.units, kMaxGravityUnits) << e.location;
        EXPECT_TRUE(pairs.insert(FoldKey(e.country) + "|" + FoldKey(e.location)).second) << e.location;
    }
    // Spot checks against the formula by hand: Quito (-0.18, 2850 m), Tromsø (69.65, 10 m).
    const auto entries = SeedEntries(places);
    auto find = [&](const std::string& name) {
        for (const auto& e : entries)
            if (e.location == name)
                return e.units;
        return 0;
    };
    EXPECT_EQ(find("Quito"), 97715);
    EXPECT_EQ(find("Tromsø"), 98259);
}

TEST(Seed, MalformedLinesAreNamed) {
    std::vector<SeedPlace> places;
    std::string error;
    EXPECT_FALSE(ParseSeed("# c\nA|B|1\n", &places, &error));
    EXPECT_EQ(error, "seed line 2: four fields expected");
    EXPECT_FALSE(ParseSeed("A|B|91|0\n", &places, &error));
    EXPECT_FALSE(ParseSeed("Łódź|Poland|51.76|200\n", &places, &error));
    EXPECT_FALSE(ParseSeed("A|B|1|0|extra\n", &places, &error));
    places.clear();
    EXPECT_TRUE(ParseSeed("\r\n# only a comment\r\nA|B|-1.5|-2\r\n", &places, &error)) << error;
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].height, -2);
}

} // namespace
} // namespace quorrin::service
