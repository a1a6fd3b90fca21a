// Percent-encoding, the answer's row table, the request body and the statements: byte for byte.
#include "query/answer_format.h"
#include "query/answer_parser.h"
#include "query/request_body.h"
#include "query/statements.h"
#include "query/url_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace quorrin {
namespace {

using namespace std::string_literals;

TEST(UrlCodec, EncodeKeepsOnlyLettersAndDigits) {
    EXPECT_EQ(URLEncode("A \n\xFF"s), "A%20%0A%FF");
    EXPECT_EQ(URLEncode("\x05\xAB"s), "%05%AB");
    EXPECT_EQ(URLEncode("az09AZ+-._~%"), "az09AZ%2B%2D%2E%5F%7E%25");
    EXPECT_EQ(URLEncode(""), "");
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(URLDecode(URLEncode(all)), all);
}

class UrlDecodeCases : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(UrlDecodeCases, Decodes) {
    const auto& [text, bytes] = GetParam();
    EXPECT_EQ(URLDecode(text), bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, UrlDecodeCases,
                         ::testing::Values(std::tuple{"a+b%41%4a"s, "a bAJ"s}, //
                                           std::tuple{"%7e%7E"s, "~~"s},       //
                                           std::tuple{"%4"s, "\x04"s},         // one character left
                                           std::tuple{"x%"s, "x\0"s},          // "%" at the very end: no digit, 0
                                           std::tuple{"%G1z"s, "\0z"s},        // reading stops at G, all three skipped
                                           std::tuple{"%1Gz"s, "\x01z"s},      // one digit, then stop
                                           std::tuple{"%%41"s, "\0"s
                                                               "1"s}, // "%4" is the second escape's text
                                           std::tuple{"plain"s, "plain"s}));

TEST(GetToken, CutsAtDelimiterAndTrimsOnlySpaces) {
    std::string rest = "12\n  3 \t\r ";
    EXPECT_EQ(GetToken(rest, "\n"), "12");
    EXPECT_EQ(rest, "3 \t\r");
    EXPECT_EQ(GetToken(rest, "\n"), "3 \t\r");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(GetToken(rest, "\n"), "");
}

class GetFieldCases : public ::testing::TestWithParam<std::tuple<std::string, std::string, std::string>> {};

TEST_P(GetFieldCases, CutsOneCell) {
    auto [rest, cell, left] = GetParam();
    EXPECT_EQ(GetField(rest), cell);
    EXPECT_EQ(rest, left);
}

INSTANTIATE_TEST_SUITE_P(Table, GetFieldCases,
                         ::testing::Values(std::tuple{"a\\|b|"s, "a|b"s, ""s},   //
                                           std::tuple{"a\\\\|"s, "a\\"s, ""s},   //
                                           std::tuple{"\\x|y|"s, "x|y"s, ""s},   // the escape survives the x
                                           std::tuple{"ab|cd|"s, "ab"s, "cd|"s}, //
                                           std::tuple{"a\\b"s, "a\\b"s, ""s},    // no bar: all of it, unchanged
                                           std::tuple{"|x"s, ""s, "x"s},         //
                                           std::tuple{"a\\"s, "a\\"s, ""s},      //
                                           std::tuple{"a\\|"s, "a|"s, ""s},      // runs out while escaped
                                           std::tuple{""s, ""s, ""s}));

TEST(ReadCount, SkipsBlanksAndStopsAtOtherCharacters) {
    EXPECT_EQ(ReadCount(" 1 2\t3\r"), 123);
    EXPECT_EQ(ReadCount("7x9"), 7);
    EXPECT_EQ(ReadCount("abc"), 0);
    EXPECT_EQ(ReadCount(" - 4"), -4);
    EXPECT_EQ(ReadCount("+4"), 4);
    EXPECT_EQ(ReadCount("4-"), 4);
    EXPECT_EQ(ReadCount("--4"), 0);
    EXPECT_GT(ReadCount("99999999999999999999999"), kMaxCount); // saturates, never wraps
}

Table Rows(std::initializer_list<std::vector<std::string>> rows) {
    return Table(rows);
}

TEST(ParseRows, ReadsTheTable) {
    struct Case {
        std::string answer;
        Table table;
    };
    const Case cases[] = {
        {"2\n1\nOttawa|Paris|", Rows({{"Ottawa"}, {"Paris"}})},
        {" 1 \n 2 \nab|cd|", Rows({{"ab", "cd"}})},
        {"1\r\n2\r\nab|cd|", Rows({{"ab", "cd"}})}, // a CR before the LF does no harm
        {"2\n1\nA|", Rows({{"A"}, {""}})},          // missing cells are empty
        {"1\n3\nno bar here", Rows({{"no bar here", "", ""}})},
        {"1\n2\na\\|b|c\\\\|trailing", Rows({{"a|b", "c\\"}})},
        {"1\n1\n  lead and tail  ", Rows({{"lead and tail"}})}, // trimmed by the column line's GetToken
        {"1\n1\nin side|", Rows({{"in side"}})},
        {"0\nanything at all", {}},
        {"", {}},
        {"3\n0\nx|", {}},
        {"1\n-2\nx|", {}},
        {"garbage", {}},
    };
    for (const Case& c : cases) {
        const ParsedRows parsed = ParseRows(c.answer);
        EXPECT_EQ(parsed.status, ParseStatus::Ok) << c.answer;
        EXPECT_EQ(parsed.table, c.table) << c.answer;
    }
}

TEST(ParseRows, HugeOrHollowCountsAreAnOverflowNotAnAllocation) {
    EXPECT_EQ(ParseRows("32768\n1\nx|").status, ParseStatus::Overflow);
    EXPECT_EQ(ParseRows("1\n32768\nx|").status, ParseStatus::Overflow);
    // Counts within 16 bits, but a billion cells from a few bytes: no server could have meant that.
    EXPECT_EQ(ParseRows("32767\n32767\nx|").status, ParseStatus::Overflow);
    EXPECT_EQ(ParseRows("4097\n1\n").status, ParseStatus::Overflow);
    // Up to the allowance, missing cells are still filled in.
    const ParsedRows filled = ParseRows("4096\n1\nA|");
    ASSERT_EQ(filled.status, ParseStatus::Ok);
    ASSERT_EQ(filled.table.size(), 4096u);
    EXPECT_EQ(filled.table[0][0], "A");
    EXPECT_EQ(filled.table[4095][0], "");
    // A big table that the answer really carries is read in full.
    std::string answer = "20000\n1\n";
    for (int i = 0; i < 20000; ++i)
        answer += "c|";
    const ParsedRows big = ParseRows(answer);
    ASSERT_EQ(big.status, ParseStatus::Ok);
    EXPECT_EQ(big.table.size(), 20000u);
}

TEST(AnswerFormat, RowsRoundTripThroughTheParser) {
    const Table rows = Rows({{"a|b", "c\\d"}, {"", "\\|\\"}, {" x", "y "}});
    const std::string text = FormatRows(rows, 2);
    EXPECT_EQ(text, "3\n2\na\\|b|c\\\\d||\\\\\\|\\\\| x|y |");
    EXPECT_EQ(ParseRows(text).table, rows);
    EXPECT_EQ(FormatRows({}, 1), "0\n1\n");
}

TEST(AnswerFormat, SealAndOpenAreInverse) {
    const std::string sealed = SealMessage("Query Executed!", "MAPLEHOUNDBRISKET");
    EXPECT_EQ(sealed.find_first_not_of("0123456789ABCDEFabcdefghijklmnopqrstuvwxyzGHIJKLMNOPQRSTUVWXYZ%"),
              std::string::npos);
    EXPECT_EQ(OpenMessage(sealed, "MAPLEHOUNDBRISKET"), "Query Executed!");
    EXPECT_NE(OpenMessage(sealed, "OTHERKEY"), "Query Executed!");
    EXPECT_EQ(SealMessage("x", ""), "");
    // Each message under its own key alone, whatever key the one before used.
    EXPECT_NE(SealMessage("Query Executed!", "OTHERKEY"), sealed);
    EXPECT_EQ(SealMessage("Query Executed!", "MAPLEHOUNDBRISKET"), sealed);
    EXPECT_EQ(OpenMessage(sealed, ""), std::nullopt);
    EXPECT_EQ(OpenMessage(sealed, "MAPLEHOUNDBRISKET"), "Query Executed!");
}

TEST(RequestBody, IsExactlyTheClientsBytes) {
    const std::string body = BuildRequestBody("rquery", "A%20b");
    EXPECT_EQ(body, "--AaB03x\r\ncontent-disposition: form-data; name=\"rquery\"\r\n\r\nA%20b\r\n--AaB03x");
    EXPECT_EQ(BuildRequestBody("query", "").size(), 8u + 2 + 44 + 4 + 0 + 2 + 8);
    EXPECT_EQ(kRequestContentType, "multipart/form-data, boundary=AaB03x");
}

TEST(RequestBody, ParsesTheClientsShapeAndTheStandardOne) {
    const auto client = ParseRequestBody(BuildRequestBody("rquery", "A%20b"), "AaB03x");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->name, "rquery");
    EXPECT_EQ(client->value, "A%20b");

    const std::string standard = "preamble\r\n--xyz\r\nContent-Disposition: form-data; name=query\r\n"
                                 "Content-Type: text/plain\r\n\r\nvalue\r\n--xyz--\r\n";
    const auto s = ParseRequestBody(standard, "xyz");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "query");
    EXPECT_EQ(s->value, "value");

    // A part without a name is skipped for the next one.
    const auto second = ParseRequestBody("--b\r\nX-Other: 1\r\n\r\nskip\r\n--b\r\ncontent-disposition: form-data; "
                                         "name=\"rquery\"\r\n\r\n\r\n--b--",
                                         "b");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "rquery");
    EXPECT_EQ(second->value, "");
}

TEST(RequestBody, RefusesMalformedBodies) {
    for (const std::string body :
         {"", "--AaB03x", "--AaB03x\r\ncontent-disposition: form-data; name=\"q\"\r\n\r\nvalue", "--AaB03x--\r\n",
          "--AaB03x\r\ncontent-disposition: form-data; name=\"q\r\n\r\nv\r\n--AaB03x",
          "--AaB03x\r\ncontent-disposition: form-data; name=\"q\"\r\n\r\n--AaB03x",
          "--other\r\ncontent-disposition: form-data; name=\"q\"\r\n\r\nv\r\n--other"})
        EXPECT_FALSE(ParseRequestBody(body, "AaB03x")) << body;
}

TEST(RequestBody, BoundaryFromContentType) {
    EXPECT_EQ(BoundaryOf("multipart/form-data, boundary=AaB03x"), "AaB03x");
    EXPECT_EQ(BoundaryOf("Multipart/Form-Data; charset=x; boundary=\"a b\""), "a b");
    EXPECT_FALSE(BoundaryOf("multipart/form-data"));
    EXPECT_FALSE(BoundaryOf("multipart/form-data; boundary="));
    EXPECT_FALSE(BoundaryOf("text/plain; boundary=x"));
    EXPECT_FALSE(BoundaryOf("multipart/form-datax; boundary=x"));
}

TEST(Statements, ExactWordingWithQuotesDoubled) {
    EXPECT_EQ(CountryListSql(), "SELECT DISTINCT Country FROM GravityList");
    EXPECT_EQ(CityListSql("Canada"), "SELECT Location FROM GravityList WHERE Country = 'Canada'");
    EXPECT_EQ(GravityValueSql("Ottawa"), "SELECT Value From GravityList WHERE Location = 'Ottawa'");
    EXPECT_EQ(GravityValueSql("Perth", "Australia"),
              "SELECT Value From GravityList WHERE Location = 'Perth' AND Country = 'Australia'");
    EXPECT_EQ(GravityValueSql("O'Hara", "C'te"),
              "SELECT Value From GravityList WHERE Location = 'O''Hara' AND Country = 'C''te'");
    EXPECT_EQ(InsertGravitySql("Springfield", 9.78f, "Utopia"),
              "INSERT INTO GravityList VALUES('Springfield',9.78,'Utopia')");
    EXPECT_EQ(CityListSql("Cote d'Ivoire"), "SELECT Location FROM GravityList WHERE Country = 'Cote d''Ivoire'");
    EXPECT_EQ(GravityValueSql("x' OR '1'='1"), "SELECT Value From GravityList WHERE Location = 'x'' OR ''1''=''1'");
    EXPECT_EQ(QuoteSqlText("''"), "''''");
}

TEST(Statements, GravityTextIsShortestWithSevenDigitsAtMost) {
    const std::tuple<float, std::string> cases[] = {
        {9.78f, "9.78"},          {9.8f, "9.8"}, {9.7f, "9.7"}, {9.91f, "9.91"},       {9.780318f, "9.780318"},
        {9.7803185f, "9.780318"}, {10.0f, "10"}, {0.0f, "0"},   {9.80665f, "9.80665"},
    };
    for (const auto& [g, text] : cases)
        EXPECT_EQ(GravityText(g), text) << g;
}

} // namespace
} // namespace quorrin
