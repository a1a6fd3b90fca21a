// The wizard's message boxes are real QMessageBoxes with the title, text, icon and one OK button asked for.
#include "wizard/qt_dialog_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorrin {
namespace {

struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows `message` and presses OK from inside the box's own loop, recording what it showed.
Seen showAndPressOk(const Message& message) {
    Seen seen;
    QMetaObject::invokeMethod(
        qApp,
        [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            box->button(QMessageBox::Ok)->click();
        },
        Qt::QueuedConnection);
    QtDialogService dialogs;
    dialogs.showMessage(message);
    return seen;
}

TEST(QtDialogServiceTest, ShowsTitleTextIconAndOneOkButton) {
    const Seen seen = showAndPressOk(
        {QStringLiteral("No Model Selected"), QStringLiteral("Please select scale model."), MessageIcon::Warning});
    EXPECT_EQ(seen.title, QStringLiteral("No Model Selected"));
    EXPECT_EQ(seen.text, QStringLiteral("Please select scale model."));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

TEST(QtDialogServiceTest, NoTitleMeansQuorrinAndIconsMap) {
    Seen seen = showAndPressOk({QString(), QStringLiteral("Prepare Weights"), MessageIcon::Information});
    EXPECT_EQ(seen.title, QStringLiteral("Quorrin"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    seen = showAndPressOk({QStringLiteral("Server"), QStringLiteral("a & b <i>"), MessageIcon::None});
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.text, QStringLiteral("a & b <i>"));
}

} // namespace
} // namespace quorrin
