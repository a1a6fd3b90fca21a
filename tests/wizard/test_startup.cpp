// The start-up page: its tick sequence, the Internet check, the no-Internet page and its own quit handling.
#include "tests/support/wizard_fixture.h"
#include "wizard/not_connected_page.h"
#include "wizard/startup_page.h"

namespace quorrin::test {
namespace {

using StartUpTest = WizardFixture;

TEST_F(StartUpTest, ConnectedWelcomePageReplacesStartUpOnTheThirdTick) {
    wizard->start();
    StartUpPage& startUp = wizard->page<StartUpPage>();
    ASSERT_TRUE(startUp.isOpen());
    EXPECT_EQ(startUp.VersionNum, QStringLiteral("Version 2.0"));
    EXPECT_TRUE(startUp.AskExit);

    clock.advance(999);
    EXPECT_EQ(startUp.tickCount(), 0);
    clock.advance(1);
    EXPECT_EQ(startUp.tickCount(), 1);
    EXPECT_EQ(probe.calls, 0); // the first tick only counts

    clock.advance(1000);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.lastUrl, QStringLiteral("http://probe.test"));
    EXPECT_TRUE(startUp.isOpen());
    EXPECT_EQ(page("frmQuorrin"), nullptr);

    clock.advance(999);
    EXPECT_TRUE(startUp.isOpen());
    clock.advance(1);
    EXPECT_TRUE(isOpen("frmQuorrin"));
    EXPECT_FALSE(startUp.isOpen());
    EXPECT_FALSE(startUp.isVisible());
    EXPECT_FALSE(startUp.AskExit);
    EXPECT_EQ(startUp.tickCount(), 3);

    clock.advance(10000); // the timer is off: no further tick, no second check
    EXPECT_EQ(startUp.tickCount(), 3);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(wizard->hasEnded());
}

TEST_F(StartUpTest, NotConnectedOpensOverTheStartUpPageAndNoTickFollows) {
    probe.answer = false;
    wizard->start();
    clock.advance(2000);
    EXPECT_TRUE(isOpen("frmNotConnected"));
    EXPECT_TRUE(isOpen("frmStartUp"));
    EXPECT_FALSE(wizard->page<StartUpPage>().Timer1->isEnabled());
    EXPECT_EQ(clock.activeTimers(), 0);

    clock.advance(60000);
    EXPECT_EQ(page("frmQuorrin"), nullptr);
    EXPECT_EQ(probe.calls, 1);

    click("frmNotConnected", "cmdOkay");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), NotConnectedPage::kExitCode);
    EXPECT_FALSE(wizard->anyPageOpen());
    EXPECT_EQ(quitAsked, 0);
}

TEST_F(StartUpTest, ClosingTheNoInternetPageEndsTheProgram) {
    probe.answer = false;
    wizard->start();
    clock.advance(2000);
    closeBox("frmNotConnected");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), NotConnectedPage::kExitCode);
    EXPECT_EQ(quitAsked, 0);
}

TEST_F(StartUpTest, CloseBoxDuringTheFirstTicksAsksWithTheTimerPausedAndCancelContinues) {
    wizard->start();
    StartUpPage& startUp = wizard->page<StartUpPage>();
    clock.advance(1000);
    bool timerOffWhileAsking = false;
    answerQuitWith(QuitAnswer::Cancel, [&] {
        timerOffWhileAsking = !startUp.Timer1->isEnabled();
        clock.advance(5000); // time passes while the user thinks: no tick reaches the page
    });
    closeBox("frmStartUp");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(timerOffWhileAsking);
    EXPECT_EQ(startUp.tickCount(), 1);
    EXPECT_TRUE(startUp.isOpen());
    EXPECT_TRUE(startUp.AskExit);
    EXPECT_TRUE(startUp.Timer1->isEnabled());

    clock.advance(1000);
    EXPECT_EQ(probe.calls, 1);
    clock.advance(1000);
    EXPECT_TRUE(isOpen("frmQuorrin"));
    EXPECT_FALSE(startUp.isOpen());
}

TEST_F(StartUpTest, CloseBoxThenYesEndsTheProgramBeforeAnyCheck) {
    wizard->start();
    clock.advance(500);
    answerQuitWith(QuitAnswer::Yes);
    closeBox("frmStartUp");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), 0);
    clock.advance(5000);
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(page("frmQuorrin"), nullptr);
}

TEST_F(StartUpTest, CancellingAQuitAfterAFailedCheckDoesNotRestartTheSequence) {
    probe.answer = false;
    wizard->start();
    clock.advance(2000);
    ASSERT_TRUE(isOpen("frmNotConnected"));
    closeBox("frmStartUp");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_FALSE(wizard->page<StartUpPage>().Timer1->isEnabled());
    clock.advance(5000);
    EXPECT_EQ(page("frmQuorrin"), nullptr);
    EXPECT_TRUE(isOpen("frmNotConnected"));
}

TEST_F(StartUpTest, TicksDuringASlowCheckAreDropped) {
    int ticksDuringCheck = 0;
    probe.during = [&] {
        const auto before = wizard->page<StartUpPage>().tickCount();
        clock.advance(3500); // the check takes three and a half seconds
        ticksDuringCheck = wizard->page<StartUpPage>().tickCount() - before;
    };
    wizard->start();
    clock.advance(2000);
    EXPECT_EQ(ticksDuringCheck, 0);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(isOpen("frmStartUp"));
    EXPECT_EQ(page("frmQuorrin"), nullptr);
    // The next tick that reaches the page is its third.
    EXPECT_TRUE(clock.advanceUntil([&] { return isOpen("frmQuorrin"); }, 10000));
    EXPECT_EQ(wizard->page<StartUpPage>().tickCount(), 3);
}

} // namespace
} // namespace quorrin::test
