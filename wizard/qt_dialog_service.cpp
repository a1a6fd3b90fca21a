#include "wizard/qt_dialog_service.h"

#include "wizard/look.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace quorrin {

void QtDialogService::showMessage(const Message& message) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (message.icon) {
    case MessageIcon::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        icon = QMessageBox::Information;
        break;
    case MessageIcon::None:
        break;
    }
    QMessageBox box(icon, message.title.isEmpty() ? kProgramTitle : message.title, message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("msgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setFont(pageFont());
    box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("QtDialogService", "OK"));
    box.exec();
}

QString QtDialogService::askSaveFile(const SaveFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setObjectName(QStringLiteral("dlgSaveFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(QFileInfo(request.proposedPath).suffix());
    dialog.setDirectory(QFileInfo(request.proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(request.proposedPath).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace quorrin
