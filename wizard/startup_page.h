#pragma once
// frmStartUp: the splash. Its one-second Timer1 counts a tick, checks the Internet on the second tick and
// replaces itself by the welcome page on the third; without Internet frmNotConnected opens over it.

#include "wizard/page.h"

#include <cstdint>

class QLabel;

namespace quorrin {

class StartUpPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmStartUp";
    explicit StartUpPage(Wizard& wizard);

    QString VersionNum;

    // True when a request to the probe URL got an HTTP answer (any status).
    bool CheckConnection();

    std::int16_t tickCount() const { return tickCount_; }

    QLabel* lblTitle;
    QLabel* lblLoading;
    QLabel* imgLogo;
    QLabel* lblVersion;
    Timer* Timer1;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void Timer1_Timer();

    std::int16_t tickCount_ = 0; // never reset during a run
    bool inTick_ = false;
};

} // namespace quorrin
