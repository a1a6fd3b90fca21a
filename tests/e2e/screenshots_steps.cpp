// quorrin-screenshots-steps OUTDIR [PORT]: saves OUTDIR/<page name>[-state].png for steps 1 to 5 on the weights
// road, the scale error page and the success page in both its states, rendered by the real widgets. Step 1 is
// also shown searching: it is pointed at a port on which nothing answers (PORT, or a pseudo-terminal of its own
// on Linux), so discovery really runs.
// Run on a real X server (Xvfb) for the fonts and styles a user sees.
#include "common/system_clock.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/silent_port.h"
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
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    using namespace quorrin;
    QApplication app(argc, argv);
    test::ScreenshotSaver saver("quorrin-screenshots-steps");
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fputs("usage: quorrin-screenshots-steps OUTDIR [PORT]\n", stderr);
        return 2;
    }
    if (!saver.useFolder(args[1]))
        return 1;
    test::SilentPort silent(args.value(2));
    if (silent.device().isEmpty()) {
        std::fputs("quorrin-screenshots-steps: no silent port (give one as PORT)\n", stderr);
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
        settle(100); // the window is laid out and mapped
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

    // The later steps as they look after a scale with serial number 12345678 was found.
    readScale.SerialNum = QStringLiteral("12345678");
    readScale.ModelNum = 1;
    save(wizard.page<CalibrationOptionPage>());
    auto& weight = wizard.page<DisplayValuePage>();
    save(weight);
    weight.txtWeight->setText(QStringLiteral("2000"));
    weight.Weight = 2000;
    weight.FillLabel();
    auto& data = wizard.page<ScaleDataPage>();
    save(data);
    data.lblStatus->setText(QStringLiteral("Calibration Status:  Calibrating scale..."));
    for (QPushButton* b : {data.cmdBack, data.cmdHelp, data.cmdExit})
        b->setEnabled(false);
    save(data, "running");

    auto& success = wizard.page<CaliSuccessPage>();
    save(success, "waiting");
    for (int tick = 0; tick < 11; ++tick)
        emit success.Timer1->timeout();
    save(success, "done");
    return saver.failures() == 0 ? 0 : 1;
}
