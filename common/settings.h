#pragma once
// Run-time settings of the wizard and the command-line tool: the values come from the command line and the
// environment, with built-in defaults. The calibration journal's file is the one thing they write.

#include "rules/rules.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorrin {

struct Settings {
    static inline const QString kDefaultServerUrl =
        QStringLiteral("http://127.0.0.1:8471") + QLatin1String(rules::kEndpointPath);
    static inline const QString kDefaultProbeUrl = QStringLiteral("http://example.com");
    static inline const QByteArray kDefaultQueryKey =
        QByteArray(rules::kDefaultQueryKey.data(), static_cast<qsizetype>(rules::kDefaultQueryKey.size()));

    QString serverUrl = kDefaultServerUrl;
    QString probeUrl = kDefaultProbeUrl;
    QStringList ports;             // device paths to try instead of the machine's serial ports
    bool portsFromOptions = false; // the first --port replaces the ports of the files and environment
    QByteArray queryKey = kDefaultQueryKey;
    int httpTimeoutMs = 30000;
    // The calibration journal's file, or kJournalOff. Empty: defaultJournalPath(), found when needed.
    QString journal;
    static inline const QString kJournalOff = QStringLiteral("off");
    // $XDG_DATA_HOME/quorrin/calibrations.db
    static QString defaultJournalPath();
    QString journalPath() const { return journal.isEmpty() ? defaultJournalPath() : journal; }
    bool journalOff() const { return journal == kJournalOff; }
    // The language of the texts, one of Languages() (common/language.h); empty: the system's.
    QString language;

    // QUORRIN_SERVER_URL, QUORRIN_PROBE_URL, QUORRIN_PORTS (':'-separated), QUORRIN_QUERY_KEY,
    // QUORRIN_JOURNAL.
    // False with a message when a value is malformed.
    bool applyEnvironment(const QProcessEnvironment& env, QString* error);

    // One command-line option by its long name without dashes ("server", "probe-url", "port",
    // "http-timeout", "journal", "language"). False with a message for a malformed value.
    bool applyOption(const QString& name, const QString& value, QString* error);
};

// An http or https URL with a host; anything else is refused.
bool isUsableHttpUrl(const QString& url);

} // namespace quorrin
