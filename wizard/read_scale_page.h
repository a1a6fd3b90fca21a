#pragma once
// frmReadScale, step 1: the user picks the scale model; Next finds the port where the scale answers and
// reads its serial number, then moves on to the method page, or shows the scale error page over this one.
//
// While discovery runs the page says which device it is trying (lblTrying). Next and Back are disabled
// meanwhile (a second discovery would put a second request on the one link, and leaving the page would
// strand the running search); Help and Exit stay usable. A discovery that ends while the quit question is
// open is acted on once the question has been answered with Cancel.

#include "scale/port_discovery.h"
#include "wizard/step_page.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorrin {

class ReadScalePage : public StepPage {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmReadScale";
    explicit ReadScalePage(Wizard& wizard);
    ~ReadScalePage() override;

    // Wizard state held by step 1.
    QString Model;
    std::int16_t ModelNum = 1;
    QString SerialNum;
    bool ErrorPort = false;

    QLabel* lblStep;
    QLabel* lblChoose;
    QRadioButton* Option1;
    QComboBox* cboModelOrvane;
    QRadioButton* Option2;
    QComboBox* cboModelPostal;
    QLabel* lblRead;
    QLabel* lblClick;
    QLabel* lblTrying;

    // The serial devices listed when the page last loaded (the candidates of the next discovery).
    const QStringList& Ports() const { return ports_; }
    bool discovering() const;
    // What the last discovery found, or why it found nothing.
    const scale::DetectResult& lastDetect() const { return lastDetect_; }

    // Next; the error page's Retry calls it again. Ignored while a discovery runs.
    void cmdNext_Click();

    // 4 for "Switzerland", otherwise 1 (exact comparison).
    static std::int16_t ModelNumber(const QString& model);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void cmdBack_Click();
    void Option1_Click();
    void EnumPorts();
    void onDetected(const scale::DetectResult& result);
    void endDiscoveryLook();

    QStringList ports_;
    scale::DetectResult lastDetect_;
    bool asking_ = false;
    std::optional<scale::DetectResult> pending_;
};

} // namespace quorrin
