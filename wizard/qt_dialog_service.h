#pragma once
// Message boxes of the wizard: a modal QMessageBox with the given title ("Quorrin" when none), icon and
// one OK button, over the active window; save dialogs likewise.

#include "common/dialog_service.h"

namespace quorrin {

class QtDialogService final : public DialogService {
public:
    void showMessage(const Message& message) override;
    // Qt's own (not the desktop's) file dialog, objectName "dlgSaveFile", so that it looks the same everywhere
    // and a walk can answer it by its file name box.
    QString askSaveFile(const SaveFileRequest& request) override;
};

} // namespace quorrin
