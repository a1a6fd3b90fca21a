#pragma once
// What the screenshot programs share: the look they render in, their output folder and the saving of a
// widget there as PNG, with each file written printed and each failure told on stderr and counted.

#include <QDir>
#include <QString>

class QWidget;

namespace quorrin {
class Wizard;
}

namespace quorrin::test {

// Runs the event loop for `ms`, so that windows are laid out and mapped, and timers and the scale answer.
void settle(int ms);

// Which page the wizard opened last; reach() waits for one by name.
class PageWatch {
public:
    PageWatch(Wizard& wizard, const char* program);
    // True once the wizard has opened the page named; false (after a message) when `ms` pass without it.
    bool reach(const char* name, int ms);

private:
    const char* program_;
    QString opened_;
};

class ScreenshotSaver {
public:
    // `program` starts every message. Sets the application's look: the Fusion style, and windows that stay
    // when the last one is closed.
    explicit ScreenshotSaver(const char* program);

    // The output folder, made when missing; false (after a message) when it cannot be made.
    bool useFolder(const QString& path);
    // Saves `widget` as `fileName` in the output folder, as it is drawn now.
    void save(QWidget& widget, const QString& fileName);

    int failures() const { return failures_; }

private:
    const char* program_;
    QDir out_;
    int failures_ = 0;
};

} // namespace quorrin::test
