// The shell: page registry and lifecycle, navigation, Exit and the close box, the quit page, Help, and the
// ways the program ends.
#include "tests/support/wizard_fixture.h"
#include "wizard/help_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/requirements_page.h"
#include "wizard/welcome_page.h"

#include <QApplication>
#include <QPushButton>

namespace quorrin::test {
namespace {

// A page that counts its handlers and can refuse to close.
class CountingPage : public Page {
public:
    static constexpr const char* kName = "frmCounting";
    explicit CountingPage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Counting")) {}
    int loads = 0;
    int unloads = 0;
    bool refuse = false;
    QString Remembered;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& cancel) override {
        ++unloads;
        cancel = refuse;
    }
};

class ActivatedPage : public Page {
public:
    static constexpr const char* kName = "frmActivated";
    explicit ActivatedPage(Wizard& wizard) : Page(wizard, kName, QStringLiteral("Activated")) {}
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

using ShellTest = WizardFixture;

TEST_F(ShellTest, PageIsCreatedOnFirstReferenceAndOnlyOnce) {
    EXPECT_EQ(page(CountingPage::kName), nullptr);
    CountingPage& first = wizard->page<CountingPage>();
    EXPECT_EQ(&first, &wizard->page<CountingPage>());
    EXPECT_EQ(page(CountingPage::kName), &first);
    EXPECT_EQ(first.objectName(), QStringLiteral("frmCounting"));
    // Referring to a page neither loads nor shows it.
    EXPECT_EQ(first.loads, 0);
    EXPECT_FALSE(first.isVisible());
}

TEST_F(ShellTest, EveryOpeningAfterACloseRunsTheLoadHandlerAndMembersSurvive) {
    CountingPage& p = wizard->page<CountingPage>();
    wizard->page<HelpPage>().open(); // keeps the run alive while the counting page is closed
    p.open();
    p.open(); // already open: brought to the front, not loaded again
    EXPECT_EQ(p.loads, 1);
    p.Remembered = QStringLiteral("kept");
    EXPECT_TRUE(p.unload());
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(p.Remembered, QStringLiteral("kept"));
    p.open();
    EXPECT_EQ(p.loads, 2);
    EXPECT_TRUE(p.isOpen());
}

TEST_F(ShellTest, RefusingUnloadHandlerKeepsThePageOpen) {
    CountingPage& p = wizard->page<CountingPage>();
    p.open();
    p.refuse = true;
    EXPECT_FALSE(p.unload());
    closeBox(CountingPage::kName);
    EXPECT_EQ(p.unloads, 2);
    EXPECT_TRUE(p.isOpen());
    EXPECT_FALSE(wizard->hasEnded());
}

TEST_F(ShellTest, LoadWithoutShowingThenOpenDoesNotLoadTwice) {
    CountingPage& p = wizard->page<CountingPage>();
    p.load();
    EXPECT_TRUE(p.isLoaded());
    EXPECT_FALSE(p.isVisible());
    p.open();
    EXPECT_EQ(p.loads, 1);
}

TEST_F(ShellTest, ClosingTheLastOpenWindowEndsTheProgram) {
    CountingPage& p = wizard->page<CountingPage>();
    wizard->page<HelpPage>().open();
    p.open();
    click("frmHelp", "cmdClose");
    EXPECT_FALSE(wizard->hasEnded());
    closeBox(CountingPage::kName);
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), 0);
}

TEST_F(ShellTest, NextMovesOnWithoutAsking) {
    startUpTo("frmQuorrin");
    click("frmQuorrin", "cmdNext");
    EXPECT_TRUE(isOpen("frmRequirements"));
    EXPECT_FALSE(isOpen("frmQuorrin"));
    EXPECT_FALSE(wizard->page<WelcomePage>().AskExit);
    EXPECT_TRUE(wizard->page<RequirementsPage>().AskExit);
    click("frmRequirements", "cmdNext");
    EXPECT_TRUE(isOpen("frmReadScale"));
    EXPECT_FALSE(isOpen("frmRequirements"));
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(wizard->hasEnded());
}

TEST_F(ShellTest, BackFromStepOneShowsTheRequirementsAgainAndNextLeadsThereAgain) {
    startUpTo("frmRequirements");
    const QString firstText = labelText("frmRequirements", "lblRequired");
    click("frmRequirements", "cmdNext");
    click("frmReadScale", "cmdBack");
    ASSERT_TRUE(isOpen("frmRequirements"));
    EXPECT_EQ(labelText("frmRequirements", "lblRequired"), firstText);
    click("frmRequirements", "cmdNext");
    EXPECT_TRUE(isOpen("frmReadScale"));
    EXPECT_EQ(quitAsked, 0);
}

// Exit and the close box on every wizard page of this build ask the same question.
class ExitTest : public WizardFixture, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    void openPage(const char* name) {
        const QLatin1String target(name);
        startUpTo(target == QLatin1String("frmQuorrin") ? "frmQuorrin" : "frmRequirements");
        if (target == QLatin1String("frmReadScale"))
            click("frmRequirements", "cmdNext");
        ASSERT_TRUE(isOpen(name));
    }
    void closeByExitOrBox(const char* name, bool byCloseBox) {
        if (byCloseBox)
            closeBox(name);
        else
            click(name, "cmdExit");
    }
};

TEST_P(ExitTest, CancelKeepsThePageUnchangedAndTheNextAttemptAsksAgain) {
    const auto [name, byCloseBox] = GetParam();
    openPage(name);
    Page* p = page(name);
    auto snapshot = [p] {
        QStringList state{p->windowTitle()};
        for (QLabel* l : p->findChildren<QLabel*>())
            state << l->objectName() + QLatin1Char('=') + l->text();
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            state << b->objectName() + QLatin1Char('=') + b->text() + (b->isEnabled() ? "+" : "-");
        return state;
    };
    const QStringList before = snapshot();
    int openedBefore = static_cast<int>(opened.size());
    bool quitWasModalOverPage = false;
    answerQuitWith(QuitAnswer::Cancel, [&] {
        Page* quit = page("frmQuit");
        quitWasModalOverPage = quit->isModal() && p->isVisible();
    });
    closeByExitOrBox(name, byCloseBox);
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(quitWasModalOverPage);
    EXPECT_TRUE(p->isOpen());
    EXPECT_FALSE(isOpen("frmQuit"));
    EXPECT_TRUE(p->AskExit);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(static_cast<int>(opened.size()), openedBefore + 1); // only the quit page opened
    EXPECT_FALSE(wizard->hasEnded());

    closeByExitOrBox(name, byCloseBox);
    EXPECT_EQ(quitAsked, 2);
    EXPECT_TRUE(p->isOpen());
}

TEST_P(ExitTest, YesClosesTheSerialLinkAndEndsTheProgramAtOnce) {
    const auto [name, byCloseBox] = GetParam();
    openPage(name);
    answerQuitWith(QuitAnswer::Yes);
    closeByExitOrBox(name, byCloseBox);
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_EQ(wizard->exitCode(), 0);
    EXPECT_EQ(serialClosed, 1);
    EXPECT_FALSE(wizard->anyPageOpen());
}

TEST_P(ExitTest, QuitPageCloseBoxActsAsCancel) {
    const auto [name, byCloseBox] = GetParam();
    openPage(name);
    answerQuitWith(QuitAnswer::CloseBox);
    closeByExitOrBox(name, byCloseBox);
    EXPECT_EQ(quitAsked, 1);
    EXPECT_TRUE(isOpen(name));
    EXPECT_FALSE(wizard->hasEnded());
    EXPECT_EQ(serialClosed, 0);
}

INSTANTIATE_TEST_SUITE_P(WizardPages, ExitTest,
                         ::testing::Combine(::testing::Values("frmQuorrin", "frmRequirements", "frmReadScale"),
                                            ::testing::Bool()),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param)) +
                                    (std::get<1>(param_info.param) ? "_CloseBox" : "_Exit");
                         });

TEST_F(ShellTest, EndingRunsNoFurtherUnloadHandler) {
    CountingPage& p = wizard->page<CountingPage>();
    p.open();
    wizard->page<WelcomePage>().open();
    answerQuitWith(QuitAnswer::Yes);
    click("frmQuorrin", "cmdExit");
    ASSERT_TRUE(wizard->hasEnded());
    EXPECT_EQ(p.unloads, 0);
    EXPECT_FALSE(p.isVisible());
    // Nothing opens any more once the program has ended.
    p.open();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.loads, 1);
}

TEST_F(ShellTest, OneQuitQuestionAtATime) {
    startUpTo("frmQuorrin");
    bool secondAskEnded = true;
    answerQuitWith(QuitAnswer::Cancel, [&] {
        // A close attempt on another page while the question is open is refused without a second question.
        secondAskEnded = wizard->askQuit(wizard->page<HelpPage>());
    });
    click("frmQuorrin", "cmdExit");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_FALSE(secondAskEnded);
    EXPECT_TRUE(isOpen("frmQuorrin"));
}

TEST_F(ShellTest, OtherPagesTimersKeepTickingWhileTheQuestionIsOpen) {
    startUpTo("frmQuorrin");
    std::unique_ptr<Timer> timer = clock.createTimer(); // as another page's Timer1
    int ticks = 0;
    QObject::connect(timer.get(), &Timer::timeout, [&] { ++ticks; });
    timer->start(1000);
    answerQuitWith(QuitAnswer::Cancel, [&] { clock.advance(3000); });
    click("frmQuorrin", "cmdExit");
    EXPECT_EQ(quitAsked, 1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ShellTest, HelpOpensBesideThePageAndNeverAsks) {
    startUpTo("frmQuorrin");
    click("frmQuorrin", "cmdHelp");
    EXPECT_TRUE(isOpen("frmHelp"));
    EXPECT_TRUE(isOpen("frmQuorrin")); // the page stays visible and usable
    EXPECT_FALSE(page("frmHelp")->isModal());

    click("frmQuorrin", "cmdNext"); // the wizard goes on while help is open
    ASSERT_TRUE(isOpen("frmRequirements"));
    click("frmRequirements", "cmdHelp"); // already open: brought to the front, still one window
    EXPECT_TRUE(isOpen("frmHelp"));

    closeBox("frmHelp");
    EXPECT_FALSE(isOpen("frmHelp"));
    click("frmRequirements", "cmdHelp");
    click("frmHelp", "cmdClose");
    EXPECT_FALSE(isOpen("frmHelp"));
    EXPECT_TRUE(isOpen("frmRequirements"));
    EXPECT_EQ(quitAsked, 0);
    EXPECT_FALSE(wizard->hasEnded());
}

TEST_F(ShellTest, HelpTextIsBuiltOnlyWhenLoadedAnew) {
    HelpPage& help = wizard->page<HelpPage>();
    wizard->page<CountingPage>().open();
    help.open();
    help.lblHelp->setText(QStringLiteral("changed"));
    help.open(); // brought to the front only
    EXPECT_EQ(help.lblHelp->text(), QStringLiteral("changed"));
    help.unload();
    help.open();
    EXPECT_TRUE(help.lblHelp->text().startsWith(QStringLiteral("How Remote Calibration Works\r\n")));
}

TEST_F(ShellTest, ActivateRunsOnOpeningAndOnReturnFromAnotherPageOnly) {
    ActivatedPage& a = wizard->page<ActivatedPage>();
    a.open();
    EXPECT_EQ(a.activations, 1);
    a.open(); // already the active page
    EXPECT_EQ(a.activations, 1);

    HelpPage& help = wizard->page<HelpPage>();
    help.open();
    QApplication::setActiveWindow(&a); // back from the help page
    EXPECT_EQ(a.activations, 2);
    QApplication::setActiveWindow(nullptr); // another program takes the focus, then gives it back
    QApplication::setActiveWindow(&a);
    EXPECT_EQ(a.activations, 2);

    help.unload();
    a.AskExit = false;
    wizard->page<CountingPage>().open();
    a.unload();
    a.open(); // opened anew
    EXPECT_EQ(a.activations, 3);
}

TEST_F(ShellTest, WaitPointerIsPerPage) {
    wizard->start();
    Page* startUp = page("frmStartUp");
    ASSERT_NE(startUp, nullptr);
    EXPECT_EQ(startUp->cursor().shape(), Qt::WaitCursor);
    clock.advance(3000);
    ASSERT_TRUE(isOpen("frmQuorrin"));
    EXPECT_EQ(page("frmQuorrin")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(page("frmQuorrin")->testAttribute(Qt::WA_SetCursor));
}

} // namespace
} // namespace quorrin::test
