// quorrin-screenshots-steps OUTDIR [SILENT-PORT SCALE-PORT]: saves OUTDIR/<page name>[-state].png for steps 1
// to 5 on the weights road, the scale error page and the success page in both its states, rendered by the real
// widgets. Step 1 is also shown searching: it is pointed at a port on which nothing answers, so discovery
// really runs. Steps 3 to 5 and the success page come from a real weights run of quorrin-scale-sim. Without
// ports (Linux only) the program makes both itself (tests/e2e/screenshot_ports.h).
// Run on a real X server (Xvfb) for the fonts and styles a user sees.
#include "common/system_clock.h"
#include "tests/e2e/screenshot_ports.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/stand_ins.h"
#include "wizard/cali_success_page.h"
#include "wizard/calibration_option_page.h"
#include "wizard/display_value_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    using namespace quorrin;
    QApplication app(argc, argv);
    test::ScreenshotSaver saver("quorrin-screenshots-steps");
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 && args.size() != 4) {
        std::fputs("usage: quorrin-screenshots-steps OUTDIR [SILENT-PORT SCALE-PORT]\n", stderr);
        return 2;
    }
    if (!saver.useFolder(args[1]))
        return 1;
    test::SilentPort silent(args.value(2));
    if (silent.device().isEmpty()) {
        std::fputs("quorrin-screenshots-steps: no silent port (give one as SILENT-PORT)\n", stderr);
        return 1;
    }
    SystemClock clock;
    test::AlwaysReachable probe;
    test::NoDialogs dialogs;
    Settings settings;
    settings.ports = {silent.device()};
    Wizard wizard(clock, dialogs, probe, settings);

    auto save = [&](Page& page, const char* state = nullptr) {
        page.open();
        test::settle(100); // the window is laid out and mapped
        saver.save(page, page.objectName() + (state ? QStringLiteral("-") + QLatin1String(state) : QString()) +
                             QStringLiteral(".png"));
    };

    auto& readScale = wizard.page<ReadScalePage>();
    save(readScale);
    readScale.cboModelOrvane->setCurrentIndex(readScale.cboModelOrvane->findText(QStringLiteral("Germany")));
    readScale.cmdNext->click(); // searches the silent pseudo-terminal for 4 s
    save(readScale, "searching");
    QEventLoop untilError;
    QObject::connect(&wizard, &Wizard::pageOpened, &untilError, [&](const QString& name) {
        if (name == QLatin1String(ErrorScaleComPage::kName))
            untilError.quit();
    });
    QTimer::singleShot(15000, &untilError, &QEventLoop::quit);
    untilError.exec();
    save(wizard.page<ErrorScaleComPage>());
    wizard.page<ErrorScaleComPage>().hide();

    // The later steps on a real weights run of the simulated scale (serial number 12345678), so each page
    // shows what it shows a user: the number found, the weight typed, the run under way, and the success
    // page with its Save Certificate button.
    test::SimulatedScalePort sim(args.value(3));
    if (sim.device().isEmpty()) {
        std::fprintf(stderr, "quorrin-screenshots-steps: %s\n", qPrintable(sim.error()));
        return 1;
    }
    QTemporaryDir journalDir;
    Settings runSettings = settings;
    runSettings.ports = {sim.device()};
    runSettings.journal = journalDir.filePath(QStringLiteral("calibrations.db"));
    Wizard run(clock, dialogs, probe, runSettings);
    test::PageWatch watch(run, "quorrin-screenshots-steps");
    auto reach = [&](const char* name, int ms) { return watch.reach(name, ms); };
    // Saves a page the wizard itself has opened.
    auto shoot = [&](Page& page, const char* state = nullptr) {
        test::settle(100);
        saver.save(page, page.objectName() + (state ? QStringLiteral("-") + QLatin1String(state) : QString()) +
                             QStringLiteral(".png"));
    };

    auto& runScale = run.page<ReadScalePage>();
    runScale.open();
    runScale.cboModelOrvane->setCurrentIndex(runScale.cboModelOrvane->findText(QStringLiteral("Germany")));
    runScale.cmdNext->click();
    if (!reach(CalibrationOptionPage::kName, 15000))
        return 1;
    auto& option = run.page<CalibrationOptionPage>();
    shoot(option);
    option.cmdNext->click();
    if (!reach(DisplayValuePage::kName, 5000))
        return 1;
    auto& weight = run.page<DisplayValuePage>();
    shoot(weight);
    weight.txtWeight->setText(QStringLiteral("2000"));
    weight.cmdNext->click();
    if (!reach(ScaleDataPage::kName, 5000))
        return 1;
    auto& data = run.page<ScaleDataPage>();
    shoot(data);
    data.cmdNext->click();
    test::settle(1500); // the scale has taken the command and is being polled
    shoot(data, "running");
    if (!reach(CaliSuccessPage::kName, 40000))
        return 1;
    auto& success = run.page<CaliSuccessPage>();
    shoot(success, "waiting");
    for (int tick = 0; tick < 11; ++tick)
        emit success.Timer1->timeout();
    shoot(success, "done");
    return saver.failures() == 0 ? 0 : 1;
}
