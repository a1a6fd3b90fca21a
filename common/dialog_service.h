#pragma once
// How the program shows a message: a modal box with one OK button in the wizard, printed lines in
// the command-line tool, a scripted answerer in tests. showMessage returns when the user has pressed OK.

#include <QString>

namespace quorrin {

enum class MessageIcon { None, Information, Warning };

struct Message {
    QString title; // empty: the program's title, "Quorrin"
    QString text;
    MessageIcon icon = MessageIcon::None;
};

// A file to write, asked for in a save dialog.
struct SaveFileRequest {
    QString title;
    QString proposedPath; // folder and file name offered at first
    QString filter;       // "PDF files (*.pdf)"
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void showMessage(const Message& message) = 0;
    // The path chosen, or empty when the user cancelled. Services that cannot ask (a terminal) cancel.
    virtual QString askSaveFile(const SaveFileRequest& request) {
        (void)request;
        return {};
    }
};

inline const QString kProgramTitle = QStringLiteral("Quorrin");

} // namespace quorrin
