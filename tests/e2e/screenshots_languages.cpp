// quorrin-screenshots-languages OUTDIR: saves the welcome page, step 4 on the weights road and the success page
// in German, French and Spanish as OUTDIR/<page name>[-state]-<language>.png, rendered by the real widgets.
// Run on a real X server (Xvfb) for the fonts and styles a user sees.
#include "common/language.h"
#include "common/system_clock.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/stand_ins.h"
#include "wizard/cali_success_page.h"
#include "wizard/display_value_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/welcome_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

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
        SystemClock clock;
        test::AlwaysReachable probe;
        test::NoDialogs dialogs;
        Wizard wizard(clock, dialogs, probe, Settings{});
        auto save = [&](Page& page, const char* state = nullptr) {
            page.open();
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit); // laid out and mapped
            loop.exec();
            saver.save(page, page.objectName() + (state ? QStringLiteral("-") + QLatin1String(state) : QString()) +
                                 QLatin1Char('-') + language + QStringLiteral(".png"));
            page.hide();
        };
        save(wizard.page<WelcomePage>());
        auto& readScale = wizard.page<ReadScalePage>();
        readScale.SerialNum = QStringLiteral("12345678");
        readScale.ModelNum = 1;
        auto& weight = wizard.page<DisplayValuePage>();
        weight.open();
        weight.txtWeight->setText(QStringLiteral("2000"));
        save(weight);
        auto& success = wizard.page<CaliSuccessPage>();
        success.open();
        for (int tick = 0; tick < 11; ++tick)
            emit success.Timer1->timeout();
        save(success, "done");
    }
    return saver.failures() == 0 ? 0 : 1;
}
