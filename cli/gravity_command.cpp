// quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION [--country C] | add ... | compute ...:
// the shared gravity list from a terminal, and normal gravity where the list has no value. Entries go to stdout one a
// line, as the wizard's lists would hold them; the messages the wizard would show go to stderr as "[title] text".
#include "cli/command.h"
#include "cli/scale_options.h"
#include "common/option_reader.h"
#include "common/system_clock.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "query/statements.h"

#include <QCoreApplication>

#include <cmath>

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
          << QCoreApplication::translate(
                 "quorrin-cli",
                 "usage: quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION [--country C] |\n"
                 "       add --location L --country C --value V | compute --latitude DEG "
                 "--height M\n"
                 "       [--server URL] [--http-timeout S]\n");
    return 2;
}

// The options each subcommand takes besides --server and --http-timeout.
QList<OptionSpec> OwnOptions(const QString& sub) {
    if (sub == QLatin1String("add"))
        return {{QStringLiteral("location")}, {QStringLiteral("country")}, {QStringLiteral("value")}};
    if (sub == QLatin1String("lookup"))
        return {{QStringLiteral("country")}};
    if (sub == QLatin1String("compute"))
        return {{QStringLiteral("latitude")}, {QStringLiteral("height")}};
    return {};
}

// Normal gravity for a place the list does not know; needs no server.
int RunCompute(const OptionsRead& read) {
    double numbers[2] = {0, 0};
    const char* names[2] = {"latitude", "height"};
    const char* units[2] = {QT_TRANSLATE_NOOP("quorrin-cli", "degrees (north positive)"),
                            QT_TRANSLATE_NOOP("quorrin-cli", "metres")};
    for (int k = 0; k < 2; ++k) {
        const QString name = QLatin1String(names[k]);
        if (!read.has(name))
            return Usage(QCoreApplication::translate("quorrin-cli", "compute needs --latitude DEG and --height M"));
        bool ok = false;
        numbers[k] = read.value(name).trimmed().toDouble(&ok); // "." is the point, whatever the locale
        if (!ok || !std::isfinite(numbers[k])) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli", "--%1 needs a number in %2, not '%3'")
                         .arg(name, QCoreApplication::translate("quorrin-cli", units[k]), read.value(name))
                  << "\n";
            return 2;
        }
    }
    const std::string_view fault = rules::NormalGravityFault(numbers[0], numbers[1]);
    if (!fault.empty()) {
        err() << "quorrin-cli: " << TrRule(fault) << "\n";
        return 2;
    }
    out() << QString::number(rules::NormalGravity(numbers[0], numbers[1]), 'f', 4) << "\n";
    return 0;
}

// A location listed in several countries and no --country: name them and let the user choose.
int AskForCountry(GravityList& list, const QString& location) {
    struct Collect final : ListSink {
        QStringList items;
        void addItem(const QString& text) override { items << text; }
    };
    Collect countries;
    list.PopulateCountryList(countries);
    QStringList having;
    for (const QString& country : countries.items) {
        Collect locations;
        list.PopulateCityList(locations, country);
        for (const QString& l : locations.items)
            if (QString::compare(l, location, Qt::CaseInsensitive) == 0)
                having << country;
    }
    err() << "quorrin-cli: "
          << (having.isEmpty()
                  ? QCoreApplication::translate(
                        "quorrin-cli", "'%1' is in the gravity list for several countries; say which with --country "
                                       "COUNTRY")
                        .arg(location)
                  : QCoreApplication::translate(
                        "quorrin-cli", "'%1' is in the gravity list for several countries (%2); say which with "
                                       "--country COUNTRY")
                        .arg(location, having.join(QStringLiteral(", "))))
          << "\n";
    return 2;
}

int ExitCode(GravityOutcome outcome) {
    return outcome == GravityOutcome::Done ? 0 : 1;
}

int RunGravity(const QStringList& args, Settings& settings) {
    if (args.isEmpty())
        return Usage(QCoreApplication::translate("quorrin-cli", "a subcommand is needed"));
    const QString sub = args.first();
    QList<OptionSpec> specs = OwnOptions(sub);
    specs.append({QStringLiteral("server"), OptionSpec::Value, true});
    specs.append({QStringLiteral("http-timeout"), OptionSpec::Value, true});
    const OptionsRead read = ReadOptions(args.mid(1), specs, OptionWords::Allowed);
    if (!read.ok())
        return Usage(read.error);
    for (const OptionsRead::Option& option : read.options) {
        if (option.name != QLatin1String("server") && option.name != QLatin1String("http-timeout"))
            continue;
        QString error;
        if (!settings.applyOption(option.name, option.value, &error))
            return Usage(error);
    }
    const QStringList& words = read.words;
    if (sub == QLatin1String("compute")) {
        if (!words.isEmpty())
            return Usage(QCoreApplication::translate("quorrin-cli", "compute takes only --latitude and --height"));
        return RunCompute(read);
    }

    SystemClock clock;
    QtHttpPoster poster(clock, settings.httpTimeoutMs);
    PrintedMessages messages;
    QueryTransport transport(poster, messages, settings.queryKey);
    GravityList list(transport, messages, settings.serverUrl);
    PrintedList printed;

    if (sub == QLatin1String("countries")) {
        if (!words.isEmpty())
            return Usage(QCoreApplication::translate("quorrin-cli", "countries takes no argument"));
        list.PopulateCountryList(printed);
        out().flush();
        return ExitCode(list.lastOutcome());
    }
    if (sub == QLatin1String("locations") || sub == QLatin1String("lookup")) {
        if (words.size() != 1)
            return Usage(
                QCoreApplication::translate("quorrin-cli", "%1 takes one name (quote it when it has spaces)").arg(sub));
        if (sub == QLatin1String("locations")) {
            list.PopulateCityList(printed, words.first());
            out().flush();
            return ExitCode(list.lastOutcome());
        }
        const QString& location = words.first();
        const bool inCountry = read.has(QStringLiteral("country"));
        const QString country = read.value(QStringLiteral("country"));
        const float g = inCountry ? list.GetGravity(location, country) : list.GetGravity(location);
        if (!inCountry && list.lastOutcome() == GravityOutcome::Done && list.lastRowCount() > 1)
            return AskForCountry(list, location); // the last row would be a guess
        out() << QString::fromStdString(GravityText(g)) << "\n";
        out().flush();
        if (list.lastOutcome() != GravityOutcome::Done)
            return 1;
        if (g == 0.0f) {
            err() << "quorrin-cli: "
                  << (inCountry
                          ? QCoreApplication::translate("quorrin-cli", "the gravity list has no value for '%1' in '%2'")
                                .arg(location, country)
                          : QCoreApplication::translate("quorrin-cli", "the gravity list has no value for '%1'")
                                .arg(location))
                  << "\n";
            return 1;
        }
        return 0;
    }
    if (sub == QLatin1String("add")) {
        if (!words.isEmpty())
            return Usage(
                QCoreApplication::translate("quorrin-cli", "add takes only --location, --country and --value"));
        for (const char* needed : {"location", "country", "value"})
            if (!read.has(QLatin1String(needed)))
                return Usage(QCoreApplication::translate("quorrin-cli", "add needs --%1").arg(QLatin1String(needed)));
        // The checks of the wizard's typed road, with its messages.
        const QString country = read.value(QStringLiteral("country")).trimmed();
        const QString location = read.value(QStringLiteral("location")).trimmed();
        if (const rules::Notice* missing = rules::MissingPlace(country.isEmpty(), location.isEmpty())) {
            messages.showMessage({TrRule(missing->title), TrRule(missing->text), MessageIcon::Warning});
            return 1;
        }
        const std::optional<float> g = ParseGravity(read.value(QStringLiteral("value")));
        if (!g || !rules::GravityInRange(*g)) {
            messages.showMessage(
                {TrRule(rules::kInvalidGravity.title), TrRule(rules::kInvalidGravity.text), MessageIcon::Information});
            return 1;
        }
        list.InsertToDatabase(location, *g, country);
        return ExitCode(list.lastOutcome());
    }
    return Usage(QCoreApplication::translate("quorrin-cli", "unknown subcommand '%1'").arg(sub));
}

const bool registered = registerCommand(
    {"gravity",
     QT_TRANSLATE_NOOP("quorrin-cli",
                       "  gravity countries                 the countries of the gravity list\n"
                       "  gravity locations COUNTRY         the locations listed for COUNTRY\n"
                       "  gravity lookup LOCATION [--country C]\n"
                       "                                    the gravity value of LOCATION (in C) in m/s2\n"
                       "  gravity add --location L --country C --value V\n"
                       "                                    add a location (V from 9.7 to 9.91 m/s2)\n"
                       "  gravity compute --latitude DEG --height M\n"
                       "                                    normal gravity at a latitude (north positive)\n"
                       "                                    and height above sea level (WELMEC formula)\n"
                       "      options: --server URL (the list service), --http-timeout S"),
     &RunGravity});

} // namespace
} // namespace quorrin::cli
