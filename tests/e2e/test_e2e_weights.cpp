// The weights road of the real wizard on real time: quorrin-scale-sim on a pseudo-terminal behind the real
// serial link, real message boxes answered by a click on their OK button, real timers, on an X server.
//   - start-up to the success page with the statuses 0, 1, 7, 255, Save Certificate through the real save dialog,
//     the run in the journal, and Exit;
//   - a scale that refuses the command four times: the error page, then Retry once the scale accepts;
//   - no scale at step 1: the error page, then Retry finds the scale once it is there.
#include "journal/journal.h"
#include "tests/e2e/stand_ins.h"
#include "tests/e2e/wizard_walk.h"
#include "tests/support/scale_simulator.h"
#include "tests/support/wizard_http_server.h"
#include "wizard/cali_success_page.h"
#include "wizard/qt_connection_probe.h"
#include "wizard/read_scale_page.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace quorrin::test {
namespace {

class WeightsRoadTest : public WizardWalkTest {
protected:
    // From step 1 (open) to the calibrate page with the weight typed in.
    void stepOneToCalibratePage(Wizard& wizard, const char* model, const char* weight) {
        auto* models = find<QComboBox>(wizard, "frmReadScale", "cboModelOrvane");
        models->setCurrentIndex(models->findText(QLatin1String(model)));
        press(wizard, "frmReadScale", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCalibrationOption"), 15000));
        press(wizard, "frmCalibrationOption", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmDisplayValue"), 5000));
        auto* box = find<QLineEdit>(wizard, "frmDisplayValue", "txtWeight");
        QTest::keyClicks(box, QLatin1String(weight));
        press(wizard, "frmDisplayValue", "cmdNext");
        ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmScaleData"), 5000));
    }

    MessageBoxAnswerer answerer;
};

TEST_F(WeightsRoadTest, FromStartUpToTheSuccessPageWithStatusesZeroOneSevenFinished) {
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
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
    stepOneToCalibratePage(wizard, "Germany", "2000");
    EXPECT_EQ(find<QLabel>(wizard, "frmScaleData", "lblSN2")->text(),
              QStringLiteral("Orvane Scale's Serial Number:  12345678"));

    QElapsedTimer elapsed;
    elapsed.start();
    press(wizard, "frmScaleData", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCaliSuccess"), 40000));
    const qint64 runMs = elapsed.elapsed();
    std::printf("calibration run: %lld ms\n", static_cast<long long>(runMs));
    EXPECT_GE(runMs, 9000); // two prompts, each followed by about five seconds before the next poll
    EXPECT_EQ(answerer.titles, (QStringList{QStringLiteral("Prepare Weights"), QStringLiteral("Place Weight"),
                                            QStringLiteral("Successful Calibration")}));
    EXPECT_FALSE(wizard.findPage(QStringLiteral("frmScaleData"))->isVisible());

    auto& success = wizard.page<CaliSuccessPage>();
    EXPECT_EQ(success.windowTitle(), QStringLiteral("Updating Scale Information..."));
    ShowWatcher watcher;
    elapsed.restart();
    ASSERT_TRUE(watcher.wait(success.cmdExit, 20000));
    std::printf("success page final after %lld ms\n", static_cast<long long>(elapsed.elapsed()));
    EXPECT_GE(elapsed.elapsed(), 9000);
    EXPECT_EQ(success.windowTitle(), QStringLiteral("Successful Scale Calibration"));

    const QStringList frames = sim.frames();
    ASSERT_GE(frames.size(), 6) << frames.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(frames[0], QStringLiteral("B4 07 00"));
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("69 01 00 00 07 D0 "))) << frames[1].toStdString();
    for (int i = 2; i < frames.size(); ++i)
        EXPECT_TRUE(frames[i].startsWith(QStringLiteral("69 01 00 00 00 00 "))) << frames[i].toStdString();
    EXPECT_EQ(frames.size(), 6); // the command and the polls reading 0, 1, 7, 255

    // Save Certificate: the real save dialog, answered by typing into its file name box.
    const QString pdf = journalDir.filePath(QStringLiteral("certificate.pdf"));
    {
        SaveDialogAnswerer saver(pdf);
        press(wizard, "frmCaliSuccess", "cmdCertificate"); // returns when the modal dialog has closed
        EXPECT_EQ(saver.answered, 1);
        EXPECT_TRUE(saver.proposedName.startsWith(QLatin1String("Quorrin-12345678-"))) << saver.proposedName.toStdString();
        EXPECT_TRUE(saver.proposedName.endsWith(QLatin1String(".pdf")));
    }
    QFile certificate(pdf);
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly));
    EXPECT_TRUE(certificate.read(5) == "%PDF-");
    EXPECT_EQ(answerer.titles.size(), 3) << "no message besides the run's";

    // The journal holds the run, frame for frame as the simulator received them.
    journal::Journal journal;
    QString error;
    ASSERT_TRUE(journal.open(settings.journal, &error)) << error.toStdString();
    const auto records = journal.list({}, &error);
    ASSERT_TRUE(records && records->size() == 1u);
    const journal::JournalRecord& run = records->front();
    EXPECT_EQ(run.outcome, journal::outcome::kSuccess);
    EXPECT_EQ(run.run.program, QStringLiteral("wizard"));
    EXPECT_EQ(run.run.serial, QStringLiteral("12345678"));
    EXPECT_EQ(run.run.model, QStringLiteral("Germany"));
    EXPECT_EQ(run.run.weightGrams, 2000);
    EXPECT_EQ(run.run.device, sim.device());
    ASSERT_EQ(run.frames.size(), 5u);
    for (std::size_t i = 0; i < run.frames.size(); ++i)
        EXPECT_EQ(run.frames[i].hex, frames[static_cast<qsizetype>(i) + 1]) << i;

    press(wizard, "frmCaliSuccess", "cmdExit");
    EXPECT_TRUE(wizard.hasEnded());
    EXPECT_EQ(wizard.exitCode(), 0);
}

TEST_F(WeightsRoadTest, AScaleThatRefusesFourTimesIsRetriedOnceItAccepts) {
    ScaleSimulator sim(
        {QStringLiteral("--refuse"), QStringLiteral("1000"), QStringLiteral("--statuses"), QStringLiteral("255")});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    Settings settings;
    settings.ports = {sim.device()};
    AlwaysReachable probe;
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.page<ReadScalePage>().open();
    stepOneToCalibratePage(wizard, "USA", "1500");
    press(wizard, "frmScaleData", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmErrorScaleCom"), 20000));
    EXPECT_TRUE(answerer.titles.isEmpty());
    EXPECT_EQ(sim.frames().filter(QStringLiteral("69 01 00 00 05 DC")).size(), 4);

    sim.startAccepting();
    press(wizard, "frmErrorScaleCom", "cmdRetry");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCaliSuccess"), 20000));
    EXPECT_EQ(sim.frames().filter(QStringLiteral("69 01 00 00 05 DC")).size(), 5);
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Successful Calibration")});
}

TEST_F(WeightsRoadTest, NoScaleAtStepOneThenRetryFindsItOnceItIsThere) {
    QTemporaryDir dir;
    const QString port = dir.filePath(QStringLiteral("scale")); // nothing there yet
    Settings settings;
    settings.ports = {port};
    AlwaysReachable probe;
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.page<ReadScalePage>().open();
    auto* models = find<QComboBox>(wizard, "frmReadScale", "cboModelOrvane");
    models->setCurrentIndex(models->findText(QStringLiteral("Switzerland")));
    press(wizard, "frmReadScale", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmErrorScaleCom"), 15000));
    EXPECT_TRUE(
        find<QLabel>(wizard, "frmErrorScaleCom", "lblCause")->text().contains(QStringLiteral("no such device")));
    EXPECT_TRUE(wizard.page<ReadScalePage>().ErrorPort);

    ScaleSimulator sim;
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    ASSERT_TRUE(QFile::link(sim.device(), port));
    press(wizard, "frmErrorScaleCom", "cmdRetry");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmCalibrationOption"), 15000));
    EXPECT_EQ(wizard.page<ReadScalePage>().SerialNum, QStringLiteral("12345678"));
    EXPECT_EQ(wizard.page<ReadScalePage>().ModelNum, 4);
    EXPECT_FALSE(wizard.page<ReadScalePage>().ErrorPort);
    EXPECT_EQ(sim.frames(), QStringList{QStringLiteral("B4 07 00")});
}

} // namespace
} // namespace quorrin::test
