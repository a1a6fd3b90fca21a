#include "tests/support/scripted_dialogs.h"

namespace quorrin::test {

void ScriptedDialogs::showMessage(const Message& message) {
    shown_.push_back(message);
    ++open_;
    if (whileOpen_)
        whileOpen_(message);
    --open_;
}

QString ScriptedDialogs::askSaveFile(const SaveFileRequest& request) {
    saveRequests_.push_back(request);
    return saveAnswer_;
}

std::vector<QString> ScriptedDialogs::titles() const {
    std::vector<QString> out;
    for (const Message& m : shown_)
        out.push_back(m.title);
    return out;
}

} // namespace quorrin::test
