// The files the administration commands read and write, below the commands: where records and fields end,
// which line a record starts on, and what a field must be quoted or escaped for.
#include "service/list_formats.h"

#include <gtest/gtest.h>

namespace quorrin::service {
namespace {

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<CsvRecord> records;
};

TEST(ListFormats, CsvRecordsEndWhereTheirLastQuoteAllowsAndKeepTheirFirstLine) {
    const std::vector<CsvCase> cases{
        {"crlf and lf", "a,b,c\r\nd,e,f\n", {{1, {"a", "b", "c"}}, {2, {"d", "e", "f"}}}},
        {"no final break", "a,b", {{1, {"a", "b"}}}},
        {"blank lines skipped", "a\n\r\n\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        {"empty fields", ",,\n\"\"\n", {{1, {"", "", ""}}, {2, {""}}}},
        {"quoted comma, quote and line break", "\"x, \"\"y\"\"\nz\",w\nnext,1\n",
         {{1, {"x, \"y\"\nz", "w"}}, {3, {"next", "1"}}}},
        {"a quote inside an unquoted field is text", "a\"b,c\n", {{1, {"a\"b", "c"}}}},
        {"UTF-8 as it is", "H\xC3\xB6" "fn,\xC3\x8D" "sland\n", {{1, {"H\xC3\xB6" "fn", "\xC3\x8D" "sland"}}}},
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> records;
        int badLine = 0;
        EXPECT_TRUE(ReadCsv(c.text, &records, &badLine)) << c.name;
        EXPECT_EQ(records, c.records) << c.name;
    }
}

TEST(ListFormats, AQuoteLeftOpenNamesTheLineItsRecordStartsOn) {
    std::vector<CsvRecord> records;
    int badLine = 0;
    EXPECT_FALSE(ReadCsv("a,b\n\"c,d\ne,f\n", &records, &badLine));
    EXPECT_EQ(badLine, 2);
}

TEST(ListFormats, WhatCsvFieldWritesReadsBackUnchanged) {
    const std::vector<std::string> fields{"plain", "", "a,b", "say \"hi\"", "two\r\nlines", "\"", "H\xC3\xB6" "fn"};
    std::string line;
    for (const auto& f : fields)
        line += (line.empty() ? "" : ",") + CsvField(f);
    EXPECT_EQ(CsvField("plain"), "plain"); // quoted only where it must be
    std::vector<CsvRecord> records;
    int badLine = 0;
    ASSERT_TRUE(ReadCsv(line + "\r\n", &records, &badLine)) << line;
    ASSERT_EQ(records.size(), 1u) << line;
    EXPECT_EQ(records[0].second, fields);
}

TEST(ListFormats, JsonStringsEscapeQuotesBackslashesAndControlsAndPassUtf8) {
    EXPECT_EQ(JsonString(std::nullopt), "null");
    EXPECT_EQ(JsonString(std::string("a\"b\\c")), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(std::string("\n\r\t\x01\x1f")), "\"\\n\\r\\t\\u0001\\u001f\"");
    EXPECT_EQ(JsonString(std::string("Reykjav\xC3\xADk")), "\"Reykjav\xC3\xADk\"");
}

TEST(ListFormats, RowsAsExportWritesThem) {
    const std::vector<ListedRow> rows{{"A, B", "Iceland", 98123, std::string("2026-12-13T05:03:06Z"),
                                       std::string("127.0.0.1")},
                                      {"Old", "Iceland", 98000, std::nullopt, std::nullopt}};
    EXPECT_EQ(RowsCsv(rows), "Location,Country,Value,AddedAt,AddedFrom\r\n"
                             "\"A, B\",Iceland,9.8123,2026-12-13T05:03:06Z,127.0.0.1\r\n"
                             "Old,Iceland,9.8,,\r\n");
    EXPECT_EQ(RowsJson(rows),
              "[\n {\"location\": \"A, B\", \"country\": \"Iceland\", \"value\": 9.8123, \"added_at\": "
              "\"2026-12-13T05:03:06Z\", \"added_from\": \"127.0.0.1\"},\n"
              " {\"location\": \"Old\", \"country\": \"Iceland\", \"value\": 9.8, \"added_at\": null, "
              "\"added_from\": null}\n]\n");
    EXPECT_EQ(RowsJson({}), "[]\n");
    EXPECT_EQ(RowsCsv({}), "Location,Country,Value,AddedAt,AddedFrom\r\n");
}

} // namespace
} // namespace quorrin::service
