#pragma once
// The simulated scale's model behind a FakeSerialLink: each write is fed to the model, and its replies
// come back after a delay in fake milliseconds. The test keeps the model to change the scenario midway.

#include "sim/scale_model.h"
#include "tests/support/scale_fake_link.h"

#include <memory>

namespace quorrin::test {

FakeResponder ScaleResponder(std::shared_ptr<sim::ScaleModel> model, int replyDelayMs = 5);

// A responder that answers every write with the same bytes (or nothing when they are empty).
FakeResponder FixedResponder(QByteArray reply, int replyDelayMs = 5);

// The bytes of a serial-number reply of the given length whose bytes 3 to 6 are the given ones.
QByteArray SerialReply(std::array<std::uint8_t, 4> serial, int length = 131);

} // namespace quorrin::test
