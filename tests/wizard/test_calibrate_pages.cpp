// Step 5 (frmScaleData), the scale error page (frmErrorScaleCom) and the success page (frmCaliSuccess): the run
// through the page, buttons after Next, Back to the step 4 page that handed the run over, failures and Retry,
// presses during a run, the ticks.
#include "journal/journal.h"
#include "scale/frames.h"
#include "tests/wizard/steps_fixture.h"
#include "wizard/cali_success_page.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/gravity_factor_page.h"
#include "wizard/help_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/scale_data_page.h"

#include <QPushButton>

namespace quorrin::test {
namespace {

// The calibration command for 1500 g, without its CRC.
constexpr std::initializer_list<int> kCommand1500 = {0x69, 0x01, 0x00, 0x00, 0x05, 0xDC};
constexpr std::initializer_list<int> kStatusRequest = {0x69, 0x01, 0x00, 0x00, 0x00, 0x00};

class CalibrateTest : public StepsFixture {
protected:
    ScaleDataPage& data() { return wizard->page<ScaleDataPage>(); }
    bool enabled(const char* button) { return control<QPushButton>("frmScaleData", button)->isEnabled(); }
    // What the status line said while each message was open.
    std::vector<QString> statusAtMessage;
    void recordStatusAtMessages() {
        dialogs.setWhileOpen(
            [this](const Message&) { statusAtMessage.push_back(labelText("frmScaleData", "lblStatus")); });
    }
};

TEST_F(CalibrateTest, WeightsRunWithStatusesZeroOneSevenFinishedReachesTheSuccessPage) {
    toCalibratePage(QStringLiteral("1500"));
    recordStatusAtMessages();
    EXPECT_TRUE(link.isOpen());
    click("frmScaleData", "cmdNext");
    EXPECT_FALSE(enabled("cmdBack"));
    EXPECT_FALSE(enabled("cmdHelp"));
    EXPECT_FALSE(enabled("cmdExit"));
    EXPECT_TRUE(enabled("cmdNext"));
    EXPECT_FALSE(data().AskExit);
    EXPECT_EQ(page("frmScaleData")->cursor().shape(), Qt::WaitCursor);

    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }, 60000));
    EXPECT_EQ(dialogs.titles(), (std::vector<QString>{QStringLiteral("Prepare Weights"), QStringLiteral("Place Weight"),
                                                      QStringLiteral("Successful Calibration")}));
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown()[2].text, QStringLiteral("You have successfully calibrated your scale using weights!\r\n"
                                                      "You may now remove the weights on the scale."));
    EXPECT_EQ(
        statusAtMessage,
        (std::vector<QString>{QStringLiteral("Calibration Status:  Scale is preparing for remote calibration."),
                              QStringLiteral("Calibration Status:  Scale is now ready to get weight of the object."),
                              QStringLiteral("Calibration Status:  Successful calibration!")}));
    EXPECT_EQ(framesStartingWith(kCommand1500), 1);
    EXPECT_EQ(framesStartingWith(kStatusRequest), 4);
    EXPECT_FALSE(isOpen("frmScaleData"));
    EXPECT_FALSE(link.isOpen()); // the link closes with the page
    EXPECT_FALSE(wizard->session().ErrorWrite());
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(wizard->hasEnded());
}

TEST_F(CalibrateTest, AScaleThatGoesAwayMidRunIsNamedOnTheErrorPageAtOnce) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}});
    toCalibratePage(QStringLiteral("1500"));
    click("frmScaleData", "cmdNext");
    clock.advance(1500); // between two busy polls
    ASSERT_TRUE(wizard->session().runActive());
    link.loseLink(QStringLiteral("Input/output error"));
    EXPECT_TRUE(isOpen("frmErrorScaleCom")); // no waiting for the next poll
    EXPECT_EQ(labelText("frmErrorScaleCom", "lblCause"),
              QStringLiteral("the connection to the scale on /dev/ttyUSB0 was lost (Input/output error)"));
    EXPECT_FALSE(wizard->session().runActive());
}

TEST_F(CalibrateTest, AScaleThatRefusesFourTimesGetsTheErrorPageAndRetryRunsAgain) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 1000, {255}});
    toCalibratePage(QStringLiteral("1500"));
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }));
    EXPECT_EQ(framesStartingWith(kCommand1500), 4);
    EXPECT_TRUE(wizard->session().ErrorWrite());
    EXPECT_FALSE(wizard->page<ReadScalePage>().ErrorPort);
    // The calibrate page stays behind it in its running look.
    EXPECT_TRUE(isOpen("frmScaleData"));
    EXPECT_FALSE(enabled("cmdBack"));
    EXPECT_TRUE(enabled("cmdNext"));
    EXPECT_EQ(page("frmScaleData")->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(labelText("frmScaleData", "lblStatus"), QString());
    EXPECT_TRUE(labelText("frmErrorScaleCom", "lblCause").contains(QStringLiteral("refused")));

    scale->startAccepting();
    click("frmErrorScaleCom", "cmdRetry");
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    EXPECT_EQ(framesStartingWith(kCommand1500), 5); // built afresh from the wizard state
    EXPECT_EQ(framesStartingWith({0xB4}), 1);       // no second discovery
}

TEST_F(CalibrateTest, PressesDuringARunNeverStartASecondExchange) {
    toCalibratePage(QStringLiteral("1500"));
    int pressesDuringPrompt = 0;
    dialogs.setWhileOpen([&](const Message& m) {
        if (m.title == QStringLiteral("Prepare Weights")) {
            pressesDuringPrompt += data().cmdNext_Click() ? 1 : 0;
            control<QPushButton>("frmScaleData", "cmdNext")->click();
            clock.advance(3000); // busy-wait ticks while the prompt is open are dropped
        }
    });
    click("frmScaleData", "cmdNext");
    EXPECT_FALSE(data().cmdNext_Click()); // mid-exchange
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    EXPECT_EQ(pressesDuringPrompt, 0);
    EXPECT_EQ(framesStartingWith(kCommand1500), 1);
    EXPECT_EQ(framesStartingWith(kStatusRequest), 4);
}

TEST_F(CalibrateTest, SilenceDuringPollingFailsOnceAndNextOnTheCalibratePageRunsAgain) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}});
    toCalibratePage(QStringLiteral("2000"));
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return labelText("frmScaleData", "lblStatus").contains(QStringLiteral("Waiting")); }));
    link.addDevice(QStringLiteral("/dev/ttyUSB0")); // the scale goes quiet (same device, no responder)
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }, 30000));
    EXPECT_EQ(labelText("frmScaleData", "lblStatus"),
              QStringLiteral("Calibration Status: Waiting for information from scale."));
    clock.advance(20000);
    const int writes = static_cast<int>(link.writes().size());
    clock.advance(20000);
    EXPECT_EQ(static_cast<int>(link.writes().size()), writes); // polling has ended

    // The page's own Next starts a new run while the error page is open; Retry during it is ignored.
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 0, {255}});
    click("frmScaleData", "cmdNext");
    click("frmErrorScaleCom", "cmdRetry");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    EXPECT_EQ(framesStartingWith({0x69, 0x01, 0x00, 0x00, 0x07, 0xD0}), 2);
}

TEST_F(CalibrateTest, BackGoesToTheWeightPageAndClosesTheLink) {
    toCalibratePage();
    click("frmScaleData", "cmdBack");
    EXPECT_TRUE(isOpen("frmDisplayValue"));
    EXPECT_FALSE(isOpen("frmScaleData"));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(quitAsked, 0);
    // On again: the page loads and opens the link on the same port.
    control<QWidget>("frmDisplayValue", "txtWeight")->setProperty("text", QStringLiteral("1500"));
    click("frmDisplayValue", "cmdNext");
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.device(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(CalibrateTest, GravityRunEndsAtTheFirstAcceptanceWithTheValueHandedOver) {
    toCalibratePage();
    // A later hand-over replaces the weights run the weight page handed over.
    session::RunRequest gravity;
    gravity.input.Choice = 2;
    gravity.input.gravity = 9.80665f;
    gravity.modelRow = QStringLiteral("USA");
    gravity.country = QStringLiteral("Germany");
    gravity.location = QStringLiteral("Berlin");
    gravity.place = journal::place::kList;
    data().prepareRun(gravity, wizard->page<GravityFactorPage>());
    recordStatusAtMessages();
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    // 9.80665 m/s2 is 98067 (0x17F13) in 0.0001 m/s2.
    EXPECT_EQ(framesStartingWith({0x69, 0x02, 0x00, 0x01, 0x7F, 0x13}), 1);
    EXPECT_EQ(framesStartingWith(kCommand1500), 0);
    EXPECT_EQ(framesStartingWith(kStatusRequest), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("You have successfully calibrated your scale using gravity factor adjustment!"));
    EXPECT_EQ(statusAtMessage[0], QStringLiteral("\r\nCalibration Status:  Successful calibration!"));
}

TEST_F(CalibrateTest, BeforeAStepFourPageHandsARunOverNextAndBackDoNothing) {
    data().open();
    ASSERT_EQ(data().preparedRun(), nullptr);
    click("frmScaleData", "cmdNext");
    click("frmScaleData", "cmdBack");
    runUntil([] { return false; }, 5000);
    EXPECT_TRUE(link.writes().empty());
    EXPECT_FALSE(wizard->session().runActive());
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
    EXPECT_TRUE(isOpen("frmScaleData"));
    EXPECT_TRUE(enabled("cmdBack"));
    EXPECT_TRUE(data().AskExit);
}

TEST_F(CalibrateTest, CloseBoxAsksBeforeNextAndNotAfter) {
    toCalibratePage();
    closeBox("frmScaleData");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(isOpen("frmScaleData"));
    EXPECT_TRUE(data().AskExit);
    click("frmScaleData", "cmdNext");
    closeBox("frmScaleData"); // mid-run: closes without asking, the link with it; the last window ends the run
    EXPECT_EQ(quitAsked, 1);
    EXPECT_FALSE(isOpen("frmScaleData"));
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(wizard->hasEnded());
    const auto writes = link.writes().size();
    clock.advance(30000); // the abandoned run sends nothing more and opens nothing
    EXPECT_EQ(link.writes().size(), writes);
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
}

TEST_F(CalibrateTest, YesOnTheQuitPageClosesTheLink) {
    toCalibratePage();
    ASSERT_TRUE(link.isOpen());
    answerQuitWith(QuitAnswer::Yes);
    click("frmScaleData", "cmdExit");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_FALSE(link.isOpen());
}

TEST_F(CalibrateTest, ErrorPageExitAndCloseBoxAskWithoutClosingItAndRetryStillRepeatsTheRun) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 4, {255}});
    toCalibratePage();
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }));
    click("frmErrorScaleCom", "cmdExit");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(isOpen("frmErrorScaleCom"));
    closeBox("frmErrorScaleCom");
    EXPECT_EQ(quitAsked, 2);
    EXPECT_TRUE(isOpen("frmErrorScaleCom"));
    // Retry after the calibrate page itself was closed: it comes back with its summary for the new run.
    const QString summary = labelText("frmScaleData", "lblValues");
    closeBox("frmScaleData");
    EXPECT_FALSE(isOpen("frmScaleData"));
    EXPECT_FALSE(wizard->hasEnded());
    click("frmErrorScaleCom", "cmdRetry");
    EXPECT_TRUE(isOpen("frmScaleData"));
    EXPECT_EQ(labelText("frmScaleData", "lblValues"), summary);
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    EXPECT_EQ(framesStartingWith(kCommand1500), 5);
}

class SuccessPageTest : public StepsFixture {
protected:
    CaliSuccessPage& success() { return wizard->page<CaliSuccessPage>(); }
    // The page's look in one text, so that a failure shows what differs.
    QString look() {
        CaliSuccessPage& p = success();
        return QStringLiteral("%1|update=%2|success=%3|exit=%4|wait=%5|timer=%6")
            .arg(p.windowTitle())
            .arg(p.lblUpdate->isVisible())
            .arg(p.lblSuccess->isVisible())
            .arg(p.cmdExit->isVisible())
            .arg(p.cursor().shape() == Qt::WaitCursor)
            .arg(p.Timer1->isEnabled());
    }
    const QString waiting = QStringLiteral("Updating Scale Information...|update=1|success=0|exit=0|wait=1|timer=1");
    const QString done = QStringLiteral("Successful Scale Calibration|update=0|success=1|exit=1|wait=0|timer=0");
};

TEST_F(SuccessPageTest, TheEleventhTickShowsTheResultAndReturningLaterRepeatsOnlyTheFinalStep) {
    success().open();
    EXPECT_FALSE(success().AskExit);
    EXPECT_EQ(labelText("frmCaliSuccess", "lblUpdate"), QStringLiteral("Updating scale information, please wait..."));
    EXPECT_EQ(labelText("frmCaliSuccess", "lblSuccess"),
              QStringLiteral("Congratulations! You have successfully calibrated your scale."));
    clock.advance(5500);
    // Another window of the program, then back: the count goes on.
    wizard->page<HelpPage>().open();
    success().open();
    clock.advance(5000);
    EXPECT_EQ(look(), waiting);
    EXPECT_EQ(success().ticks(), 10);
    clock.advance(1000);
    EXPECT_EQ(look(), done);

    wizard->page<HelpPage>().open();
    success().open();
    EXPECT_EQ(success().cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(success().Timer1->isEnabled());
    clock.advance(1000);
    EXPECT_EQ(look(), done);
    EXPECT_EQ(success().ticks(), 10);
    click("frmCaliSuccess", "cmdExit");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), 0);
}

TEST_F(SuccessPageTest, TheCloseBoxNeverAsks) {
    success().open();
    clock.advance(3000);
    closeBox("frmCaliSuccess");
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(isOpen("frmCaliSuccess"));
    EXPECT_TRUE(wizard->hasEnded()); // it was the last window
}

} // namespace
} // namespace quorrin::test
