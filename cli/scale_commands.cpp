// quorrin-cli ports | detect | calibrate: the scale link from a terminal.
#include "cli/command.h"
#include "cli/max_wait.h"
#include "cli/scale_options.h"
#include "cli/scale_terminal_host.h"
#include "common/option_reader.h"
#include "common/system_clock.h"
#include "scale/calibration_run.h"
#include "scale/port_discovery.h"
#include "session/journal_recorder.h"
#include "session/scale_session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMap>

#include <algorithm>
#include <memory>
#include <optional>

namespace quorrin::cli {
namespace {

// "--name value" or "--name=value"; flags take no value. False with a message on stderr.
struct Parsed {
    QMap<QString, QString> values;
    QStringList flags;
};

bool ParseOptions(const QStringList& args, const QStringList& valued, const QStringList& flagNames, Settings& settings,
                  Parsed* parsed) {
    QList<OptionSpec> specs{{QStringLiteral("port"), OptionSpec::Value, true}};
    for (const QString& name : valued)
        specs.append({name});
    for (const QString& name : flagNames)
        specs.append({name, OptionSpec::Flag, true});
    const OptionsRead read = ReadOptions(args, specs, OptionWords::Refused);
    if (!read.ok()) {
        err() << "quorrin-cli: " << read.error << "\n";
        return false;
    }
    for (const OptionsRead::Option& option : read.options) {
        if (option.name == QLatin1String("port")) {
            QString error;
            if (!settings.applyOption(option.name, option.value, &error)) {
                err() << "quorrin-cli: " << error << "\n";
                return false;
            }
        } else if (flagNames.contains(option.name)) {
            parsed->flags << option.name;
        } else {
            parsed->values[option.name] = option.value;
        }
    }
    return true;
}

struct Discovered {
    bool found = false;
    QString serial;
    QString device;
};

Discovered Discover(session::ScaleSession& session, const QStringList& ports) {
    session.setCandidates(scale::CandidateDevices(ports));
    QEventLoop loop;
    QObject::connect(&session, &session::ScaleSession::trying, &loop, [](const QString& device, int k, int n) {
        err() << scale::TryingText(device, k, n) << "\n";
        err().flush();
    });
    QObject::connect(&session, &session::ScaleSession::detected, &loop, &QEventLoop::quit);
    session.detect();
    if (session.detecting()) // it may have finished already, with nothing that opens
        loop.exec();
    const scale::DetectResult& r = session.lastDetect();
    if (!r.found) {
        err() << scale::texts::kScaleError << "\n";
        for (const QString& line : scale::DescribeFailure(r))
            err() << "  " << line << "\n";
        err().flush();
        return {};
    }
    return {true, r.SerialNum, r.device};
}

// Command-line ports replace the environment's: settings arrive with QUORRIN_PORTS applied.
Settings WithCommandLinePorts(const Settings& settings) {
    Settings s = settings;
    s.ports.clear();
    return s;
}

int RunPorts(const QStringList& args, Settings& settings) {
    Settings s = WithCommandLinePorts(settings);
    Parsed parsed;
    if (!ParseOptions(args, {}, {}, s, &parsed))
        return 2;
    const QStringList ports = s.ports.isEmpty() ? settings.ports : s.ports;
    const auto candidates = scale::EnumPorts(scale::CandidateDevices(ports));
    if (candidates.empty()) {
        err() << QCoreApplication::translate("quorrin-cli", "No serial ports were found on this computer.") << "\n";
        return 1;
    }
    for (const auto& c : candidates)
        out() << c.device << "\n";
    return 0;
}

int RunDetect(const QStringList& args, Settings& settings) {
    Settings s = WithCommandLinePorts(settings);
    Parsed parsed;
    if (!ParseOptions(args, {}, {}, s, &parsed))
        return 2;
    SystemClock clock;
    session::ScaleSession session(clock, QStringLiteral("quorrin-cli"));
    const Discovered d = Discover(session, s.ports.isEmpty() ? settings.ports : s.ports);
    session.close();
    if (!d.found)
        return 1;
    out() << QCoreApplication::translate("quorrin-cli", "Scale's Serial Number:  %1").arg(d.serial) << "\n";
    out() << QCoreApplication::translate("quorrin-cli", "Device: %1").arg(d.device) << "\n";
    return 0;
}

int RunCalibrate(const QStringList& args, Settings& settings) {
    Settings s = WithCommandLinePorts(settings);
    Parsed parsed;
    if (!ParseOptions(args, {"weight", "gravity", "model", "max-wait", "journal"}, {"yes"}, s, &parsed))
        return 2;
    if (parsed.values.contains("journal")) {
        QString error;
        if (!s.applyOption(QStringLiteral("journal"), parsed.values["journal"], &error)) {
            err() << "quorrin-cli: " << error << "\n";
            return 2;
        }
    }
    std::optional<double> maxWait;
    if (parsed.values.contains("max-wait")) {
        maxWait = ParseSeconds(parsed.values["max-wait"]);
        if (!maxWait) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli",
                                                 "--max-wait needs a number of seconds above 0, not '%1'")
                         .arg(parsed.values["max-wait"])
                  << "\n";
            return 2;
        }
    }
    const bool weights = parsed.values.contains("weight");
    if (weights == parsed.values.contains("gravity")) {
        err() << "quorrin-cli: "
              << QCoreApplication::translate("quorrin-cli", "calibrate needs one of --weight GRAMS or --gravity VALUE")
              << "\n";
        return 2;
    }
    const QString model = parsed.values.value("model", QStringLiteral("USA"));
    if (!ModelRows().contains(model)) {
        err() << "quorrin-cli: "
              << QCoreApplication::translate("quorrin-cli", "--model must be one of: %1")
                     .arg(ModelRows().join(QStringLiteral(", ")))
              << "\n";
        return 2;
    }
    scale::CalibrationInput input;
    if (weights) {
        const auto grams = ParseGrams(parsed.values["weight"]);
        if (!grams) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli", "--weight needs whole grams, not '%1'")
                         .arg(parsed.values["weight"])
                  << "\n";
            return 2;
        }
        const WeightRange range = WeightRangeFor(model);
        if (*grams < range.min || *grams > range.max) {
            err() << InvalidWeightText(range) << "\n";
            return 2;
        }
        input.Choice = 1;
        input.Weight = static_cast<std::int16_t>(*grams);
    } else {
        const auto g = ParseGravity(parsed.values["gravity"]);
        if (!g) {
            err() << "quorrin-cli: "
                  << QCoreApplication::translate("quorrin-cli", "--gravity needs a number in m/s2, not '%1'")
                         .arg(parsed.values["gravity"])
                  << "\n";
            return 2;
        }
        if (!GravityInRange(*g)) {
            err() << InvalidGravityText() << "\n";
            return 2;
        }
        input.Choice = 2;
        input.gravity = *g;
    }

    SystemClock clock;
    TerminalHost host(clock, out(), parsed.flags.contains("yes"));
    session::ScaleSession session(clock, QStringLiteral("quorrin-cli"));
    // The run goes into the calibration journal; a journal problem is said on stderr and changes nothing else.
    session::JournalRecorder journal(session, s.journalOff() ? Settings::kJournalOff : s.journalPath());
    QObject::connect(&journal, &session::JournalRecorder::problemAfterRun, [](const QString& text) {
        err() << "quorrin-cli: " << text << "\n";
        err().flush();
    });
    const Discovered d = Discover(session, s.ports.isEmpty() ? settings.ports : s.ports);
    if (!d.found) {
        session.close();
        return 1;
    }
    out() << QCoreApplication::translate("quorrin-cli", "Scale's Serial Number:  %1 (%2)").arg(d.serial, d.device)
          << "\n";
    out().flush();

    session::RunRequest request;
    request.input = input;
    request.modelRow = model;
    request.place = journal::place::kTyped; // a value given on the command line
    bool succeeded = false;
    bool gaveUp = false;
    QEventLoop loop;
    QObject::connect(&session, &session::ScaleSession::runFinished, &loop, [&](bool ok) {
        succeeded = ok;
        loop.quit();
    });
    // --max-wait: a scale that keeps answering "not yet" would keep a script waiting for ever.
    const std::unique_ptr<Timer> limit = clock.createTimer();
    limit->setSingleShot(true);
    QObject::connect(limit.get(), &Timer::timeout, &loop, [&] {
        if (!session.runActive())
            return;
        gaveUp = true;
        session.cancelRun(QCoreApplication::translate("quorrin-cli", "no result within --max-wait"));
        loop.quit();
    });
    if (maxWait)
        limit->start(static_cast<int>(std::min(*maxWait * 1000.0, 2.0e9)));
    session.startRun(host, request);
    if (session.runActive())
        loop.exec();
    limit->stop();
    session.close();
    if (gaveUp) {
        err() << MaxWaitText(*maxWait) << "\n";
        return 1;
    }
    if (!succeeded) {
        err() << scale::texts::kScaleError << "\n";
        if (!session.lastFailure().isEmpty())
            err() << "  " << session.lastFailure() << "\n";
        return 1;
    }
    if (journal.lastRun() && journal.lastRun()->id > 0)
        out() << QCoreApplication::translate("quorrin-cli",
                                             "Calibration record %1 (quorrin-cli certificate %1 --out FILE.pdf)")
                     .arg(journal.lastRun()->id)
              << "\n";
    return 0;
}

[[maybe_unused]] const bool registered =
    registerCommand(
        {"ports",
         QT_TRANSLATE_NOOP("quorrin-cli",
                           "  ports [--port PATH]...            the serial devices, in the order they are tried"),
         RunPorts}) &&
    registerCommand(
        {"detect",
         QT_TRANSLATE_NOOP("quorrin-cli",
                           "  detect [--port PATH]...           find the scale; print its serial number and device"),
         RunDetect}) &&
    registerCommand(
        {"calibrate",
         QT_TRANSLATE_NOOP(
             "quorrin-cli",
             "  calibrate (--weight GRAMS | --gravity VALUE) [--model ROW] [--port PATH]... [--yes]\n          "
             "            [--max-wait SECONDS] [--journal PATH|off]\n"
             "                                    find the scale and calibrate it; --yes answers OK to every\n         "
             "  "
             "                         message, --model is a row of the wizard's model list (USA),\n"
             "                                    --max-wait ends a run that has not finished after SECONDS\n"
             "                                    (exit code 1; no limit by default)"),
         RunCalibrate});

} // namespace
} // namespace quorrin::cli
