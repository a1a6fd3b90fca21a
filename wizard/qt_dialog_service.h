#pragma once
// Message boxes of the wizard: a modal QMessageBox with the given title ("Quorrin" when none), icon and
// one OK button, over the active window.

#include "common/dialog_service.h"

namespace quorrin {

class QtDialogService final : public DialogService {
public:
    void showMessage(const Message& message) override;
};

} // namespace quorrin
