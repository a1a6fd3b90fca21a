/*
 * A modal dialog that turns a latitude and a height into a gravity value. cmdOK_Click reads both
 * boxes through Read, each against its range from rules. Only when both pass does it store
 * rules::NormalGravity's result in value_ and accept. A failed entry shows a warning through the
 * DialogService given at construction and leaves the dialog open, with that box's text selected
 * for retyping. Cancel rejects without touching value_.
 */
#include "wizard/gravity_compute_dialog.h"

#include "common/dialog_service.h"
#include "common/rule_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorrin {

GravityComputeDialog::GravityComputeDialog(DialogService& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QLatin1String(kName));
    setWindowTitle(tr("Compute Gravity"));
    setModal(true);
    lblLatitude = new QLabel(tr("&Latitude in degrees, north positive:"), this);
    lblLatitude->setObjectName(QStringLiteral("lblLatitude"));
    txtLatitude = new QLineEdit(this);
    txtLatitude->setObjectName(QStringLiteral("txtLatitude"));
    lblLatitude->setBuddy(txtLatitude);
    lblHeight = new QLabel(tr("&Height above sea level in metres:"), this);
    lblHeight->setObjectName(QStringLiteral("lblHeight"));
    txtHeight = new QLineEdit(this);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    lblHeight->setBuddy(txtHeight);
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(lblLatitude, txtLatitude);
    form->addRow(lblHeight, txtHeight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &GravityComputeDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtLatitude->setFocus();
}

bool GravityComputeDialog::Read(QLineEdit* box, double low, double high, const QString& title, std::string_view text,
                                double* out) {
    bool ok = false;
    *out = box->text().toDouble(&ok); // "." is the point whatever the locale; blanks around are ignored
    if (ok && std::isfinite(*out) && *out >= low && *out <= high)
        return true;
    dialogs_.showMessage({title, TrRule(text), MessageIcon::Warning});
    box->setFocus();
    box->selectAll();
    return false;
}

void GravityComputeDialog::cmdOK_Click() {
    double latitude = 0;
    double height = 0;
    // Short-circuit: when the latitude fails, the height is never read. Only one message shows,
    // and the focus stays in the latitude box.
    if (!Read(txtLatitude, rules::kMinLatitude, rules::kMaxLatitude, tr("Invalid Latitude"), rules::kLatitudeOutOfRange,
              &latitude) ||
        !Read(txtHeight, rules::kMinHeight, rules::kMaxHeight, tr("Invalid Height"), rules::kHeightOutOfRange, &height))
        return;
    // value_ changes only here, just before accept, so a cancelled dialog leaves it untouched.
    value_ = rules::NormalGravity(latitude, height);
    accept();
}

} // namespace quorrin
