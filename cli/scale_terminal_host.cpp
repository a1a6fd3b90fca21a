#include "cli/scale_terminal_host.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace quorrin::cli {

QString TerminalText(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

TerminalHost::TerminalHost(Clock& clock, QTextStream& out, bool autoConfirm)
    : out_(out), autoConfirm_(autoConfirm), timer_(clock.createTimer()) {
    timer_->setInterval(1000);
}

void TerminalHost::setStatus(const QString& text) {
    out_ << TerminalText(text) << "\n";
    out_.flush();
}

void TerminalHost::showMessage(const Message& message) {
    out_ << "[" << (message.title.isEmpty() ? kProgramTitle : message.title) << "] " << TerminalText(message.text)
         << "\n";
    if (autoConfirm_) {
        out_ << QCoreApplication::translate("quorrin-cli", "OK") << "\n";
        out_.flush();
        return;
    }
    out_ << QCoreApplication::translate("quorrin-cli", "Press Enter for OK... ");
    out_.flush();
    // The box is modal: nothing else happens until the user answers. End of input counts as OK.
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
    if (c == EOF)
        out_ << "\n";
    out_.flush();
}

void TerminalHost::showSuccess() {
    out_ << QCoreApplication::translate("quorrin-cli", "Congratulations! You have successfully calibrated your scale.")
         << "\n";
    out_.flush();
}

} // namespace quorrin::cli
