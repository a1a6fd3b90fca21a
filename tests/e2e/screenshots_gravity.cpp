// quorrin-screenshots-gravity OUTDIR: saves the gravity page on both roads, filled from a quorrin-gravityd
// it starts on a free 127.0.0.1 port with a seeded temporary database:
//   OUTDIR/frmGravityFactor-list.png   a country and location picked from the list
//   OUTDIR/frmGravityFactor-typed.png  country, location and value typed in
// Run on a real X server (Xvfb) for the fonts and styles a user sees.
#include "common/system_clock.h"
#include "tests/e2e/screenshot_saver.h"
#include "tests/e2e/stand_ins.h"
#include "tests/support/service_process.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>

namespace {

class PrintedDialogs final : public quorrin::DialogService {
public:
    void showMessage(const quorrin::Message& m) override {
        std::fprintf(stderr, "quorrin-screenshots-gravity: message: %s\n", qPrintable(m.text));
        ++shown;
    }
    int shown = 0;
};

} // namespace

int main(int argc, char** argv) {
    using namespace quorrin;
    QApplication app(argc, argv);
    test::ScreenshotSaver saver("quorrin-screenshots-gravity");
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: quorrin-screenshots-gravity OUTDIR\n", stderr);
        return 2;
    }
    if (!saver.useFolder(args[1]))
        return 1;
    test::GravityServiceProcess service;
    if (!service.start()) {
        std::fprintf(stderr, "quorrin-screenshots-gravity: %s\n", qPrintable(service.failure()));
        return 1;
    }
    Settings settings;
    settings.serverUrl = service.url();
    SystemClock clock;
    test::AlwaysReachable probe;
    PrintedDialogs dialogs;
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.page<ReadScalePage>().SerialNum = QStringLiteral("12345678");

    GravityFactorPage& page = wizard.page<GravityFactorPage>();
    page.open();
    auto choose = [](QComboBox* combo, const QString& text) {
        const int row = combo->findText(text);
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    };
    choose(page.cboGCountryList, QStringLiteral("Canada"));
    choose(page.cboGCityList, QStringLiteral("Ottawa"));

    auto save = [&](const QString& name) {
        QApplication::processEvents(); // one pass so that the window is laid out and mapped
        saver.save(page, name);
    };
    save(QStringLiteral("frmGravityFactor-list.png"));

    page.Option2->setChecked(true);
    page.txtCountry->setText(QStringLiteral("Utopia"));
    page.txtLocation->setText(QStringLiteral("Springfield"));
    page.txtGravity->setText(QStringLiteral("9.78"));
    page.txtGravity->setFocus();
    save(QStringLiteral("frmGravityFactor-typed.png"));
    service.stop();
    return saver.failures() == 0 && dialogs.shown == 0 ? 0 : 1;
}
