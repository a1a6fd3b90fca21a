// The gravity road of the real wizard on real time: quorrin-gravityd on 127.0.0.1 with a temporary database,
// quorrin-scale-sim on a pseudo-terminal behind the real serial link, real message boxes answered by a click
// on their OK button, on an X server.
//   - start-up to the success page with a location picked from the list, and the exact frame the scale got;
//   - a place typed in: added to the list, found there by the next lookup, and sent to the scale;
//   - a namesake in another country, added later, never reaches the scale of the first country's user.
#include "common/system_clock.h"
#include "query/gravity_list.h"
#include "query/qt_http_poster.h"
#include "scale/frames.h"
#include "tests/e2e/stand_ins.h"
#include "tests/e2e/wizard_walk.h"
#include "tests/support/scale_simulator.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/service_process.h"
#include "tests/support/wizard_http_server.h"
#include "wizard/cali_success_page.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/qt_connection_probe.h"
#include "wizard/read_scale_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorrin::test {
namespace {

class GravityRoadTest : public WizardWalkTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(service.start()) << service.failure().toStdString();
        ASSERT_TRUE(sim.started()) << sim.error().toStdString();
        settings.serverUrl = service.url();
        settings.ports = {sim.device()};
    }

    // Step 1 (open) to the gravity page.
    void stepOneToGravityPage(Wizard& wizard) {
        auto* models = find<QComboBox>(wizard, "frmReadScale", "cboModelOrvane");
        ASSERT_NE(models, nullptr);
        models->setCurrentIndex(models->findText(QStringLiteral("USA")));
        press(wizard, "frmReadScale", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCalibrationOption"), 15000));
        press(wizard, "frmCalibrationOption", "Option2");
        press(wizard, "frmCalibrationOption", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmGravityFactor"), 15000));
    }

    // Picks an entry by typing its first letters into the closed drop-down list, as a user may.
    void pick(Wizard& wizard, const char* list, const QString& text) {
        auto* combo = find<QComboBox>(wizard, "frmGravityFactor", list);
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->findText(text), 0) << text.toStdString();
        QTest::keyClicks(combo, text);
        ASSERT_EQ(combo->currentText(), text);
    }

    // The calibrate page's Next, to the success page.
    void calibrate(Wizard& wizard) {
        press(wizard, "frmScaleData", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCaliSuccess"), 20000));
    }

    GravityServiceProcess service;
    ScaleSimulator sim;
    Settings settings;
    MessageBoxAnswerer answerer;
};

TEST_F(GravityRoadTest, FromStartUpToTheSuccessPageWithALocationFromTheList) {
    LocalHttpServer site("200 OK");
    settings.probeUrl = site.url();
    QtConnectionProbe probe(clock);
    Wizard wizard(clock, dialogs, probe, settings);

    ASSERT_NO_FATAL_FAILURE(startToStepOne(wizard));
    ASSERT_NO_FATAL_FAILURE(stepOneToGravityPage(wizard));
    EXPECT_GE(find<QComboBox>(wizard, "frmGravityFactor", "cboGCountryList")->count(), 60);

    ASSERT_NO_FATAL_FAILURE(pick(wizard, "cboGCountryList", QStringLiteral("Canada")));
    EXPECT_EQ(find<QComboBox>(wizard, "frmGravityFactor", "cboGCityList")->count(), 8);
    ASSERT_NO_FATAL_FAILURE(pick(wizard, "cboGCityList", QStringLiteral("Ottawa")));
    press(wizard, "frmGravityFactor", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmScaleData"), 5000));
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.titles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(find<QLabel>(wizard, "frmScaleData", "lblValues")
                    ->text()
                    .contains(QStringLiteral("Location & Country:  Ottawa, Canada\r\n")));

    ASSERT_NO_FATAL_FAILURE(calibrate(wizard));
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Successful Calibration")});
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral(
                                  "You have successfully calibrated your scale using gravity factor adjustment!")});
    // Ottawa (45.42 N, 70 m) is 9.8064 m/s2 in the seeded list: 98064 units, 0x00017F10, CRC 0x6E1F.
    EXPECT_EQ(sim.frames(), (QStringList{QStringLiteral("B4 07 00"), QStringLiteral("69 02 00 01 7F 10 6E 1F")}));

    ShowWatcher watcher; // the success page offers Exit once its wait is over
    ASSERT_TRUE(watcher.wait(wizard.page<CaliSuccessPage>().cmdExit, 20000));
    press(wizard, "frmCaliSuccess", "cmdExit");
    EXPECT_TRUE(wizard.hasEnded());
    EXPECT_EQ(wizard.exitCode(), 0);
}

TEST_F(GravityRoadTest, ANamesakeAddedLaterInAnotherCountryChangesNothingForTheFirst) {
    SystemClock checkClock;
    QtHttpPoster poster(checkClock, 10000);
    ScriptedDialogs quiet;
    QueryTransport transport(poster, quiet, settings.queryKey);
    GravityList list(transport, quiet, service.url());
    const float australian = list.GetGravity(QStringLiteral("Perth"), QStringLiteral("Australia"));
    list.InsertToDatabase(QStringLiteral("Perth"), 9.816f, QStringLiteral("United Kingdom"));
    ASSERT_EQ(list.GetGravity(QStringLiteral("Perth")), 9.816f); // the location alone: the namesake wins
    ASSERT_TRUE(quiet.shown().empty());

    AlwaysReachable probe;
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.page<ReadScalePage>().open();
    ASSERT_NO_FATAL_FAILURE(stepOneToGravityPage(wizard));
    ASSERT_NO_FATAL_FAILURE(pick(wizard, "cboGCountryList", QStringLiteral("Australia")));
    ASSERT_NO_FATAL_FAILURE(pick(wizard, "cboGCityList", QStringLiteral("Perth")));
    press(wizard, "frmGravityFactor", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmScaleData"), 5000));
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.titles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(find<QLabel>(wizard, "frmScaleData", "lblValues")
                    ->text()
                    .contains(QStringLiteral("Location & Country:  Perth, Australia\r\n")));
    ASSERT_NO_FATAL_FAILURE(calibrate(wizard));
    // Perth, Australia (31.95 S, 31 m) is 9.7947 m/s2: 97947 units, 0x00017E9B.
    EXPECT_EQ(australian, 9.7947f);
    const auto frame = scale::BuildFrame(scale::GravityBlock(australian));
    QStringList bytes;
    for (std::uint8_t b : frame)
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_TRUE(bytes.join(QLatin1Char(' ')).startsWith(QStringLiteral("69 02 00 01 7E 9B ")));
    EXPECT_EQ(sim.frames(), (QStringList{QStringLiteral("B4 07 00"), bytes.join(QLatin1Char(' '))}));
}

TEST_F(GravityRoadTest, APlaceTypedInIsAddedToTheListAndSentToTheScale) {
    AlwaysReachable probe;
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.page<ReadScalePage>().open();
    ASSERT_NO_FATAL_FAILURE(stepOneToGravityPage(wizard));

    press(wizard, "frmGravityFactor", "Option2");
    QTest::keyClicks(find<QLineEdit>(wizard, "frmGravityFactor", "txtCountry"), QStringLiteral("Utopia"));
    QTest::keyClicks(find<QLineEdit>(wizard, "frmGravityFactor", "txtLocation"), QStringLiteral("O'Hara Springs"));
    auto* value = find<QLineEdit>(wizard, "frmGravityFactor", "txtGravity");
    QTest::keyClicks(value, QStringLiteral("9.92"));
    press(wizard, "frmGravityFactor", "cmdNext");
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Invalid Gravity Value")});
    EXPECT_TRUE(value->text().isEmpty());
    QTest::keyClicks(value, QStringLiteral("9.81 m/s2"));
    press(wizard, "frmGravityFactor", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmScaleData"), 5000));
    EXPECT_EQ(answerer.titles.size(), 1);

    // The next user finds the place in the shared list.
    SystemClock checkClock;
    QtHttpPoster poster(checkClock, 10000);
    ScriptedDialogs quiet;
    QueryTransport transport(poster, quiet, settings.queryKey);
    GravityList list(transport, quiet, service.url());
    EXPECT_EQ(list.GetGravity(QStringLiteral("O'Hara Springs")), 9.81f);
    EXPECT_TRUE(quiet.shown().empty());

    ASSERT_NO_FATAL_FAILURE(calibrate(wizard));
    EXPECT_EQ(answerer.titles.last(), QStringLiteral("Successful Calibration"));
    EXPECT_EQ(sim.frames(), (QStringList{QStringLiteral("B4 07 00"), QStringLiteral("69 02 00 01 7F 34 0A F9")}));
}

} // namespace
} // namespace quorrin::test
