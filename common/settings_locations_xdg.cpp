#include "common/settings_files.h"

#include <QDir>

namespace quorrin {

namespace {

const QString kRelativePath = QStringLiteral("/quorrin/quorrin.conf");

} // namespace

QStringList settingsFilePaths(const QProcessEnvironment& env) {
    QStringList systemDirs = env.value(QStringLiteral("XDG_CONFIG_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (systemDirs.isEmpty())
        systemDirs = {QStringLiteral("/etc/xdg")};
    QString userDir = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (userDir.isEmpty())
        userDir = env.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.config");
    QStringList paths;
    for (auto it = systemDirs.crbegin(); it != systemDirs.crend(); ++it)
        paths << *it + kRelativePath;
    paths << userDir + kRelativePath;
    return paths;
}

QStringList settingsFileNamesForHelp() {
    return {QStringLiteral("~/.config/quorrin/quorrin.conf"), QStringLiteral("/etc/xdg/quorrin/quorrin.conf")};
}

QString journalLocationHelp() {
    return QStringLiteral("$XDG_DATA_HOME/quorrin/calibrations.db");
}

QString examplePortName() {
    return QStringLiteral("/dev/ttyUSB0");
}

} // namespace quorrin
