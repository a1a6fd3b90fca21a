// Step 1, frmReadScale: model list, "No Model Selected", discovery with its caption, pointer and progress
// line, the state it writes, the error page and its Retry, and presses during a discovery.
#include "tests/wizard/steps_fixture.h"
#include "wizard/error_scale_com_page.h"
#include "wizard/read_scale_page.h"

#include <QComboBox>
#include <QRadioButton>

namespace quorrin::test {
namespace {

using ReadScaleTest = StepsFixture;

ReadScalePage& readScale(Wizard& w) {
    return w.page<ReadScalePage>();
}

TEST_F(ReadScaleTest, OpensWithTheOrvaneListUnpickedAndThePostalChoiceDisabled) {
    toStepOne();
    auto* orvane = control<QComboBox>("frmReadScale", "cboModelOrvane");
    auto* postal = control<QComboBox>("frmReadScale", "cboModelPostal");
    QStringList rows;
    for (int i = 0; i < orvane->count(); ++i)
        rows << orvane->itemText(i);
    EXPECT_EQ(rows.join(','), QStringLiteral("Australia,Austria,France,Germany,Ireland,Sweden,Switzerland,UK,USA"));
    EXPECT_EQ(orvane->currentIndex(), -1);
    EXPECT_FALSE(orvane->isEditable());
    EXPECT_TRUE(control<QRadioButton>("frmReadScale", "Option1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("frmReadScale", "Option2")->isEnabled());
    EXPECT_FALSE(postal->isEnabled());
    EXPECT_EQ(postal->count(), 3);
    EXPECT_EQ(postal->currentIndex(), -1);
    EXPECT_EQ(page("frmReadScale")->windowTitle(), QStringLiteral("Select Model and Connect Scale to PC"));
    EXPECT_EQ(labelText("frmReadScale", "lblRead"),
              QStringLiteral("2.  Connect your scale to any available serial port      to your computer using the "
                             "RS-232 cable and        turn it on. Remove any object on the scale."));
    EXPECT_EQ(readScale(*wizard).Ports(), stepsSettings().ports);
}

TEST_F(ReadScaleTest, NextWithoutAModelAsksForOneAndTouchesNoPort) {
    toStepOne();
    click("frmReadScale", "cmdNext");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("No Model Selected"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Please select scale model."));
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(isOpen("frmReadScale"));
    EXPECT_EQ(page("frmReadScale")->windowTitle(), QStringLiteral("Select Model and Connect Scale to PC"));
    EXPECT_NE(page("frmReadScale")->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(link.writes().empty());
    EXPECT_EQ(readScale(*wizard).Model, QString());
    EXPECT_EQ(link.openCount(), 0); // discovery never touched the link
}

TEST_F(ReadScaleTest, ModelNumberIsFourOnlyForSwitzerland) {
    const std::pair<const char*, int> cases[] = {{"Switzerland", 4}, {"USA", 1},         {"UK", 1}, {"Australia", 1},
                                                 {"Germany", 1},     {"switzerland", 1}, {"", 1}};
    for (const auto& [model, number] : cases)
        EXPECT_EQ(ReadScalePage::ModelNumber(QLatin1String(model)), number) << model;
}

TEST_F(ReadScaleTest, FindsTheScaleAfterASilentPortAndLeavesTheLinkOpenOnIt) {
    link.addDevice(QStringLiteral("/dev/ttyS3")); // nothing attached: costs the full 4 s
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"));
    toStepOne();
    pickModel(QStringLiteral("Switzerland"));
    click("frmReadScale", "cmdNext");

    // While it searches: the caption, the wait pointer, the device being tried; Next and Back are off.
    Page* p = page("frmReadScale");
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Checking Scale Connection to Computer...."));
    EXPECT_EQ(p->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(labelText("frmReadScale", "lblTrying"), QStringLiteral("Trying /dev/ttyS3 (1 of 3)..."));
    EXPECT_FALSE(control<QWidget>("frmReadScale", "cmdNext")->isEnabled());
    EXPECT_FALSE(control<QWidget>("frmReadScale", "cmdBack")->isEnabled());
    EXPECT_TRUE(control<QWidget>("frmReadScale", "cmdExit")->isEnabled());
    // The link is the session's: step 5 is neither made nor loaded to lend it.
    EXPECT_TRUE(wizard->session().detecting());
    EXPECT_EQ(page("frmScaleData"), nullptr);

    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }, 10000));
    EXPECT_GE(clock.nowMs() - 1000 * 1000, 3500); // the silent port's limit came first
    EXPECT_FALSE(isOpen("frmReadScale"));
    const ReadScalePage& rs = readScale(*wizard);
    EXPECT_EQ(rs.SerialNum, QStringLiteral("12345678"));
    EXPECT_EQ(rs.Model, QStringLiteral("Switzerland"));
    EXPECT_EQ(rs.ModelNum, 4);
    EXPECT_FALSE(rs.ErrorPort);
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.device(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(framesStartingWith({0x69}), 0); // discovery never sends a calibration frame
    EXPECT_EQ(quitAsked, 0);
}

TEST_F(ReadScaleTest, NoScaleOpensTheErrorPageWithTheCauseAndRestoresThePage) {
    link.addDevice(QStringLiteral("/dev/ttyS3"));
    link.addFailingDevice(QStringLiteral("/dev/ttyUSB0"), scale::LinkError::PermissionDenied,
                          QStringLiteral("Permission denied"));
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }, 10000));

    EXPECT_TRUE(readScale(*wizard).ErrorPort);
    EXPECT_TRUE(isOpen("frmReadScale"));
    Page* p = page("frmReadScale");
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Select Model and Connect Scale to PC"));
    EXPECT_NE(p->cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(control<QWidget>("frmReadScale", "cmdNext")->isEnabled());
    EXPECT_EQ(labelText("frmReadScale", "lblTrying"), QString());

    EXPECT_EQ(page("frmErrorScaleCom")->windowTitle(), QStringLiteral("Error Communicating with the Scale"));
    EXPECT_EQ(labelText("frmErrorScaleCom", "lblFailed"),
              QStringLiteral("A communication error with your scale was encountered. Please make sure that your "
                             "scale is connected to your computer and that it is turned on."));
    const QString cause = labelText("frmErrorScaleCom", "lblCause");
    EXPECT_TRUE(cause.contains(QStringLiteral("/dev/ttyS3: no answer."))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(QStringLiteral("/dev/ttyUSB0: permission denied"))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(QStringLiteral("dialout"))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(QStringLiteral("/dev/ttyS1: no such device"))) << cause.toStdString();
    EXPECT_FALSE(link.isOpen());
}

TEST_F(ReadScaleTest, RetryRepeatsDiscoveryAndFindsAScaleAttachedMeanwhile) {
    toStepOne();
    pickModel(QStringLiteral("UK"));
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }));
    EXPECT_TRUE(labelText("frmErrorScaleCom", "lblCause").contains(QStringLiteral("no such device")));

    scale = attachScale(QStringLiteral("/dev/ttyS1"));
    click("frmErrorScaleCom", "cmdRetry");
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
    EXPECT_FALSE(readScale(*wizard).ErrorPort); // cleared when the error page really closed
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }));
    EXPECT_EQ(readScale(*wizard).SerialNum, QStringLiteral("12345678"));
    EXPECT_EQ(link.device(), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(framesStartingWith({0x69}), 0); // a retry at step 1 never starts a calibration
    EXPECT_EQ(framesStartingWith({0xB4, 0x07, 0x00}), 1);
    EXPECT_EQ(quitAsked, 0);
}

TEST_F(ReadScaleTest, NextOnTheModelPageItselfAfterAFailureClosesTheStaleErrorPageOnSuccess) {
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }));
    scale = attachScale(QStringLiteral("/dev/ttyS3"));
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }));
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
    EXPECT_FALSE(readScale(*wizard).ErrorPort);
    EXPECT_EQ(quitAsked, 0);
}

TEST_F(ReadScaleTest, ASecondNextDuringDiscoveryIsIgnored) {
    link.addDevice(QStringLiteral("/dev/ttyS3"));
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"));
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    clock.advance(1000);
    readScale(*wizard).cmdNext_Click(); // as the error page's Retry or a keyboard shortcut would
    EXPECT_EQ(framesStartingWith({0xB4}), 1);
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }));
    EXPECT_EQ(framesStartingWith({0xB4}), 2); // ttyS3 once, ttyUSB0 once: one search
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
}

TEST_F(ReadScaleTest, ExitDuringDiscoveryAsksAndTheSearchCarriesOnAfterCancel) {
    link.addDevice(QStringLiteral("/dev/ttyS3"));
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"));
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    // The search ends while the quit question is still open.
    answerQuitWith(QuitAnswer::Cancel, [&] { clock.advance(5000); });
    click("frmReadScale", "cmdExit");
    EXPECT_EQ(quitAsked, 1);
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }, 1000));
    EXPECT_FALSE(isOpen("frmReadScale"));
    EXPECT_TRUE(link.isOpen());
}

TEST_F(ReadScaleTest, YesDuringDiscoveryEndsTheProgramAndClosesTheLink) {
    link.addDevice(QStringLiteral("/dev/ttyS3"));
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    EXPECT_TRUE(link.isOpen());
    answerQuitWith(QuitAnswer::Yes);
    closeBox("frmReadScale");
    EXPECT_TRUE(wizard->hasEnded());
    EXPECT_FALSE(link.isOpen());
    clock.advance(10000); // the search's deadline passes with nothing left to show it
    EXPECT_FALSE(isOpen("frmErrorScaleCom"));
}

TEST_F(ReadScaleTest, BackFromTheMethodPageReloadsStepOneKeepingTheStateUntilNext) {
    toMethodPage(QStringLiteral("Switzerland"));
    click("frmCalibrationOption", "cmdBack");
    ASSERT_TRUE(isOpen("frmReadScale"));
    EXPECT_EQ(control<QComboBox>("frmReadScale", "cboModelOrvane")->currentIndex(), -1);
    EXPECT_EQ(readScale(*wizard).ModelNum, 4);
    EXPECT_EQ(readScale(*wizard).SerialNum, QStringLiteral("12345678"));
    click("frmReadScale", "cmdBack");
    EXPECT_TRUE(isOpen("frmRequirements"));
    EXPECT_EQ(quitAsked, 0);
}

Settings eightPorts() {
    Settings s;
    for (int i = 0; i < 8; ++i)
        s.ports << QStringLiteral("/dev/ttyUSB%1").arg(i);
    return s;
}

class ManyPortsTest : public StepsFixture {
protected:
    ManyPortsTest() : StepsFixture(eightPorts()) {}
};

TEST_F(ManyPortsTest, TheCauseLineStaysShortAndTheProgressCountsEveryPort) {
    for (int i = 0; i < 8; ++i)
        link.addDevice(QStringLiteral("/dev/ttyUSB%1").arg(i)); // all silent
    toStepOne();
    pickModel(QStringLiteral("USA"));
    click("frmReadScale", "cmdNext");
    EXPECT_EQ(labelText("frmReadScale", "lblTrying"), QStringLiteral("Trying /dev/ttyUSB7 (1 of 8)..."));
    clock.advance(4600);
    EXPECT_EQ(labelText("frmReadScale", "lblTrying"), QStringLiteral("Trying /dev/ttyUSB6 (2 of 8)..."));
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }, 60000));
    const QStringList lines = labelText("frmErrorScaleCom", "lblCause").split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("/dev/ttyUSB7: no answer."));
    EXPECT_EQ(lines[5], QStringLiteral("... and 3 more."));
}

} // namespace
} // namespace quorrin::test
