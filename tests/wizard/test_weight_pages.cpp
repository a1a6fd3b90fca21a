// Step 3 (frmCalibrationOption) and step 4 with weights (frmDisplayValue): Choice, the weight range by model,
// the reading of the weight box, its messages and focus, and the summary written onto the calibrate page.
#include "tests/wizard/steps_fixture.h"
#include "wizard/calibration_option_page.h"
#include "wizard/display_value_page.h"
#include "wizard/read_scale_page.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cctype>
#include <string>

namespace quorrin::test {
namespace {

TEST(ReadWeight, ReadsTheLeadingNumberIgnoringBlanksAndRoundsDown) {
    const std::pair<const char*, int> cases[] = {
        {"1500", 1500},   {"1500.9", 1500},   {"1,500", 1},        {"2 000", 2000}, {" 2\t0\n00 ", 2000},
        {"1500g", 1500},  {"abc", 0},         {"   ", 0},          {"", 0},         {"-1500", -1500},
        {"-0.5", -1},     {"+1250", 1250},    {"1.5e3", 1500},     {"1E3x", 1000},  {"1500e", 1500},
        {"12e-1", 1},     {".5", 0},          {"5.", 5},           {".", 0},        {"-", 0},
        {"32767", 32767}, {"-32768", -32768}, {"32767.99", 32767}, {"1e-400", 0},   {"-1e-400", -1},
        {"1\r500", 1},    {"１５００", 0},    {"0x10", 0},         {"--5", 0},      {"1..5", 1},
    };
    for (const auto& [text, grams] : cases) {
        const std::optional<std::int16_t> read = ReadWeight(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(*read, grams) << text;
    }
}

TEST(ReadWeight, ANumberBeyondSixteenBitsDoesNotFit) {
    for (const char* text : {"32768", "-32769", "65536", "99999999999999999999", "1e400", "1e5", "-1e308"})
        EXPECT_FALSE(ReadWeight(QString::fromLatin1(text)).has_value()) << text;
}

using MethodPageTest = StepsFixture;

TEST_F(MethodPageTest, ShowsTheSerialNumberAndNextWithWeightsSetsChoiceOne) {
    toMethodPage();
    EXPECT_EQ(labelText("frmCalibrationOption", "lblSerial"), QStringLiteral("Scale's Serial Number:  12345678"));
    EXPECT_EQ(labelText("frmCalibrationOption", "lblStep"),
              QStringLiteral("Step 3 of 5:  Select a Calibration Method"));
    EXPECT_TRUE(control<QRadioButton>("frmCalibrationOption", "Option1")->isChecked());
    wizard->page<CalibrationOptionPage>().Choice = 2; // as left by an earlier pass: Next decides again
    click("frmCalibrationOption", "cmdNext");
    EXPECT_TRUE(isOpen("frmDisplayValue"));
    EXPECT_FALSE(isOpen("frmCalibrationOption"));
    EXPECT_EQ(wizard->page<CalibrationOptionPage>().Choice, 1);
}

TEST_F(MethodPageTest, ComingBackSelectsWeightsAgainWhateverWasPickedBefore) {
    toWeightPage();
    click("frmDisplayValue", "cmdBack");
    ASSERT_TRUE(isOpen("frmCalibrationOption"));
    EXPECT_TRUE(control<QRadioButton>("frmCalibrationOption", "Option1")->isChecked());
    control<QRadioButton>("frmCalibrationOption", "Option2")->setChecked(true);
    click("frmCalibrationOption", "cmdBack"); // step 1 afresh; its Next searches again
    ASSERT_TRUE(isOpen("frmReadScale"));
    pickModel(QStringLiteral("UK"));
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }));
    EXPECT_TRUE(control<QRadioButton>("frmCalibrationOption", "Option1")->isChecked());
    EXPECT_EQ(wizard->page<CalibrationOptionPage>().Choice, 1);
    EXPECT_EQ(framesStartingWith({0xB4}), 2);
    EXPECT_EQ(quitAsked, 0);
}

using WeightPageTest = StepsFixture;

TEST_F(WeightPageTest, RangeAndTextsFollowTheModel) {
    toWeightPage(QStringLiteral("Switzerland"));
    EXPECT_EQ(labelText("frmDisplayValue", "lblPlace"),
              QStringLiteral("Please make sure that you will be using a weight that is between 2500-10000"));
    EXPECT_EQ(labelText("frmDisplayValue", "lblSerial"), QStringLiteral("Orvane Scale's Serial Number:  12345678"));
    EXPECT_FALSE(control<QRadioButton>("frmDisplayValue", "Option2")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("frmDisplayValue", "cboObjectList")->isEnabled());
    EXPECT_EQ(control<QComboBox>("frmDisplayValue", "cboObjectList")->currentIndex(), -1);
    EXPECT_TRUE(control<QLineEdit>("frmDisplayValue", "txtWeight")->text().isEmpty());

    DisplayValuePage& p = wizard->page<DisplayValuePage>();
    const std::tuple<int, int, int> ranges[] = {{1, 1250, 5000}, {2, 500, 2000}, {3, 750, 3000}, {4, 2500, 10000}};
    for (const auto& [model, lo, hi] : ranges) {
        p.GetWeightRange(static_cast<std::int16_t>(model));
        EXPECT_EQ(p.MinWeight, lo) << model;
        EXPECT_EQ(p.MaxWeight, hi) << model;
    }
    p.GetWeightRange(9); // unknown: the range stays
    EXPECT_EQ(p.MinWeight, 2500);
    EXPECT_EQ(p.MaxWeight, 10000);
}

struct WeightCase {
    const char* model;
    const char* typed;
    const char* title; // nullptr: accepted
    int weight;        // the weight accepted
};

class WeightEntryTest : public StepsFixture, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(WeightEntryTest, AcceptsOrRefusesWithTheFocusBackInTheBox) {
    const WeightCase c = GetParam();
    toWeightPage(QLatin1String(c.model));
    auto* box = control<QLineEdit>("frmDisplayValue", "txtWeight");
    box->setText(QString::fromUtf8(c.typed));
    control<QWidget>("frmDisplayValue", "cmdNext")->setFocus();
    click("frmDisplayValue", "cmdNext");
    if (!c.title) {
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_TRUE(isOpen("frmScaleData"));
        EXPECT_FALSE(isOpen("frmDisplayValue"));
        EXPECT_EQ(wizard->page<DisplayValuePage>().Weight, c.weight);
        return;
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const Message& m = dialogs.shown()[0];
    EXPECT_EQ(m.title, QLatin1String(c.title));
    const bool usa = QLatin1String(c.model) != QLatin1String("Switzerland");
    if (QLatin1String(c.title) == QLatin1String("No Weight")) {
        EXPECT_EQ(m.text, QStringLiteral("Please enter the exact weight of the object you placed on the scale."));
        EXPECT_EQ(m.icon, MessageIcon::Warning);
    } else {
        EXPECT_EQ(m.text, usa ? QStringLiteral("Please enter a valid weight from 1250-5000 grams.")
                              : QStringLiteral("Please enter a valid weight from 2500-10000 grams."));
        EXPECT_EQ(m.icon, MessageIcon::None);
    }
    EXPECT_TRUE(isOpen("frmDisplayValue"));
    EXPECT_FALSE(isOpen("frmScaleData"));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(page("frmDisplayValue")->focusWidget(), box); // where the focus is when the page is active
}

INSTANTIATE_TEST_SUITE_P(
    Readings, WeightEntryTest,
    ::testing::Values(WeightCase{"USA", "1250", nullptr, 1250}, WeightCase{"USA", "5000", nullptr, 5000},
                      WeightCase{"USA", "1249", "Invalid Weight", 0}, WeightCase{"USA", "5001", "Invalid Weight", 0},
                      WeightCase{"USA", "1500.9", nullptr, 1500}, WeightCase{"USA", "1500g", nullptr, 1500},
                      WeightCase{"USA", "2 000", nullptr, 2000}, WeightCase{"USA", "1,500", "Invalid Weight", 0},
                      WeightCase{"USA", "", "No Weight", 0}, WeightCase{"USA", "   ", "Invalid Weight", 0},
                      WeightCase{"USA", "-1500", "Invalid Weight", 0}, WeightCase{"USA", "abc", "Invalid Weight", 0},
                      WeightCase{"USA", "67036", "Invalid Weight", 0}, WeightCase{"USA", "-64036", "Invalid Weight", 0},
                      WeightCase{"Switzerland", "2500", nullptr, 2500},
                      WeightCase{"Switzerland", "10000", nullptr, 10000},
                      WeightCase{"Switzerland", "2499", "Invalid Weight", 0},
                      WeightCase{"Switzerland", "10001", "Invalid Weight", 0}),
    [](const auto& param_info) {
        std::string name = std::string(param_info.param.model) + "_";
        for (const char* c = param_info.param.typed; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + std::to_string(param_info.index);
    });

TEST_F(WeightPageTest, TheSummaryOnTheCalibratePageHasSixLines) {
    toCalibratePage(QStringLiteral("1500"));
    EXPECT_EQ(labelText("frmScaleData", "lblSN2"), QStringLiteral("Orvane Scale's Serial Number:  12345678"));
    EXPECT_EQ(labelText("frmScaleData", "lblValues"),
              QStringLiteral("You have chosen weights for remote calibration.\r\n"
                             "\r\n"
                             "Object weight:  1500 grams\r\n"
                             "Remove any weight on the scale. Prepare weights for remote calibration and make sure "
                             "that this weight is correct.\r\n"
                             "\r\n"
                             "Click Next to proceed with remote calibration or Back to change the above value."));
    EXPECT_EQ(labelText("frmScaleData", "lblStatus"), QString());
    EXPECT_EQ(labelText("frmScaleData", "lblStep"), QStringLiteral("Step 5 of 5:  Calibrate Scale"));
}

TEST_F(WeightPageTest, AWeightRefusedThenCorrectedIsTheOneSummarised) {
    toWeightPage();
    auto* box = control<QLineEdit>("frmDisplayValue", "txtWeight");
    box->setText(QStringLiteral("40000"));
    click("frmDisplayValue", "cmdNext");
    box->setText(QStringLiteral("4000"));
    click("frmDisplayValue", "cmdNext");
    ASSERT_TRUE(isOpen("frmScaleData"));
    EXPECT_TRUE(labelText("frmScaleData", "lblValues").contains(QStringLiteral("Object weight:  4000 grams\r\n")));
    // Back to the weight page and on again: the calibrate page loads afresh with the new summary.
    click("frmScaleData", "cmdBack");
    ASSERT_TRUE(isOpen("frmDisplayValue"));
    EXPECT_TRUE(box->text().isEmpty());
    box->setText(QStringLiteral("1300"));
    click("frmDisplayValue", "cmdNext");
    EXPECT_TRUE(labelText("frmScaleData", "lblValues").contains(QStringLiteral("Object weight:  1300 grams\r\n")));
    EXPECT_EQ(quitAsked, 0);
}

} // namespace
} // namespace quorrin::test
