#pragma once
// The gravity page's "C&ompute..." dialog: normal gravity from latitude and height (rules::NormalGravity)
// for a place the list does not know. OK with both entries in range accepts; an entry out of range or not
// a number is refused with a message, and the focus goes back into its box.

#include <QDialog>

#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorrin {

class DialogService;

class GravityComputeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmComputeGravity";
    GravityComputeDialog(DialogService& dialogs, QWidget* parent);

    // m/s2, rounded to 0.0001; valid once the dialog has been accepted.
    double value() const { return value_; }

    QLabel* lblLatitude;
    QLineEdit* txtLatitude;
    QLabel* lblHeight;
    QLineEdit* txtHeight;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
    // The box's number, or a message and the focus back in the box.
    bool Read(QLineEdit* box, double low, double high, const QString& title, std::string_view text, double* out);

    DialogService& dialogs_;
    double value_ = 0;
};

} // namespace quorrin
