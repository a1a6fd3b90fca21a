#include "wizard/cali_success_page.h"

#include "certificate/certificate.h"
#include "wizard/look.h"
#include "wizard/wizard.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace quorrin {

namespace {
constexpr std::int16_t kWaitTicks = 10; // the eleventh tick shows the result
}

CaliSuccessPage::CaliSuccessPage(Wizard& wizard) : Page(wizard, kName, tr("Updating Scale Information...")) {
    lblUpdate = makeLabel("lblUpdate");
    lblUpdate->setText(tr("Updating scale information, please wait..."));
    lblSuccess = makeLabel("lblSuccess");
    lblSuccess->setText(tr("Congratulations! You have successfully calibrated your scale."));
    for (QLabel* l : {lblUpdate, lblSuccess}) {
        l->setFixedWidth(380);
        QFont f = l->font();
        f.setPointSize(12);
        l->setFont(f);
    }
    lblSuccess->hide();
    cmdExit = makeButton("cmdExit", tr("E&xit"));
    cmdExit->hide();
    cmdCertificate = makeButton("cmdCertificate", tr("Save &Certificate..."));
    cmdCertificate->hide();
    Timer1 = makeTimer();
    Timer1->setInterval(0); // enabled, but no ticks until the page is activated
    Timer1->setEnabled(true);

    auto* text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(lblUpdate);
    text->addWidget(lblSuccess);
    text->addStretch();
    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    body->addWidget(makePicture("Image1", 96), 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCertificate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setMinimumSize(520, 200);

    connect(Timer1, &Timer::timeout, this, &CaliSuccessPage::Timer1_Timer);
    connect(cmdExit, &QPushButton::clicked, this, &CaliSuccessPage::cmdExit_Click);
    connect(cmdCertificate, &QPushButton::clicked, this, &CaliSuccessPage::cmdCertificate_Click);
    setTabOrder(cmdExit, cmdCertificate);
}

void CaliSuccessPage::Form_Load() {
    AskExit = false;
}

void CaliSuccessPage::Form_Activate() {
    setBusy(true);
    Timer1->setEnabled(true);
    Timer1->setInterval(1000);
}

void CaliSuccessPage::Timer1_Timer() {
    if (ticks_ >= kWaitTicks) {
        setWindowTitle(tr("Successful Scale Calibration"));
        setBusy(false);
        Timer1->setEnabled(false);
        lblUpdate->hide();
        lblSuccess->show();
        cmdExit->show();
        const auto& run = wizard().lastRun();
        cmdCertificate->setVisible(run && run->outcome == journal::outcome::kSuccess);
        return;
    }
    ++ticks_;
}

void CaliSuccessPage::cmdExit_Click() {
    wizard().endProgram(0);
}

void CaliSuccessPage::cmdCertificate_Click() {
    const auto& run = wizard().lastRun();
    if (!run || run->outcome != journal::outcome::kSuccess)
        return;
    const QString title = tr("Save Certificate");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = wizard().dialogs().askSaveFile(
        {title, folder + QLatin1Char('/') + certificate::CertificateFileName(*run), tr("PDF files (*.pdf)")});
    if (path.isEmpty())
        return;
    QString error;
    if (!certificate::WriteCertificate(*run, path, certificate::PageForLocale(QLocale()), &error))
        wizard().dialogs().showMessage(
            {title, tr("The certificate could not be saved.\n\n%1").arg(error), MessageIcon::Warning});
}

} // namespace quorrin
