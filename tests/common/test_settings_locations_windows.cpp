// Where the settings files are on Windows, and that the user's file overrides the machine's.
#include "common/settings_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quorrin {
namespace {

// settingsFilePaths turns each variable's backslashes into forward slashes and appends
// Quorrin/quorrin.conf, listing the PROGRAMDATA path before the APPDATA path.
TEST(WindowsSettingsFiles, TheMachinesFileFirstThenTheUsers) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PROGRAMDATA"), QStringLiteral("C:\\ProgramData"));
    env.insert(QStringLiteral("APPDATA"), QStringLiteral("C:\\Users\\ann\\AppData\\Roaming"));
    EXPECT_EQ(settingsFilePaths(env),
              QStringList({QStringLiteral("C:/ProgramData/Quorrin/quorrin.conf"),
                           QStringLiteral("C:/Users/ann/AppData/Roaming/Quorrin/quorrin.conf")}));
    // A missing APPDATA drops the user entry instead of giving a path under an empty folder, and
    // with neither variable set the list is empty.
    QProcessEnvironment machineOnly;
    machineOnly.insert(QStringLiteral("PROGRAMDATA"), QStringLiteral("D:\\Data"));
    EXPECT_EQ(settingsFilePaths(machineOnly), QStringList({QStringLiteral("D:/Data/Quorrin/quorrin.conf")}));
    EXPECT_TRUE(settingsFilePaths(QProcessEnvironment()).isEmpty());
}

TEST(WindowsSettingsFiles, TheUsersFileOverridesTheMachines) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes <where>/Quorrin inside the temporary folder and writes the text as that folder's
    // quorrin.conf.
    const auto write = [&](const QString& where, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(where + QStringLiteral("/Quorrin"))));
        QFile f(dir.filePath(where + QStringLiteral("/Quorrin/quorrin.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The machine file sets three keys and the user file two, so server and port show the user
    // file winning while http-timeout, set only by the machine, shows that keys missing from the
    // user file are still taken from the machine file; the CRLF line ends are those a Windows
    // editor writes.
    write(QStringLiteral("machine"), "[General]\r\nserver=http://machine.example/s\r\nport=COM1\r\nhttp-timeout=9\r\n");
    write(QStringLiteral("user"), "[General]\r\nserver=http://user.example/s\r\nport=COM3, COM4\r\n");
    QProcessEnvironment env;
    // On Windows, toNativeSeparators gives the variables backslashes as real values have, so the
    // separator conversion from the first test is exercised here too.
    env.insert(QStringLiteral("PROGRAMDATA"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("machine"))));
    env.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(dir.filePath(QStringLiteral("user"))));
    Settings settings;
    QString error;
    // The error text is streamed only when the call fails, to show why.
    ASSERT_TRUE(applySettingsFiles(env, settings, &error)) << error.toStdString();
    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://user.example/s"));
    // The value "COM3, COM4" is split at the comma and the space trimmed, giving two ports.
    EXPECT_EQ(settings.ports, QStringList({"COM3", "COM4"}));
    // http-timeout is read in seconds and kept in milliseconds: 9 becomes 9000.
    EXPECT_EQ(settings.httpTimeoutMs, 9000);
}

} // namespace
} // namespace quorrin
