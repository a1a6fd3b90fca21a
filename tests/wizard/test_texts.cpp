// Every text of the shell and information pages, byte for byte, and the shared look.
#include "tests/support/wizard_fixture.h"
#include "wizard/help_page.h"
#include "wizard/look.h"
#include "wizard/not_connected_page.h"
#include "wizard/quit_page.h"
#include "wizard/read_scale_page.h"
#include "wizard/requirements_page.h"
#include "wizard/startup_page.h"
#include "wizard/welcome_page.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>

namespace quorrin::test {
namespace {

struct TextCase {
    const char* page;
    const char* control; // empty: the window caption
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.page << "." << (*c.control ? c.control : "caption");
}

const char* const kRequirements =
    "The following are required for remote calibration:\r\n"
    "\r\n"
    "*Weights - if calibrating scale using weights, it is required that you know the exact weight of object that "
    "you will be using. There is a weight requirement for different scale models. Click Help button to know more "
    "about this.\r\n"
    "\r\n"
    "*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, you "
    "can consult your local metrological station for your local gravity value. Provide your local gravity factor in "
    "units of m/s2.\r\n"
    "\r\n"
    "*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 interface "
    "cable.";

const char* const kHelp =
    "How Remote Calibration Works\r\n"
    "\r\n"
    "There are two options to perform remote calibration on your scale.\r\n"
    "You can 1.) use standard weights or objects to adjust weight reading of scale or 2.) adjust your scale to your "
    "local gravity factor.\r\n"
    "\r\n"
    "The first option requires you to have objects that weigh between the range allowed for your scale. It is also "
    "required that you know the exact weight of the objects to be used. You may also choose to use an object from "
    "our list. In this case, we do not require you to know the exact weight of these objects since we already "
    "defined them in the program. Make sure to use the correct objects and give us the exact weight if necessary.\r\n"
    "\r\n"
    "On the other hand, you may also choose to adjust your scale reading according to your local gravity factor or "
    "gravity data. Gravity plays role in scale weight reading. It determines how much force is exerted by the object "
    "in the scale - this is the weight of the object. We have listed major cities and locations for you to choose "
    "from.  If your location is not in our list, you can consult your local metrological station to provide you "
    "with the correct value or from our list, choose the nearest location to yours.\r\n"
    "\r\n"
    "Before doing remote calibration, check that you have all the requirements.\r\n"
    "\r\n"
    "Weight Requirements for Remote Calibration\r\n"
    "\r\n"
    "When doing remote calibration using weights, make sure that the weight of the object that you will be using "
    "meets the requirement for your scale.\r\n"
    "For Orvane scales with a 5-kg capacity, use an object that weighs between 1,250 to 5,000 grams.\r\n"
    "For other postal scales with a 2-kg capacity,  use an object that weighs between 500 to 2,000 grams.\r\n"
    "For postal scales with a 3-kg capacity, use an object that weighs between 750 to 3,000 grams.\r\n"
    "Exact weight of the object must be use in the program to ensure more accurate calibration results.";

const TextCase kTexts[] = {
    {"frmStartUp", "", "Quorrin"},
    {"frmStartUp", "lblTitle", "Quorrin"},
    {"frmStartUp", "lblLoading", "Loading, please wait...."},
    {"frmStartUp", "lblVersion", "Version 2.0"},
    {"frmNotConnected", "", "No Internet Connection"},
    {"frmNotConnected", "lblNotConnected",
     "Please connect your computer to the Internet first to proceed with scale update."},
    {"frmNotConnected", "cmdOkay", "&Okay"},
    {"frmQuit", "", "Quit Calibration"},
    {"frmQuit", "lblQuit", "Are you sure you want to quit calibrating your scale?"},
    {"frmQuit", "cmdYes", "&Yes"},
    {"frmQuit", "cmdCancel", "&Cancel"},
    {"frmQuorrin", "", "Quorrin"},
    {"frmQuorrin", "lblRemote", "Quorrin Version 2.0"},
    {"frmQuorrin", "lblWelcome",
     "Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting your "
     "scale according to your current location. Scale calibration is made easier with this application program. It "
     "also ensures scale precision because exact weights will be used to calibrate scale and with its new feature - "
     "this Quorrin can calibrate your scale depending on your present location. Because gravity varies in different "
     "locations, scale reading also varies."},
    {"frmQuorrin", "cmdNext", "&Next"},
    {"frmQuorrin", "cmdHelp", "&Help"},
    {"frmQuorrin", "cmdExit", "E&xit"},
    {"frmRequirements", "", "Quorrin"},
    {"frmRequirements", "lblRemote", "Requirements for Quorrin"},
    {"frmRequirements", "lblRequired", kRequirements},
    {"frmRequirements", "cmdNext", "&Next"},
    {"frmRequirements", "cmdHelp", "&Help"},
    {"frmRequirements", "cmdExit", "E&xit"},
    {"frmHelp", "", "Quorrin Help"},
    {"frmHelp", "lblRemote", "Quorrin Version 2.0"},
    {"frmHelp", "lblHelp", kHelp},
    {"frmHelp", "cmdClose", "&Close"},
    {"frmReadScale", "", "Select Model and Connect Scale to PC"},
    {"frmReadScale", "lblStep", "Step 1 of 5:  Select Scale Model and Connect Scale to Computer"},
};

class TextsTest : public WizardFixture, public ::testing::WithParamInterface<TextCase> {
protected:
    // Every page of this build, created and loaded as its opening would.
    void SetUp() override {
        wizard->start();
        wizard->page<NotConnectedPage>().load();
        wizard->page<QuitPage>().load();
        wizard->page<WelcomePage>().load();
        wizard->page<RequirementsPage>().load();
        wizard->page<HelpPage>().load();
        wizard->page<ReadScalePage>().load();
    }
};

TEST_P(TextsTest, TextIsExact) {
    const TextCase& c = GetParam();
    Page* p = page(c.page);
    ASSERT_NE(p, nullptr);
    QString actual;
    if (!*c.control) {
        actual = p->windowTitle();
    } else if (auto* label = control<QLabel>(c.page, c.control)) {
        actual = label->text();
    } else if (auto* button = control<QAbstractButton>(c.page, c.control)) {
        actual = button->text();
    } else {
        FAIL() << "no control " << c.control;
    }
    EXPECT_EQ(actual, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Pages, TextsTest, ::testing::ValuesIn(kTexts), [](const auto& param_info) {
    return std::string(param_info.param.page) + "_" +
           (*param_info.param.control ? param_info.param.control : "caption");
});

using LookTest = TextsTest;

TEST_F(LookTest, PagesLabelsAndButtonsShareTheColourAndFont) {
    for (const char* name : {"frmStartUp", "frmNotConnected", "frmQuit", "frmQuorrin", "frmRequirements", "frmHelp"}) {
        Page* p = page(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->palette().color(QPalette::Window), QColor(154, 222, 248)) << name;
        EXPECT_TRUE(p->autoFillBackground()) << name;
        const QList<QWidget*> controls = p->findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* w : controls) {
            if (qobject_cast<QLabel*>(w)) {
                EXPECT_EQ(w->palette().color(QPalette::Window), QColor(154, 222, 248))
                    << name << "." << w->objectName().toStdString();
                ++checked;
            } else if (qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(w->palette().color(QPalette::Button), QColor(154, 222, 248))
                    << name << "." << w->objectName().toStdString();
                ++checked;
            } else {
                continue;
            }
            EXPECT_EQ(w->font().families().value(0), QStringLiteral("Verdana")) << name;
            // Where Verdana is missing a real family takes its place (where the platform has fonts at all:
            // the offscreen platform of Qt for Windows has none).
            if (!QFontDatabase::families().isEmpty()) {
                EXPECT_FALSE(QFontInfo(w->font()).family().isEmpty()) << name;
            }
        }
        EXPECT_GE(checked, 2) << name;
    }
}

TEST_F(LookTest, VersionLabelIsBoldAndStartUpShowsTheWaitPointer) {
    EXPECT_TRUE(control<QLabel>("frmStartUp", "lblVersion")->font().bold());
    EXPECT_EQ(page("frmStartUp")->cursor().shape(), Qt::WaitCursor);
    for (const char* picture : {"imgLogo"})
        EXPECT_FALSE(control<QLabel>("frmStartUp", picture)->pixmap().isNull());
    for (const char* name : {"frmQuorrin", "frmRequirements", "frmHelp"})
        EXPECT_FALSE(control<QLabel>(name, "Image1")->pixmap().isNull()) << name;
}

TEST_F(LookTest, LabelsShowAmpersandsLiterallyAndButtonsCarryAccessKeys) {
    for (QLabel* label : page("frmHelp")->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(control<QPushButton>("frmQuorrin", "cmdExit")->shortcut(),
              QKeySequence(QKeySequence::mnemonic(QStringLiteral("E&xit"))));
    EXPECT_EQ(control<QPushButton>("frmQuorrin", "cmdExit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
}

} // namespace
} // namespace quorrin::test
