#pragma once
// Stand-ins for the parts of the outside world an end-to-end walk or a screenshot program leaves out.

#include "common/dialog_service.h"
#include "wizard/connection_probe.h"

namespace quorrin::test {

// The Internet check always succeeds.
class AlwaysReachable final : public ConnectionProbe {
public:
    bool reachable(const QString&) override { return true; }
};

// Every message is dropped unseen.
class NoDialogs final : public DialogService {
public:
    void showMessage(const Message&) override {}
};

} // namespace quorrin::test
