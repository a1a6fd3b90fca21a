#include "tests/e2e/wizard_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace quorrin::test {

bool waitForPage(Wizard& wizard, const QString& name, int limitMs) {
    if (Page* p = wizard.findPage(name); p && p->isOpen())
        return true;
    QEventLoop loop;
    QObject::connect(&wizard, &Wizard::pageOpened, &loop, [&](const QString& opened) {
        if (opened == name)
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    Page* p = wizard.findPage(name);
    return p && p->isOpen();
}

bool ShowWatcher::wait(QWidget* widget, int limitMs) {
    if (widget->isVisible())
        return true;
    widget->installEventFilter(this);
    QTimer::singleShot(limitMs, &loop_, &QEventLoop::quit);
    loop_.exec();
    widget->removeEventFilter(this);
    return widget->isVisible();
}

bool ShowWatcher::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Show)
        loop_.quit();
    return false;
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    qApp->installEventFilter(this);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    qApp->removeEventFilter(this);
}

bool MessageBoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
        titles << box->windowTitle();
        texts << box->text();
        QPointer<QMessageBox> guarded(box);
        QTimer::singleShot(150, this, [guarded] {
            if (guarded && guarded->isVisible())
                QTest::mouseClick(guarded->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }
    return false;
}

SaveDialogAnswerer::SaveDialogAnswerer(QString path) : path_(std::move(path)) {
    qApp->installEventFilter(this);
}

SaveDialogAnswerer::~SaveDialogAnswerer() {
    qApp->removeEventFilter(this);
}

bool SaveDialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (dialog && event->type() == QEvent::Show) {
        QPointer<QFileDialog> guarded(dialog);
        QTimer::singleShot(150, this, [this, guarded] {
            if (!guarded || !guarded->isVisible())
                return;
            auto* box = guarded->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!box)
                return;
            proposedName = box->text();
            proposedFolder = guarded->directory().absolutePath();
            box->selectAll();
            QTest::keyClicks(box, path_);
            QTest::keyClick(box, Qt::Key_Return);
            ++answered;
        });
    }
    return false;
}

WizardWalkTest::WizardWalkTest() {
    QApplication::setQuitOnLastWindowClosed(false);
}

void WizardWalkTest::press(Wizard& wizard, const char* page, const char* button) {
    auto* b = find<QAbstractButton>(wizard, page, button);
    ASSERT_NE(b, nullptr) << page << "." << button;
    ASSERT_TRUE(b->isEnabled() && b->isVisible()) << page << "." << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void WizardWalkTest::startToStepOne(Wizard& wizard) {
    wizard.start();
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmQuorrin"), 20000));
    press(wizard, "frmQuorrin", "cmdNext");
    press(wizard, "frmRequirements", "cmdNext");
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmReadScale"), 5000));
}

} // namespace quorrin::test
