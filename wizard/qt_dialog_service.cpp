#include "wizard/qt_dialog_service.h"

#include "wizard/look.h"

#include <QApplication>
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
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace quorrin
