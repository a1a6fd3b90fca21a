// The wizard in each of its languages on a real X server:
//   - every page, side window and dialog opened in English, German, French and Spanish, in the states that
//     hold its longest texts: no text is cut off (a label's lines fit its width by the font's metrics, or it
//     wraps within its height; a button or option shows its whole caption), no control overlaps another or
//     the window's edge, and the window fits on the screen;
//   - the weights road walked in German from the start-up page to the success page, the frames at the
//     simulated scale the same as in English.
#include "common/language.h"
#include "tests/e2e/stand_ins.h"
#include "tests/e2e/wizard_walk.h"
#include "tests/support/scale_simulator.h"
#include "tests/support/wizard_http_server.h"
#include "wizard/cali_success_page.h"
#include "wizard/calibration_option_page.h"
#include "wizard/display_value_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/gravity_compute_dialog.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/help_page.h"
#include "wizard/not_connected_page.h"
#include "wizard/qt_connection_probe.h"
#include "wizard/quit_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/requirements_page.h"
#include "wizard/scale_data_page.h"
#include "wizard/startup_page.h"
#include "wizard/welcome_page.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quorrin::test {
namespace {

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What is cut off or overlaps in `window` as it is drawn now, one line each.
QStringList layoutFaults(QWidget& window) {
    QStringList faults;
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->window() != &window)
            continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            controls << w;
    }
    for (QWidget* w : controls) {
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QRect area = label->contentsRect();
            const QFontMetrics fm = label->fontMetrics();
            QString text = QString(label->text()).remove(QLatin1Char('\r'));
            if (label->buddy()) // the access key's '&' is not drawn ("&&" is one '&')
                text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
            if (label->wordWrap()) {
                if (label->heightForWidth(area.width()) > area.height())
                    faults << QStringLiteral("%1: wrapped text needs %2 px of height, has %3: %4")
                                  .arg(describe(label))
                                  .arg(label->heightForWidth(area.width()))
                                  .arg(area.height())
                                  .arg(text.left(60));
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    if (fm.horizontalAdvance(word) > area.width())
                        faults
                            << QStringLiteral("%1: the word '%2' is wider than the label").arg(describe(label), word);
            } else {
                const QStringList lines = text.split(QLatin1Char('\n'));
                for (const QString& line : lines)
                    if (fm.horizontalAdvance(line) > area.width())
                        faults << QStringLiteral("%1: '%2' needs %3 px, has %4")
                                      .arg(describe(label), line)
                                      .arg(fm.horizontalAdvance(line))
                                      .arg(area.width());
                if (lines.size() * fm.lineSpacing() > area.height() + fm.leading() + 1)
                    faults << QStringLiteral("%1: %2 lines do not fit %3 px")
                                  .arg(describe(label))
                                  .arg(lines.size())
                                  .arg(area.height());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->sizeHint().width() > button->width())
                faults << QStringLiteral("%1: '%2' needs %3 px, has %4")
                              .arg(describe(button), button->text())
                              .arg(button->sizeHint().width())
                              .arg(button->width());
        }
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!window.rect().contains(r))
            faults << QStringLiteral("%1: reaches past the window's edge").arg(describe(w));
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            const QRect a(controls[i]->mapTo(&window, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(&window, QPoint(0, 0)), controls[j]->size());
            if (a.intersects(b))
                faults << QStringLiteral("%1 overlaps %2").arg(describe(controls[i]), describe(controls[j]));
        }
    if (const QScreen* screen = window.screen();
        screen && (window.frameGeometry().width() > screen->availableGeometry().width() ||
                   window.frameGeometry().height() > screen->availableGeometry().height()))
        faults << QStringLiteral("the window (%1x%2) is larger than the screen")
                      .arg(window.frameGeometry().width())
                      .arg(window.frameGeometry().height());
    return faults;
}

class LanguageTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(translations.load(QLatin1String(GetParam())));
        translations.install();
        // Qt's own buttons (the file dialog's Cancel) in the same language, from Debian's qt6-translations-l10n.
        if (QLatin1String(GetParam()) != QLatin1String("en")) {
            EXPECT_TRUE(translations.hasQtTexts());
            EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        }
    }
    // Opens `window` (a page through open()) and records what does not fit, under the window's name and `state`.
    void check(QWidget& window, const char* state = "") {
        if (auto* page = qobject_cast<Page*>(&window))
            page->open();
        else
            window.show();
        settle(150); // laid out, mapped and drawn
        for (const QString& fault : layoutFaults(window))
            faults << QStringLiteral("%1 %2%3: %4")
                          .arg(QLatin1String(GetParam()), window.objectName(),
                               *state ? QStringLiteral(" (%1)").arg(QLatin1String(state)) : QString(), fault);
        window.hide();
    }

    Translations translations;
    QStringList faults;
};

TEST_P(LanguageTest, NoTextIsCutOffOnAnyPage) {
    SystemClock clock;
    AlwaysReachable probe;
    NoDialogs dialogs;
    Settings settings;
    settings.serverUrl = QStringLiteral("http://127.0.0.1:9/zizarazu/phpfiles/sql-link.php"); // refuses at once
    settings.httpTimeoutMs = 2000;
    settings.journal = Settings::kJournalOff;
    Wizard wizard(clock, dialogs, probe, settings);

    check(wizard.page<StartUpPage>());
    wizard.page<StartUpPage>().Timer1->stop();
    check(wizard.page<NotConnectedPage>());
    check(wizard.page<WelcomePage>());
    check(wizard.page<RequirementsPage>());
    check(wizard.page<HelpPage>());
    check(wizard.page<QuitPage>());
    auto& readScale = wizard.page<ReadScalePage>();
    check(readScale);
    readScale.SerialNum = QStringLiteral("12345678");
    readScale.ModelNum = 4; // the widest range, 2500-10000
    check(wizard.page<CalibrationOptionPage>());
    check(wizard.page<DisplayValuePage>());
    check(wizard.page<GravityFactorPage>());
    GravityComputeDialog compute(dialogs, &wizard.page<GravityFactorPage>());
    compute.setObjectName(QStringLiteral("GravityComputeDialog"));
    check(compute);

    auto& data = wizard.page<ScaleDataPage>();
    const QString serialLine = GravityFactorPage::tr("Orvane Scale's Serial Number:  %1").arg(readScale.SerialNum);
    data.FillLabels(serialLine, DisplayValuePage::Summary(10000));
    data.open();
    data.lblStatus->setText(scale::texts::Tr(scale::texts::kReady)); // a status comes while the page is open
    check(data, "weights");
    data.FillLabels(serialLine, GravityFactorPage::Summary(QStringLiteral("San Sebasti\u00e1n de los Reyes"),
                                                           QStringLiteral("Espa\u00f1a")));
    data.open();
    data.lblStatus->setText(scale::texts::Tr(scale::texts::kPreparing));
    check(data, "gravity");

    auto& error = wizard.page<ErrorScaleComPage>();
    error.showOver(data, QStringList{scale::TryingText(QStringLiteral("/dev/ttyUSB0"), 1, 2),
                                     QCoreApplication::translate("PortDiscovery",
                                                                 "%1: permission denied. Add your user to the group "
                                                                 "that owns the port (usually dialout: sudo usermod "
                                                                 "-aG dialout $USER), then log out and in again.")
                                         .arg(QStringLiteral("/dev/ttyUSB0"))}
                             .join(QLatin1Char('\n')));
    check(error);

    auto& success = wizard.page<CaliSuccessPage>();
    check(success, "waiting");
    success.open();
    for (int tick = 0; tick < 11; ++tick)
        emit success.Timer1->timeout();
    success.cmdCertificate->show(); // as after a run the journal kept: Save Certificate beside Exit
    check(success, "done");

    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::Values("en", "de", "fr", "es"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// The weights road in German: the texts change, the frames the scale receives do not.
class GermanWalkTest : public WizardWalkTest {
protected:
    MessageBoxAnswerer answerer;
};

TEST_F(GermanWalkTest, FromStartUpToTheSuccessPageWithTheSameFrames) {
    Translations german;
    ASSERT_TRUE(german.load(QStringLiteral("de")));
    german.install();
    ScaleSimulator sim({QStringLiteral("--statuses"), QStringLiteral("0,1,7,255")});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    LocalHttpServer site("200 OK");
    QTemporaryDir journalDir;
    Settings settings;
    settings.probeUrl = site.url();
    settings.ports = {sim.device()};
    settings.journal = journalDir.filePath(QStringLiteral("calibrations.db"));
    QtConnectionProbe probe(clock);
    Wizard wizard(clock, dialogs, probe, settings);

    ASSERT_NO_FATAL_FAILURE(startToStepOne(wizard));
    EXPECT_EQ(find<QPushButton>(wizard, "frmReadScale", "cmdNext")->text(), QStringLiteral("&Weiter"));
    auto* models = find<QComboBox>(wizard, "frmReadScale", "cboModelOrvane");
    models->setCurrentIndex(models->findText(QStringLiteral("Germany"))); // model rows are names: not translated
    ASSERT_GE(models->currentIndex(), 0);
    press(wizard, "frmReadScale", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCalibrationOption"), 15000));
    EXPECT_EQ(find<QLabel>(wizard, "frmCalibrationOption", "lblSerial")->text(),
              QStringLiteral("Seriennummer der Waage:  12345678"));
    press(wizard, "frmCalibrationOption", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmDisplayValue"), 5000));
    QTest::keyClicks(find<QLineEdit>(wizard, "frmDisplayValue", "txtWeight"), QStringLiteral("2000"));
    press(wizard, "frmDisplayValue", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmScaleData"), 5000));
    EXPECT_TRUE(find<QLabel>(wizard, "frmScaleData", "lblValues")
                    ->text()
                    .contains(QStringLiteral("Gewicht des Gegenstands:  2000 Gramm")));
    EXPECT_EQ(wizard.findPage(QStringLiteral("frmScaleData"))->windowTitle(), QStringLiteral("Waage kalibrieren"));

    press(wizard, "frmScaleData", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCaliSuccess"), 40000));
    EXPECT_EQ(answerer.titles, (QStringList{QStringLiteral("Gewichte bereitlegen"), QStringLiteral("Gewicht auflegen"),
                                            QStringLiteral("Kalibrierung erfolgreich")}));
    auto& success = wizard.page<CaliSuccessPage>();
    ShowWatcher watcher;
    ASSERT_TRUE(watcher.wait(success.cmdExit, 20000));
    EXPECT_EQ(success.windowTitle(), QStringLiteral("Waage erfolgreich kalibriert"));
    EXPECT_EQ(success.cmdExit->text(), QStringLiteral("&Beenden"));
    EXPECT_TRUE(success.cmdCertificate->isVisible());
    const QStringList faults = layoutFaults(success);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // The frames of the English walk of the same road (test_e2e_weights), byte for byte.
    const QStringList frames = sim.frames();
    ASSERT_EQ(frames.size(), 6) << frames.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(frames[0], QStringLiteral("B4 07 00"));
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("69 01 00 00 07 D0 "))) << frames[1].toStdString();
    for (int i = 2; i < frames.size(); ++i)
        EXPECT_TRUE(frames[i].startsWith(QStringLiteral("69 01 00 00 00 00 "))) << frames[i].toStdString();

    press(wizard, "frmCaliSuccess", "cmdExit");
    EXPECT_TRUE(wizard.hasEnded());
    EXPECT_EQ(wizard.exitCode(), 0);
}

} // namespace
} // namespace quorrin::test
