#include "tests/wizard/steps_fixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace quorrin::test {

void StepsFixture::pickModel(const QString& model) {
    auto* list = control<QComboBox>("frmReadScale", "cboModelOrvane");
    ASSERT_NE(list, nullptr);
    const int row = list->findText(model);
    ASSERT_GE(row, 0) << model.toStdString();
    list->setCurrentIndex(row);
}

void StepsFixture::toMethodPage(const QString& model) {
    if (!scale)
        scale = attachScale(QStringLiteral("/dev/ttyUSB0"),
                            sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 0, {0, 1, 7, 255}});
    toStepOne();
    pickModel(model);
    click("frmReadScale", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCalibrationOption"); }));
}

void StepsFixture::toWeightPage(const QString& model) {
    toMethodPage(model);
    click("frmCalibrationOption", "cmdNext");
    ASSERT_TRUE(isOpen("frmDisplayValue"));
}

void StepsFixture::toCalibratePage(const QString& weight, const QString& model) {
    toWeightPage(model);
    control<QLineEdit>("frmDisplayValue", "txtWeight")->setText(weight);
    click("frmDisplayValue", "cmdNext");
    ASSERT_TRUE(isOpen("frmScaleData"));
}

int StepsFixture::framesStartingWith(std::initializer_list<int> prefix) const {
    QByteArray p;
    for (int b : prefix)
        p.append(static_cast<char>(b));
    int n = 0;
    for (const FakeSerialLink::Write& w : link.writes())
        n += w.bytes.startsWith(p) ? 1 : 0;
    return n;
}

} // namespace quorrin::test
