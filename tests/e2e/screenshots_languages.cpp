// quorrin-screenshots-languages OUTDIR: saves the welcome page, step 4 on the weights road and the success page
// in German, French and Spanish as OUTDIR/<page name>[-state]-<language>.png, rendered by the real widgets;
// step 4 and the success page come from a real weights run of quorrin-scale-sim in each language, so the
// success page shows its Save Certificate button. Run on a real X server (Xvfb) for the fonts and styles a
// user sees.
#include "common/language.h"
#include "common/system_clock.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/stand_ins.h"
#include "tests/support/scale_simulator.h"
#include "wizard/cali_success_page.h"
#include "wizard/calibration_option_page.h"
#include "wizard/display_value_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/welcome_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace quorrin;
    QApplication app(argc, argv);
    test::ScreenshotSaver saver("quorrin-screenshots-languages");
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: quorrin-screenshots-languages OUTDIR\n", stderr);
        return 2;
    }
    if (!saver.useFolder(args[1]))
        return 1;
    for (const QString& language : Languages()) {
        if (language == QLatin1String("en"))
            continue; // the English pages are the other programs' pictures
        Translations translations;
        if (!translations.load(language)) {
            std::fprintf(stderr, "quorrin-screenshots-languages: no translation for %s\n", qPrintable(language));
            return 1;
        }
        translations.install();
        test::ScaleSimulator sim({QStringLiteral("--statuses"), QStringLiteral("0,1,7,255")});
        if (!sim.started()) {
            std::fprintf(stderr, "quorrin-screenshots-languages: %s\n", qPrintable(sim.error()));
            return 1;
        }
        QTemporaryDir journalDir;
        Settings settings;
        settings.ports = {sim.device()};
        settings.journal = journalDir.filePath(QStringLiteral("calibrations.db"));
        SystemClock clock;
        test::AlwaysReachable probe;
        test::NoDialogs dialogs;
        Wizard wizard(clock, dialogs, probe, settings);
        test::PageWatch watch(wizard, "quorrin-screenshots-languages");
        auto reach = [&](const char* name, int ms) { return watch.reach(name, ms); };
        auto shoot = [&](Page& page, const char* state = nullptr) {
            test::settle(100); // laid out and mapped
            saver.save(page, page.objectName() + (state ? QStringLiteral("-") + QLatin1String(state) : QString()) +
                                 QLatin1Char('-') + language + QStringLiteral(".png"));
        };

        auto& welcome = wizard.page<WelcomePage>();
        welcome.open();
        shoot(welcome);
        welcome.hide();
        auto& readScale = wizard.page<ReadScalePage>();
        readScale.open();
        readScale.cboModelOrvane->setCurrentIndex(readScale.cboModelOrvane->findText(QStringLiteral("Germany")));
        readScale.cmdNext->click();
        if (!reach(CalibrationOptionPage::kName, 15000))
            return 1;
        wizard.page<CalibrationOptionPage>().cmdNext->click();
        if (!reach(DisplayValuePage::kName, 5000))
            return 1;
        auto& weight = wizard.page<DisplayValuePage>();
        weight.txtWeight->setText(QStringLiteral("2000"));
        shoot(weight);
        weight.cmdNext->click();
        if (!reach(ScaleDataPage::kName, 5000))
            return 1;
        wizard.page<ScaleDataPage>().cmdNext->click(); // the prompts are answered at once by NoDialogs
        if (!reach(CaliSuccessPage::kName, 40000))
            return 1;
        auto& success = wizard.page<CaliSuccessPage>();
        for (int tick = 0; tick < 11; ++tick)
            emit success.Timer1->timeout();
        shoot(success, "done");
        sim.closeInput();
        sim.waitForExit(5000);
    }
    return saver.failures() == 0 ? 0 : 1;
}
