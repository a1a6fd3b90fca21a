// The wizard from start-up to the requirements page on real time, with the real Internet check against a
// local HTTP server, real mouse clicks and the real quit page and message boxes.
#include "tests/e2e/wizard_walk.h"
#include "tests/support/wizard_http_server.h"
#include "wizard/qt_connection_probe.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace quorrin::test {
namespace {

using E2eTest = WizardWalkTest;

TEST_F(E2eTest, StartUpToRequirementsAndQuit) {
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
    LocalHttpServer site("404 Not Found"); // an error page still means the Internet is there
    ASSERT_TRUE(site.listening());
    Settings settings;
    settings.probeUrl = site.url();
    QtConnectionProbe probe(clock);
    Wizard wizard(clock, dialogs, probe, settings);

    QElapsedTimer elapsed;
    elapsed.start();
    wizard.start();
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmQuorrin"), 20000));
    const qint64 welcomeAfterMs = elapsed.elapsed();
    std::printf("welcome page opened %lld ms after start\n", static_cast<long long>(welcomeAfterMs));
    EXPECT_GE(welcomeAfterMs, 2800); // the third one-second tick
    EXPECT_LE(welcomeAfterMs, 15000);
    EXPECT_EQ(site.requests(), 1);
    EXPECT_FALSE(wizard.findPage(QStringLiteral("frmStartUp"))->isVisible());
    EXPECT_EQ(find<QLabel>(wizard, "frmQuorrin", "lblRemote")->text(), QStringLiteral("Quorrin Version 2.0"));

    auto* next = find<QPushButton>(wizard, "frmQuorrin", "cmdNext");
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmRequirements"), 5000));
    EXPECT_FALSE(wizard.findPage(QStringLiteral("frmQuorrin"))->isVisible());
    EXPECT_TRUE(find<QLabel>(wizard, "frmRequirements", "lblRequired")
                    ->text()
                    .startsWith(QStringLiteral("The following are required for remote calibration:\r\n\r\n")));

    // A real message box over the page, answered by a click on its OK button.
    QString boxTitle;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxTitle = box->windowTitle();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    dialogs.showMessage({QString(), QStringLiteral("Prepare Weights"), MessageIcon::Information});
    EXPECT_EQ(boxTitle, QStringLiteral("Quorrin"));

    // Exit: the quit page, modal; Cancel keeps the page, then Yes ends the run.
    int serialClosed = 0;
    QObject::connect(&wizard.session(), &session::ScaleSession::closed, [&] { ++serialClosed; });
    auto answer = [&](const char* button) {
        QTimer::singleShot(0, [&wizard, button] {
            Page* quit = wizard.findPage(QStringLiteral("frmQuit"));
            if (quit && quit->isOpen() && QApplication::activeModalWidget() == quit)
                QTest::mouseClick(quit->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        });
    };
    auto* exitButton = find<QPushButton>(wizard, "frmRequirements", "cmdExit");
    answer("cmdCancel");
    QTest::mouseClick(exitButton, Qt::LeftButton);
    EXPECT_TRUE(wizard.findPage(QStringLiteral("frmRequirements"))->isOpen());
    EXPECT_FALSE(wizard.hasEnded());

    answer("cmdYes");
    QTest::mouseClick(exitButton, Qt::LeftButton);
    EXPECT_TRUE(wizard.hasEnded());
    EXPECT_EQ(wizard.exitCode(), 0);
    EXPECT_EQ(serialClosed, 1);
    EXPECT_FALSE(wizard.anyPageOpen());
}

TEST_F(E2eTest, NoInternetPageWhenTheProbeIsRefused) {
    Settings settings;
    settings.probeUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedLocalPort());
    QtConnectionProbe probe(clock);
    Wizard wizard(clock, dialogs, probe, settings);
    wizard.start();
    ASSERT_TRUE(waitForPage(wizard, QStringLiteral("frmNotConnected"), 20000));
    EXPECT_TRUE(wizard.findPage(QStringLiteral("frmStartUp"))->isOpen());
    QTest::mouseClick(find<QPushButton>(wizard, "frmNotConnected", "cmdOkay"), Qt::LeftButton);
    EXPECT_TRUE(wizard.hasEnded());
    EXPECT_EQ(wizard.exitCode(), 1);
}

} // namespace
} // namespace quorrin::test
