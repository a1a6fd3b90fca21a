#include "tests/e2e/screenshot_saver.h"

#include <QApplication>
#include <QPixmap>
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
    if (!widget.grab().save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program_, qPrintable(file));
        ++failures_;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

} // namespace quorrin::test
