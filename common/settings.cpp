#include "common/settings.h"

#include "common/language.h"
#include "common/settings_files.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>

namespace quorrin {

bool isUsableHttpUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool Settings::applyOption(const QString& name, const QString& value, QString* error) {
    if (name == QLatin1String("server") || name == QLatin1String("probe-url")) {
        if (!isUsableHttpUrl(value)) {
            *error = QCoreApplication::translate("Settings", "--%1: not an http URL: %2").arg(name, value);
            return false;
        }
        (name == QLatin1String("server") ? serverUrl : probeUrl) = value;
        return true;
    }
    if (name == QLatin1String("port")) {
        if (value.isEmpty()) {
            *error = QCoreApplication::translate("Settings", "--port: a device path is needed, for example %1")
                         .arg(examplePortName());
            return false;
        }
        if (!portsFromOptions)
            ports.clear();
        portsFromOptions = true;
        ports.append(value);
        return true;
    }
    if (name == QLatin1String("http-timeout")) {
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        if (!ok || !(seconds > 0) || seconds > 3600) {
            *error =
                QCoreApplication::translate("Settings", "--http-timeout: seconds from 0 to 3600 expected, not '%1'")
                    .arg(value);
            return false;
        }
        httpTimeoutMs = static_cast<int>(seconds * 1000 + 0.5);
        if (httpTimeoutMs < 1)
            httpTimeoutMs = 1;
        return true;
    }
    if (name == QLatin1String("journal")) {
        if (value.isEmpty()) {
            *error = QCoreApplication::translate("Settings", "--journal: a file path or 'off' is needed");
            return false;
        }
        journal = value;
        return true;
    }
    if (name == QLatin1String("language")) {
        const QString code = KnownLanguage(value);
        if (code.isEmpty()) {
            *error = QStringLiteral("--language: ") + UnknownLanguageText(value);
            return false;
        }
        language = code;
        return true;
    }
    *error = QCoreApplication::translate("Settings", "unknown option --%1").arg(name);
    return false;
}

bool Settings::applyEnvironment(const QProcessEnvironment& env, QString* error) {
    if (env.contains(QStringLiteral("QUORRIN_SERVER_URL"))) {
        const QString v = env.value(QStringLiteral("QUORRIN_SERVER_URL"));
        if (!isUsableHttpUrl(v)) {
            *error = QCoreApplication::translate("Settings", "QUORRIN_SERVER_URL: not an http URL: %1").arg(v);
            return false;
        }
        serverUrl = v;
    }
    if (env.contains(QStringLiteral("QUORRIN_PROBE_URL"))) {
        const QString v = env.value(QStringLiteral("QUORRIN_PROBE_URL"));
        if (!isUsableHttpUrl(v)) {
            *error = QCoreApplication::translate("Settings", "QUORRIN_PROBE_URL: not an http URL: %1").arg(v);
            return false;
        }
        probeUrl = v;
    }
    if (env.contains(QStringLiteral("QUORRIN_PORTS"))) {
        ports = env.value(QStringLiteral("QUORRIN_PORTS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    if (env.contains(QStringLiteral("QUORRIN_QUERY_KEY"))) {
        const QByteArray key = env.value(QStringLiteral("QUORRIN_QUERY_KEY")).toLatin1();
        if (key.isEmpty()) {
            *error = QCoreApplication::translate("Settings", "QUORRIN_QUERY_KEY is set but empty");
            return false;
        }
        queryKey = key;
    }
    if (env.contains(QStringLiteral("QUORRIN_JOURNAL"))) {
        const QString v = env.value(QStringLiteral("QUORRIN_JOURNAL"));
        if (v.isEmpty()) {
            *error = QCoreApplication::translate("Settings", "QUORRIN_JOURNAL is set but empty");
            return false;
        }
        journal = v;
    }
    return true;
}

QString Settings::defaultJournalPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorrin/calibrations.db");
}

} // namespace quorrin
