// The one reader of "--name value" / "--name=value" command lines.
#include "common/option_reader.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

const QList<OptionSpec> kSpecs = {
    {QStringLiteral("server")},
    {QStringLiteral("port"), OptionSpec::Value, true},
    {QStringLiteral("yes"), OptionSpec::Flag},
    {QStringLiteral("help"), OptionSpec::Flag, true, QStringLiteral("h")},
};

TEST(OptionReader, BothSpellingsFlagsWordsAndOrder) {
    const OptionsRead read =
        ReadOptions({"--server", "http://a", "--port=/dev/x", "word", "--yes", "-h", "--port", "--", "--", "-x"},
                    kSpecs, OptionWords::Allowed);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.options.size(), 5);
    EXPECT_EQ(read.options[0].name, QStringLiteral("server"));
    EXPECT_EQ(read.options[0].value, QStringLiteral("http://a"));
    EXPECT_EQ(read.options[1].value, QStringLiteral("/dev/x"));
    EXPECT_EQ(read.options[3].name, QStringLiteral("help")); // -h
    EXPECT_EQ(read.options[4].value, QStringLiteral("--"));  // a value may look like anything
    EXPECT_EQ(read.words, (QStringList{"word", "--", "-x"}));
    EXPECT_TRUE(read.has(QStringLiteral("yes")));
    EXPECT_FALSE(ReadOptions({}, kSpecs, OptionWords::Refused).has(QStringLiteral("yes")));
    EXPECT_EQ(ReadOptions({"--port=a", "--port", "b"}, kSpecs, OptionWords::Refused).value(QStringLiteral("port")),
              QStringLiteral("b"));
    EXPECT_EQ(ReadOptions({"--server="}, kSpecs, OptionWords::Refused).options.at(0).value, QString());
}

TEST(OptionReader, TheFirstFaultIsTold) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--colour", "red"}, "unknown option --colour"},
        {{"--colour=red"}, "unknown option --colour"},
        {{"--server"}, "--server needs a value"},
        {{"--yes=1"}, "--yes takes no value"},
        {{"--server", "a", "--server=b"}, "--server given twice"},
        {{"--yes", "--yes"}, "--yes given twice"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"-platform", "xcb"}, "unknown option -platform"},
        {{"--"}, "unknown option --"},
        {{"-x"}, "unknown option -x"},
        {{"--nope", "--server"}, "unknown option --nope"},
    };
    for (const auto& c : cases) {
        const OptionsRead read = ReadOptions(c.args, kSpecs, OptionWords::Refused);
        EXPECT_EQ(read.error, QString::fromUtf8(c.error)) << c.args.join(' ').toStdString();
        EXPECT_FALSE(read.ok());
    }
}

} // namespace
} // namespace quorrin
