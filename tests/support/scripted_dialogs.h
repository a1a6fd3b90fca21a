#pragma once
// A dialog service for tests: records every message and "presses OK" at once, after running the
// test's hook (which can advance a fake clock or press buttons while the box is open).

#include "common/dialog_service.h"

#include <functional>
#include <vector>

namespace quorrin::test {

class ScriptedDialogs final : public DialogService {
public:
    void showMessage(const Message& message) override;
    // Answers every save dialog with answer (empty: cancel) and keeps the requests.
    QString askSaveFile(const SaveFileRequest& request) override;
    void setSaveAnswer(QString answer) { saveAnswer_ = std::move(answer); }
    const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }

    // Runs while the box is "open", before OK is pressed.
    void setWhileOpen(std::function<void(const Message&)> hook) { whileOpen_ = std::move(hook); }

    const std::vector<Message>& shown() const { return shown_; }
    std::vector<QString> titles() const;
    void clear() { shown_.clear(); }
    int openNow() const { return open_; }

private:
    std::vector<Message> shown_;
    std::function<void(const Message&)> whileOpen_;
    int open_ = 0;
    QString saveAnswer_;
    std::vector<SaveFileRequest> saveRequests_;
};

} // namespace quorrin::test
