#include "tests/support/scale_fake_scale.h"

namespace quorrin::test {

FakeResponder ScaleResponder(std::shared_ptr<sim::ScaleModel> model, int replyDelayMs) {
    return [model = std::move(model), replyDelayMs](const QByteArray& written) {
        std::vector<FakeChunk> chunks;
        const auto events = model->feed(reinterpret_cast<const std::uint8_t*>(written.constData()),
                                        static_cast<std::size_t>(written.size()));
        for (const sim::Event& e : events) {
            if (!e.reply.empty())
                chunks.push_back(
                    {QByteArray(reinterpret_cast<const char*>(e.reply.data()), static_cast<qsizetype>(e.reply.size())),
                     replyDelayMs});
        }
        return chunks;
    };
}

FakeResponder FixedResponder(QByteArray reply, int replyDelayMs) {
    return [reply = std::move(reply), replyDelayMs](const QByteArray&) {
        std::vector<FakeChunk> chunks;
        if (!reply.isEmpty())
            chunks.push_back({reply, replyDelayMs});
        return chunks;
    };
}

QByteArray SerialReply(std::array<std::uint8_t, 4> serial, int length) {
    QByteArray reply(length, '\0');
    for (int i = 0; i < 4 && 3 + i < length; ++i)
        reply[3 + i] = static_cast<char>(serial[static_cast<std::size_t>(i)]);
    return reply;
}

} // namespace quorrin::test
