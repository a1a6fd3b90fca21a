#pragma once
// Page tests of steps 1 to 5: the real wizard on the fake clock, its serial link a FakeSerialLink whose
// devices are the simulated scale's model (or silence, or a port that will not open).
//
// Candidate devices, in the order discovery tries them: /dev/ttyS3, /dev/ttyS1, /dev/ttyUSB0. None exists
// until a test adds it to `link` (a missing device is skipped at once).

#include "sim/scale_model.h"
#include "tests/support/scale_fake_link.h"
#include "tests/support/scale_fake_scale.h"
#include "tests/support/wizard_fixture.h"
#include "wizard/scale_data_page.h"

#include <QCoreApplication>

#include <memory>

namespace quorrin::test {

inline Settings stepsSettings() {
    Settings s;
    s.ports = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS3")};
    return s;
}

class StepsFixture : public WizardFixture {
protected:
    explicit StepsFixture(Settings settings = stepsSettings())
        : WizardFixture(std::move(settings)), link(installLink(*wizard, clock)) {
        clock.setIdle([] { QCoreApplication::processEvents(); });
    }
    ~StepsFixture() override { wizard.reset(); }

    // The wizard's session runs on a fake link; the fixture keeps a reference to it.
    static FakeSerialLink& installLink(Wizard& w, FakeClock& clock) {
        auto fake = std::make_unique<FakeSerialLink>(clock);
        FakeSerialLink& ref = *fake;
        w.session().useLink(std::move(fake));
        return ref;
    }

    // The simulated scale on `device`; keep the model to change the scenario midway.
    std::shared_ptr<sim::ScaleModel> attachScale(const QString& device, sim::Scenario scenario = {}) {
        auto model = std::make_shared<sim::ScaleModel>(std::move(scenario));
        link.addDevice(device, ScaleResponder(model));
        return model;
    }

    // Runs the fake clock (and queued events) until pred holds; false after limitMs of fake time.
    bool runUntil(const std::function<bool()>& pred, std::int64_t limitMs = 60000) {
        return clock.advanceUntil(pred, limitMs);
    }

    void toStepOne() {
        startUpTo("frmRequirements");
        click("frmRequirements", "cmdNext");
        ASSERT_TRUE(isOpen("frmReadScale"));
    }
    void pickModel(const QString& model);
    // Step 1 with a scale on /dev/ttyUSB0 (unless one is attached already), through to the method page.
    void toMethodPage(const QString& model = QStringLiteral("USA"));
    // ... to the weight page, and to the calibrate page with this weight typed in.
    void toWeightPage(const QString& model = QStringLiteral("USA"));
    void toCalibratePage(const QString& weight = QStringLiteral("1500"), const QString& model = QStringLiteral("USA"));

    // Frames written to the link that start with these bytes.
    int framesStartingWith(std::initializer_list<int> prefix) const;

    FakeSerialLink& link;
    std::shared_ptr<sim::ScaleModel> scale;
};

} // namespace quorrin::test
