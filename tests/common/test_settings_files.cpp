// The settings files: where they are, what they may hold, their place in the precedence, and how a
// malformed one is reported.
#include "common/settings_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace quorrin {
namespace {

class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("home")));
        env_.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir_.filePath(QStringLiteral("site")) + QLatin1Char(':') +
                                                           dir_.filePath(QStringLiteral("vendor")));
    }

    QString file(const QString& where) const { return dir_.filePath(where + QStringLiteral("/quorrin/quorrin.conf")); }

    void write(const QString& where, const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file(where)).path()));
        QFile f(file(where));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

TEST_F(SettingsFilesTest, PathsRunFromTheLastSystemDirectoryToTheUsersOwn) {
    EXPECT_EQ(settingsFilePaths(env_), QStringList({file("vendor"), file("site"), file("home")}));
    QProcessEnvironment plain;
    plain.insert(QStringLiteral("HOME"), QStringLiteral("/home/ann"));
    EXPECT_EQ(settingsFilePaths(plain), QStringList({QStringLiteral("/etc/xdg/quorrin/quorrin.conf"),
                                                     QStringLiteral("/home/ann/.config/quorrin/quorrin.conf")}));
}

TEST_F(SettingsFilesTest, NoFilesLeaveTheDefaults) {
    Settings settings;
    QString error;
    ASSERT_TRUE(applySettingsFiles(env_, settings, &error)) << error.toStdString();
    EXPECT_EQ(settings.serverUrl, Settings::kDefaultServerUrl);
    EXPECT_EQ(settings.queryKey, Settings::kDefaultQueryKey);
    EXPECT_TRUE(settings.ports.isEmpty());
}

// Highest first: command line, environment, user file, system file, default.
TEST_F(SettingsFilesTest, EachLayerOverridesTheOnesBelowIt) {
    write("vendor", "[General]\nserver=http://vendor.example/s\nprobe-url=http://vendor.example/p\n"
                    "http-timeout=5\nquery-key=VENDORKEY\nport=/dev/v1\n");
    write("site", "[General]\nserver=http://site.example/s\nprobe-url=http://site.example/p\nhttp-timeout=6\n");
    write("home", "; mine\n[General]\nserver=http://home.example/s\nport=/dev/h1, /dev/h2\n");
    env_.insert(QStringLiteral("QUORRIN_PROBE_URL"), QStringLiteral("http://env.example/p"));
    env_.insert(QStringLiteral("QUORRIN_PORTS"), QStringLiteral("/dev/e1"));

    Settings settings;
    QString error;
    ASSERT_TRUE(applySettingsFiles(env_, settings, &error)) << error.toStdString();
    EXPECT_EQ(settings.ports, QStringList({"/dev/h1", "/dev/h2"}));
    ASSERT_TRUE(settings.applyEnvironment(env_, &error)) << error.toStdString();
    ASSERT_TRUE(settings.applyOption(QStringLiteral("port"), QStringLiteral("/dev/c1"), &error));
    ASSERT_TRUE(settings.applyOption(QStringLiteral("port"), QStringLiteral("/dev/c2"), &error));

    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://home.example/s"));  // user file over system files
    EXPECT_EQ(settings.probeUrl, QStringLiteral("http://env.example/p"));    // environment over files
    EXPECT_EQ(settings.httpTimeoutMs, 6000);                                  // first system directory wins
    EXPECT_EQ(settings.queryKey, QByteArray("VENDORKEY"));                    // only set in the last one
    EXPECT_EQ(settings.ports, QStringList({"/dev/c1", "/dev/c2"}));           // command line replaces the rest
}

TEST_F(SettingsFilesTest, ReadsWhatQSettingsWrites) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file("home")).path()));
    {
        QSettings qt(file("home"), QSettings::IniFormat);
        qt.setValue(QStringLiteral("server"), QStringLiteral("http://127.0.0.1:9/zizarazu/phpfiles/sql-link.php"));
        qt.setValue(QStringLiteral("port"), QStringList({"/dev/ttyUSB0", "/dev/ttyS1"}));
        qt.setValue(QStringLiteral("http-timeout"), 2.5);
        qt.setValue(QStringLiteral("query-key"), QStringLiteral("KEY, WITH COMMA"));
    }
    Settings settings;
    QString error;
    ASSERT_TRUE(applySettingsFiles(env_, settings, &error)) << error.toStdString();
    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://127.0.0.1:9/zizarazu/phpfiles/sql-link.php"));
    EXPECT_EQ(settings.ports, QStringList({"/dev/ttyUSB0", "/dev/ttyS1"}));
    EXPECT_EQ(settings.httpTimeoutMs, 2500);
    EXPECT_EQ(settings.queryKey, QByteArray("KEY, WITH COMMA"));
}

TEST_F(SettingsFilesTest, AMalformedFileIsReportedWithFileLineAndSetting) {
    struct Case {
        QByteArray text;
        int line;
        QString setting;  // named in the message, when there is one
    };
    const Case cases[] = {
        {"[General]\nserver=example.com\n", 2, "server"},
        {"[General]\n\nhttp-timeout=soon\n", 3, "http-timeout"},
        {"[General]\nhttp-timeout=0\n", 2, "http-timeout"},
        {"[General]\nport=/dev/a,,/dev/b\n", 2, "port"},
        {"[General]\nquery-key=\n", 2, "query-key"},
        {"[General]\nsevrer=http://x.example/\n", 2, "sevrer"},
        {"server=http://x.example/\n", 1, "server"},
        {"[Network]\nserver=http://x.example/\n", 1, ""},
        {"[General]\njust words\n", 2, ""},
        {"[General]\nserver=\"http://x.example/\n", 2, "server"},
        {"[General\n", 1, ""},
    };
    for (const Case& c : cases) {
        write("home", c.text);
        Settings settings;
        QString error;
        EXPECT_FALSE(applySettingsFiles(env_, settings, &error)) << c.text.toStdString();
        const QString where = QStringLiteral("%1:%2: ").arg(file("home")).arg(c.line);
        EXPECT_TRUE(error.startsWith(where + c.setting)) << c.text.toStdString() << " -> " << error.toStdString();
    }
}

TEST_F(SettingsFilesTest, AnUnreadableFileStopsTheRest) {
    ASSERT_TRUE(QDir().mkpath(file("home"))); // a directory where the file should be
    Settings settings;
    QString error;
    EXPECT_FALSE(applySettingsFiles(env_, settings, &error));
    EXPECT_TRUE(error.startsWith(file("home"))) << error.toStdString();
}

} // namespace
} // namespace quorrin
