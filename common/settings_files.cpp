#include "common/settings_files.h"

#include <QCoreApplication>
#include <QFile>

namespace quorrin {

namespace {

// Qt writes a value with special characters in double quotes, with backslash escapes.
bool unquote(const QString& raw, QString* value) {
    if (!raw.startsWith(QLatin1Char('"'))) {
        *value = raw;
        return true;
    }
    if (raw.size() < 2 || !raw.endsWith(QLatin1Char('"')))
        return false;
    QString out;
    const QString inner = raw.mid(1, raw.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('\\')) {
            if (++i == inner.size())
                return false;
        } else if (inner[i] == QLatin1Char('"')) {
            return false;
        }
        out += inner[i];
    }
    *value = out;
    return true;
}

} // namespace

bool applySettingsFile(const QString& path, Settings& settings, QString* error) {
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inGeneral = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const QString where = QStringLiteral("%1:%2").arg(path).arg(n + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                *error =
                    QCoreApplication::translate("SettingsFiles", "%1: malformed section heading %2").arg(where, line);
                return false;
            }
            inGeneral = line == QLatin1String("[General]");
            if (!inGeneral) {
                *error = QCoreApplication::translate("SettingsFiles",
                                                     "%1: unknown section %2 (the settings go under [General])")
                             .arg(where, line);
                return false;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *error =
                QCoreApplication::translate("SettingsFiles", "%1: 'setting=value' expected, not '%2'").arg(where, line);
            return false;
        }
        const QString key = line.left(eq).trimmed();
        if (!inGeneral) {
            *error = QCoreApplication::translate("SettingsFiles", "%1: %2: settings go under a [General] heading")
                         .arg(where, key);
            return false;
        }
        QString value;
        if (!unquote(line.mid(eq + 1).trimmed(), &value)) {
            *error = QCoreApplication::translate("SettingsFiles", "%1: %2: unbalanced quotes").arg(where, key);
            return false;
        }
        QString problem;
        if (key == QLatin1String("port")) {
            QStringList ports;
            for (const QString& p : value.split(QLatin1Char(','))) {
                if (p.trimmed().isEmpty()) {
                    problem = QCoreApplication::translate("SettingsFiles",
                                                          "a comma-separated list of device paths expected, not '%1'")
                                  .arg(value);
                    break;
                }
                ports << p.trimmed();
            }
            if (problem.isEmpty())
                settings.ports = ports;
        } else if (key == QLatin1String("query-key")) {
            if (value.isEmpty())
                problem = QCoreApplication::translate("SettingsFiles", "is empty");
            else
                settings.queryKey = value.toLatin1();
        } else if (key == QLatin1String("server") || key == QLatin1String("probe-url") ||
                   key == QLatin1String("http-timeout") || key == QLatin1String("journal") ||
                   key == QLatin1String("language")) {
            if (!settings.applyOption(key, value, &problem)) {
                // The option reader names the option; here the setting is named once already.
                const QString prefix = QStringLiteral("--%1: ").arg(key);
                if (problem.startsWith(prefix))
                    problem = problem.mid(prefix.size());
            }
        } else {
            problem = QCoreApplication::translate("SettingsFiles", "unknown setting");
        }
        if (!problem.isEmpty()) {
            *error = QStringLiteral("%1: %2: %3").arg(where, key, problem);
            return false;
        }
    }
    return true;
}

bool applySettingsFiles(const QProcessEnvironment& env, Settings& settings, QString* error) {
    for (const QString& path : settingsFilePaths(env)) {
        if (!applySettingsFile(path, settings, error))
            return false;
    }
    return true;
}

QString settingsFilesHelp() {
    const QStringList names = settingsFileNamesForHelp();
    return QCoreApplication::translate("SettingsFiles",
                                       "Settings files: %1, then %2\n"
                                       "([General] section; keys are the long options without dashes, and query-key);\n"
                                       "the command line and the environment take precedence over them.\n")
        .arg(names.value(0), names.value(1));
}

} // namespace quorrin
