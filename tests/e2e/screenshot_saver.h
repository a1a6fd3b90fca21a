#pragma once
// What the screenshot programs share: the look they render in, their output folder and the saving of a
// widget there as PNG, with each file written printed and each failure told on stderr and counted.

#include <QDir>
#include <QString>

class QWidget;

namespace quorrin::test {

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
