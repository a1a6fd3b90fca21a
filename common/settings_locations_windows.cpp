#include "common/settings_files.h"

#include <QDir>

namespace quorrin {

namespace {

const QString kRelativePath = QStringLiteral("/Quorrin/quorrin.conf");

} // namespace

// The machine's file beside the other programs' shared data (%PROGRAMDATA%, where the setup program's
// administrator can put it), then the user's in the roaming application data. A variable that is not set
// leaves its file out.
QStringList settingsFilePaths(const QProcessEnvironment& env) {
    QStringList paths;
    for (const char* variable : {"PROGRAMDATA", "APPDATA"}) {
        const QString dir = env.value(QString::fromLatin1(variable));
        if (!dir.isEmpty())
            paths << QDir::fromNativeSeparators(dir) + kRelativePath;
    }
    return paths;
}

QStringList settingsFileNamesForHelp() {
    return {QStringLiteral("%APPDATA%\\Quorrin\\quorrin.conf"), QStringLiteral("%PROGRAMDATA%\\Quorrin\\quorrin.conf")};
}

QString journalLocationHelp() {
    return QStringLiteral("%LOCALAPPDATA%\\quorrin\\calibrations.db");
}

QString examplePortName() {
    return QStringLiteral("COM3");
}

} // namespace quorrin
