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

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void showMessage(const Message& message) = 0;
};

inline const QString kProgramTitle = QStringLiteral("Quorrin");

} // namespace quorrin
