// quorrin-screenshots OUTDIR [LOGO.png]: saves OUTDIR/<page name>.png for each page of the shell and the
// information pages, rendered by the real widgets with their loaded texts, and the logo at 256 pixels when
// LOGO.png is given. Run on a real X server (Xvfb) for the fonts and styles a user sees.
#include "common/system_clock.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/stand_ins.h"
#include "wizard/help_page.h"
#include "wizard/look.h"
#include "wizard/not_connected_page.h"
#include "wizard/quit_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/requirements_page.h"
#include "wizard/startup_page.h"
#include "wizard/welcome_page.h"
#include "wizard/wizard.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace quorrin;
    QApplication app(argc, argv);
    test::ScreenshotSaver saver("quorrin-screenshots");
    const QStringList args = QApplication::arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fputs("usage: quorrin-screenshots OUTDIR [LOGO.png]\n", stderr);
        return 2;
    }
    if (args.size() == 3 && !drawLogo(256).save(args[2])) {
        std::fprintf(stderr, "quorrin-screenshots: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    if (!saver.useFolder(args[1]))
        return 1;
    SystemClock clock;
    test::AlwaysReachable probe;
    test::NoDialogs dialogs;
    Wizard wizard(clock, dialogs, probe, Settings{});

    auto save = [&](Page& page) {
        page.open();
        QApplication::processEvents(); // one pass so that the window is laid out and mapped
        saver.save(page, page.objectName() + QStringLiteral(".png"));
    };
    save(wizard.page<StartUpPage>());
    wizard.page<StartUpPage>().Timer1->stop(); // a still picture: the sequence must not move on
    save(wizard.page<NotConnectedPage>());
    save(wizard.page<WelcomePage>());
    save(wizard.page<RequirementsPage>());
    save(wizard.page<HelpPage>());
    save(wizard.page<ReadScalePage>());
    save(wizard.page<QuitPage>());
    return saver.failures() == 0 ? 0 : 1;
}
