// quorrin-cli history | certificate: the calibration journal from a terminal.
#include "cli/command.h"
#include "common/option_reader.h"
#include "certificate/certificate.h"
#include "journal/journal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>

#include <optional>

namespace quorrin::cli {
namespace {

using journal::Journal;
using journal::JournalRecord;

// "--name value" or "--name=value"; the words that are not options come back in positional.
// False with a message on stderr.
bool ReadOptions(const QStringList& args, const QStringList& names, QMap<QString, QString>& values,
                 QStringList& positional) {
    QList<OptionSpec> specs;
    for (const QString& name : names)
        specs.append({name});
    const OptionsRead read = quorrin::ReadOptions(args, specs, OptionWords::Allowed);
    if (!read.ok()) {
        err() << "quorrin-cli: " << read.error << "\n";
        return false;
    }
    for (const OptionsRead::Option& option : read.options)
        values[option.name] = option.value;
    positional << read.words;
    return true;
}

// The journal of the settings, with --journal applied. Exit code 0 when it is open or does not exist yet
// (*journal left closed), 1 when it is off or cannot be read, 2 for a bad --journal.
int OpenJournal(Settings& settings, const QMap<QString, QString>& values, Journal& journal) {
    if (values.contains("journal")) {
        QString error;
        if (!settings.applyOption(QStringLiteral("journal"), values["journal"], &error)) {
            err() << "quorrin-cli: " << error << "\n";
            return 2;
        }
    }
    if (settings.journalOff()) {
        err() << "quorrin-cli: " << QCoreApplication::translate("quorrin-cli", "the calibration journal is off")
              << "\n";
        return 1;
    }
    const QString path = settings.journalPath();
    if (!QFileInfo::exists(path))
        return 0; // nothing recorded yet; reading does not create the file
    QString error;
    if (!journal.open(path, &error)) {
        err() << "quorrin-cli: " << QCoreApplication::translate("quorrin-cli", "calibration journal %1").arg(error)
              << "\n";
        return 1;
    }
    return 0;
}

// A date ("2026-12-01", local midnight) or a date and time ("2026-12-01T08:00", local unless it carries an
// offset or Z).
std::optional<QDateTime> ParseSince(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return date.startOfDay();
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

QString CsvField(const QString& s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString quoted = s;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Every field of a record, in the order of the CSV header; frames are one field, "; "-separated entries of
// "<sent UTC> <hex> = <reply>".
const QStringList kFields = {"id",       "started_utc", "started_offset", "ended_utc", "ended_offset",
                             "program",  "version",     "device",         "serial",    "model",
                             "method",   "weight_g",    "gravity_ms2",    "place",     "country",
                             "location", "outcome",     "cause",          "frames"};

QString FramesText(const JournalRecord& r) {
    QStringList parts;
    for (const journal::JournalFrame& f : r.frames)
        parts << journal::UtcText(f.sent) + QLatin1Char(' ') + f.hex + QStringLiteral(" = ") + f.reply;
    return parts.join(QStringLiteral("; "));
}

QStringList CsvRow(const JournalRecord& r) {
    const journal::JournalRun& run = r.run;
    return {QString::number(r.id),
            r.startedUtc,
            r.startedOffset,
            r.endedUtc,
            r.endedOffset,
            run.program,
            run.version,
            run.device,
            run.serial,
            run.model,
            run.method,
            run.weightGrams ? QString::number(*run.weightGrams) : QString(),
            run.gravity ? QString::number(*run.gravity, 'f', 4) : QString(),
            run.place,
            run.country,
            run.location,
            r.outcome,
            r.cause,
            FramesText(r)};
}

QJsonObject JsonRecord(const JournalRecord& r) {
    const journal::JournalRun& run = r.run;
    auto orNull = [](const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonArray frames;
    for (const journal::JournalFrame& f : r.frames)
        frames.append(QJsonObject{{"sent_utc", journal::UtcText(f.sent)}, {"hex", f.hex}, {"reply", f.reply}});
    return QJsonObject{
        {"id", r.id},
        {"started_utc", r.startedUtc},
        {"started_offset", r.startedOffset},
        {"ended_utc", orNull(r.endedUtc)},
        {"ended_offset", orNull(r.endedOffset)},
        {"program", run.program},
        {"version", run.version},
        {"device", run.device},
        {"serial", run.serial},
        {"model", run.model},
        {"method", run.method},
        {"weight_g", run.weightGrams ? QJsonValue(*run.weightGrams) : QJsonValue()},
        {"gravity_ms2", run.gravity ? QJsonValue(QString::number(*run.gravity, 'f', 4).toDouble()) : QJsonValue()},
        {"place", orNull(run.place)},
        {"country", orNull(run.country)},
        {"location", orNull(run.location)},
        {"outcome", r.outcome},
        {"cause", orNull(r.cause)},
        {"frames", frames},
    };
}

void PrintTable(const std::vector<JournalRecord>& records) {
    QList<QStringList> rows;
    rows << QStringList{
        QCoreApplication::translate("quorrin-cli", "ID"),     QCoreApplication::translate("quorrin-cli", "Started"),
        QCoreApplication::translate("quorrin-cli", "Serial"), QCoreApplication::translate("quorrin-cli", "Model"),
        QCoreApplication::translate("quorrin-cli", "Method"), QCoreApplication::translate("quorrin-cli", "Value"),
        QCoreApplication::translate("quorrin-cli", "Place"),  QCoreApplication::translate("quorrin-cli", "Outcome"),
        QCoreApplication::translate("quorrin-cli", "Program")};
    for (const JournalRecord& r : records) {
        QString result = r.outcome;
        if (!r.cause.isEmpty() && r.outcome == journal::outcome::kFailed)
            result += QStringLiteral(": ") + r.cause;
        rows << QStringList{QString::number(r.id),
                            journal::LocalText(r.startedUtc, r.startedOffset),
                            r.run.serial,
                            r.run.model,
                            r.run.method,
                            journal::ValueText(r.run),
                            journal::PlaceText(r.run),
                            result,
                            r.run.program + QLatin1Char(' ') + r.run.version};
    }
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        out() << line.trimmed() << "\n";
    }
}

int RunHistory(const QStringList& args, Settings& settings) {
    QMap<QString, QString> values;
    QStringList positional;
    if (!ReadOptions(args, {"serial", "since", "format", "journal"}, values, positional))
        return 2;
    if (!positional.isEmpty()) {
        err() << "quorrin-cli: "
              << QCoreApplication::translate("quorrin-cli", "unexpected argument '%1'").arg(positional.first()) << "\n";
        return 2;
    }
    const QString format = values.value("format", QStringLiteral("table"));
    if (format != QLatin1String("table") && format != QLatin1String("csv") && format != QLatin1String("json")) {
        err() << "quorrin-cli: " << QCoreApplication::translate("quorrin-cli", "--format must be table, csv or json")
              << "\n";
        return 2;
    }
    journal::JournalFilter filter;
    filter.serial = values.value("serial");
    if (values.contains("since")) {
        filter.since = ParseSince(values["since"]);
        if (!filter.since) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate(
                         "quorrin-cli", "--since needs a date (2026-12-01) or a date and time (2026-12-01T08:00), not "
                                        "'%1'")
                         .arg(values["since"])
                  << "\n";
            return 2;
        }
    }
    Journal journal;
    if (const int code = OpenJournal(settings, values, journal); code != 0)
        return code;
    std::vector<JournalRecord> records;
    if (journal.isOpen()) {
        QString error;
        auto listed = journal.list(filter, &error);
        if (!listed) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli", "calibration journal %1: %2").arg(journal.path(), error)
                  << "\n";
            return 1;
        }
        records = std::move(*listed);
    }
    if (format == QLatin1String("json")) {
        QJsonArray array;
        for (const JournalRecord& r : records)
            array.append(JsonRecord(r));
        out() << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else if (format == QLatin1String("csv")) {
        out() << kFields.join(QLatin1Char(',')) << "\r\n";
        for (const JournalRecord& r : records) {
            QStringList fields = CsvRow(r);
            for (QString& f : fields)
                f = CsvField(f);
            out() << fields.join(QLatin1Char(',')) << "\r\n";
        }
    } else if (records.empty()) {
        out() << QCoreApplication::translate("quorrin-cli", "No calibrations recorded.") << "\n";
    } else {
        PrintTable(records);
    }
    return 0;
}

int RunCertificate(const QStringList& args, Settings& settings) {
    QMap<QString, QString> values;
    QStringList positional;
    if (!ReadOptions(args, {"out", "page-size", "journal"}, values, positional))
        return 2;
    bool ok = false;
    const qint64 id = positional.size() == 1 ? positional.first().toLongLong(&ok) : 0;
    if (!ok || id <= 0 || !values.contains("out")) {
        err() << "quorrin-cli: "
              << QCoreApplication::translate("quorrin-cli", "certificate needs a record number and --out FILE.pdf")
              << "\n";
        return 2;
    }
    certificate::CertificatePage page = certificate::PageForLocale(QLocale::system());
    if (values.contains("page-size")) {
        const auto named = certificate::PageFromName(values["page-size"]);
        if (!named) {
            err() << "quorrin-cli: " << QCoreApplication::translate("quorrin-cli", "--page-size must be A4 or Letter")
                  << "\n";
            return 2;
        }
        page = *named;
    }
    Journal journal;
    if (const int code = OpenJournal(settings, values, journal); code != 0)
        return code;
    QString error;
    const auto record = journal.isOpen() ? journal.record(id, &error) : std::nullopt;
    if (!record) {
        if (error.isEmpty())
            err() << "quorrin-cli: " << QCoreApplication::translate("quorrin-cli", "no calibration record %1").arg(id)
                  << "\n";
        else
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli", "calibration journal %1: %2").arg(journal.path(), error)
                  << "\n";
        return 1;
    }
    if (!certificate::WriteCertificate(*record, values["out"], page, &error)) {
        err() << "quorrin-cli: " << error << "\n";
        return 1;
    }
    out() << values["out"] << "\n";
    return 0;
}

[[maybe_unused]] const bool registered =
    registerCommand({"history",
                     QT_TRANSLATE_NOOP(
                         "quorrin-cli",
                         "  history [--serial N] [--since DATE] [--format table|csv|json] [--journal PATH]\n"
                         "                                    the calibrations recorded in the journal, newest first"),
                     RunHistory}) &&
    registerCommand({"certificate",
                     QT_TRANSLATE_NOOP("quorrin-cli",
                                       "  certificate ID --out FILE.pdf [--page-size A4|Letter] [--journal PATH]\n"
                                       "                                    a one-page PDF of calibration record ID"),
                     RunCertificate},
                    true);

} // namespace
} // namespace quorrin::cli
