#pragma once
// frmErrorScaleCom: shown over the page whose exchange with the scale failed (step 1's discovery or step 5's
// run). Retry repeats the failed step; Exit asks to quit without closing the page. Under the fixed message a
// second label, lblCause, says what is known of the cause (which devices were tried, a port without
// permission and how to get it).

#include "wizard/page.h"

class QLabel;
class QPushButton;

namespace quorrin {

class ErrorScaleComPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmErrorScaleCom";
    explicit ErrorScaleComPage(Wizard& wizard);

    QLabel* lblFailed;
    QLabel* lblCause;
    QPushButton* cmdRetry;
    QPushButton* cmdExit;

    // Opens the page over `failing` (or brings it to the front when it is showing: there is one error page)
    // with the cause line (empty: none).
    void showOver(Page& failing, const QString& cause);

    // The failed step has since succeeded another way (its page's own Next): closes without asking.
    void dismiss();

    void cmdRetry_Click();
    void cmdExit_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace quorrin
