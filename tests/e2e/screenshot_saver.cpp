/*
 * Implements the shared screenshot helpers: the saver sets the application's look when built,
 * needs useFolder before save, and counts failed writes; settle runs a local event loop for a
 * fixed time, and PageWatch records the last pageOpened name and polls for one.
 */
#include "tests/e2e/screenshot_saver.h"

#include "wizard/wizard.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace quorrin::test {

ScreenshotSaver::ScreenshotSaver(const char* program) : program_(program) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
}

bool ScreenshotSaver::useFolder(const QString& path) {
    out_ = QDir(path);
    if (!out_.exists() && !QDir().mkpath(out_.path())) {
        std::fprintf(stderr, "%s: cannot create %s\n", program_, qPrintable(out_.path()));
        return false;
    }
    return true;
}

void ScreenshotSaver::save(QWidget& widget, const QString& fileName) {
    const QString file = out_.filePath(fileName);
    // grab paints the widget as it is now; QPixmap::save picks the format from the suffix, so a
    // name ending in .png gives PNG.
    if (!widget.grab().save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program_, qPrintable(file));
        ++failures_;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

PageWatch::PageWatch(Wizard& wizard, const char* program) : program_(program) {
    // The lambda captures this, so the watch must outlive any pageOpened the wizard emits.
    QObject::connect(&wizard, &Wizard::pageOpened, &wizard, [this](const QString& name) { opened_ = name; });
}

bool PageWatch::reach(const char* name, int ms) {
    // The name is tested before each 20 ms wait, so a page already open returns at once; ms 15000
    // allows at most 750 waits.
    for (int waited = 0; opened_ != QLatin1String(name) && waited < ms; waited += 20)
        settle(20);
    if (opened_ == QLatin1String(name))
        return true;
    std::fprintf(stderr, "%s: %s did not open\n", program_, name);
    return false;
}

} // namespace quorrin::test
