// quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION | add ...: the shared gravity list
// from a terminal. Entries go to stdout one a line, as the wizard's lists would hold them; the messages
// the wizard would show go to stderr as "[title] text".
#include "cli/command.h"
#include "cli/scale_options.h"
#include "common/system_clock.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "query/statements.h"

#include <QMap>

namespace quorrin::cli {
namespace {

class PrintedMessages final : public DialogService {
public:
    void showMessage(const Message& message) override {
        QString text = message.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        err() << "[" << (message.title.isEmpty() ? kProgramTitle : message.title) << "] " << text << "\n";
        err().flush();
        ++shown;
    }
    int shown = 0;
};

class PrintedList final : public ListSink {
public:
    void addItem(const QString& text) override { out() << text << "\n"; }
};

int Usage(const QString& problem) {
    err() << "quorrin-cli gravity: " << problem << "\n"
          << "usage: quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION |\n"
          << "       add --location L --country C --value V   [--server URL] [--http-timeout S]\n";
    return 2;
}

int ExitCode(GravityOutcome outcome) {
    return outcome == GravityOutcome::Done ? 0 : 1;
}

int RunGravity(const QStringList& args, Settings& settings) {
    if (args.isEmpty())
        return Usage(QStringLiteral("a subcommand is needed"));
    const QString sub = args.first();
    QStringList words;
    QMap<QString, QString> values;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            words << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return Usage(QStringLiteral("--%1 needs a value").arg(name));
        }
        if (name == QLatin1String("server") || name == QLatin1String("http-timeout")) {
            QString error;
            if (!settings.applyOption(name, value, &error))
                return Usage(error);
        } else if (sub == QLatin1String("add") &&
                   (name == QLatin1String("location") || name == QLatin1String("country") ||
                    name == QLatin1String("value"))) {
            if (values.contains(name))
                return Usage(QStringLiteral("--%1 given twice").arg(name));
            values[name] = value;
        } else {
            return Usage(QStringLiteral("unknown option --%1").arg(name));
        }
    }

    SystemClock clock;
    QtHttpPoster poster(clock, settings.httpTimeoutMs);
    PrintedMessages messages;
    QueryTransport transport(poster, messages, settings.queryKey);
    GravityList list(transport, messages, settings.serverUrl);
    PrintedList printed;

    if (sub == QLatin1String("countries")) {
        if (!words.isEmpty())
            return Usage(QStringLiteral("countries takes no argument"));
        list.PopulateCountryList(printed);
        out().flush();
        return ExitCode(list.lastOutcome());
    }
    if (sub == QLatin1String("locations") || sub == QLatin1String("lookup")) {
        if (words.size() != 1)
            return Usage(QStringLiteral("%1 takes one name (quote it when it has spaces)").arg(sub));
        if (sub == QLatin1String("locations")) {
            list.PopulateCityList(printed, words.first());
            out().flush();
            return ExitCode(list.lastOutcome());
        }
        const float g = list.GetGravity(words.first());
        out() << QString::fromStdString(GravityText(g)) << "\n";
        out().flush();
        if (list.lastOutcome() != GravityOutcome::Done)
            return 1;
        if (g == 0.0f) {
            err() << "quorrin-cli: the gravity list has no value for '" << words.first() << "'\n";
            return 1;
        }
        return 0;
    }
    if (sub == QLatin1String("add")) {
        if (!words.isEmpty())
            return Usage(QStringLiteral("add takes only --location, --country and --value"));
        for (const char* needed : {"location", "country", "value"})
            if (!values.contains(QLatin1String(needed)))
                return Usage(QStringLiteral("add needs --%1").arg(QLatin1String(needed)));
        // The checks of the wizard's typed road, with its messages.
        const QString country = values.value(QStringLiteral("country")).trimmed();
        const QString location = values.value(QStringLiteral("location")).trimmed();
        if (const rules::Notice* missing = rules::MissingPlace(country.isEmpty(), location.isEmpty())) {
            messages.showMessage({RuleText(missing->title), RuleText(missing->text), MessageIcon::Warning});
            return 1;
        }
        const std::optional<float> g = ParseGravity(values.value(QStringLiteral("value")));
        if (!g || !rules::GravityInRange(*g)) {
            messages.showMessage({RuleText(rules::kInvalidGravity.title), RuleText(rules::kInvalidGravity.text),
                                  MessageIcon::Information});
            return 1;
        }
        list.InsertToDatabase(location, *g, country);
        return ExitCode(list.lastOutcome());
    }
    return Usage(QStringLiteral("unknown subcommand '%1'").arg(sub));
}

const bool registered =
    registerCommand({"gravity",
                     "  gravity countries                 the countries of the gravity list\n"
                     "  gravity locations COUNTRY         the locations listed for COUNTRY\n"
                     "  gravity lookup LOCATION           the gravity value of LOCATION in m/s2\n"
                     "  gravity add --location L --country C --value V\n"
                     "                                    add a location (V from 9.7 to 9.91 m/s2)\n"
                     "      options: --server URL (the list service), --http-timeout S",
                     &RunGravity});

} // namespace
} // namespace quorrin::cli
