#include "sim/scale_model.h"

#include "bytes/hex.h"
#include "scale/frames.h"

#include <cstdlib>

namespace quorrin::sim {
namespace {

constexpr std::uint8_t kSerialHead = 0xB4;

} // namespace

bool ParseSerial(const std::string& text, std::array<std::uint8_t, 4>* out) {
    if (text.size() != 8)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const int hi = HexDigitValue(text[2 * i]);
        const int lo = HexDigitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        (*out)[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

bool ParseStatuses(const std::string& text, std::vector<int>* out) {
    std::vector<int> values;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::string item = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int value = std::atoi(item.c_str());
        if (value > 255)
            return false;
        values.push_back(value);
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    if (values.empty())
        return false;
    *out = std::move(values);
    return true;
}

void ScaleModel::startAccepting() {
    refused_ = scenario_.refusals;
    scenario_.silent = false;
    scenario_.garbage = false;
}

std::vector<std::uint8_t> ScaleModel::serialReply() const {
    // B4 07 echoed with a reply flag, the serial number, then the rest of the scale's record (zeros here).
    std::vector<std::uint8_t> reply(scenario_.serialReplyLength, 0x00);
    const std::uint8_t head[3] = {kSerialHead, 0x07, 0x80};
    for (std::size_t i = 0; i < 3 && i < reply.size(); ++i)
        reply[i] = head[i];
    for (std::size_t i = 0; i < 4 && 3 + i < reply.size(); ++i)
        reply[3 + i] = scenario_.serial[i];
    return reply;
}

Event ScaleModel::answer(Event::Kind kind, std::vector<std::uint8_t> frame) {
    Event e;
    e.kind = kind;
    e.frame = std::move(frame);
    if (kind == Event::Kind::Junk)
        return e;
    ++frames_;
    if (hungUp_ || (scenario_.hangupAfter >= 0 && frames_ > scenario_.hangupAfter)) {
        hungUp_ = true;
        e.hangup = true;
        return e;
    }
    if (scenario_.silent)
        return e;
    if (scenario_.garbage) {
        const std::size_t n = kind == Event::Kind::SerialRequest ? scenario_.serialReplyLength : 2;
        for (std::size_t i = 0; i < n; ++i)
            e.reply.push_back(static_cast<std::uint8_t>(0x3A + (i * 7) % 23)); // never 0x69 or 0xF0 first
        return e;
    }
    switch (kind) {
    case Event::Kind::SerialRequest:
        e.reply = serialReply();
        break;
    case Event::Kind::BadCrc:
        e.reply = {kRefusal};
        break;
    case Event::Kind::Command: {
        const bool known = e.frame[1] == scale::kMethodWeights || e.frame[1] == scale::kMethodGravity;
        if (!known || refused_ < scenario_.refusals) {
            if (known)
                ++refused_;
            e.reply = {kRefusal};
        } else {
            e.reply = {scale::kAccepted};
            if (e.frame[1] == scale::kMethodWeights)
                statusIndex_ = 0; // a new calibration with weights starts its statuses over
        }
        break;
    }
    case Event::Kind::StatusRequest: {
        const std::vector<int>& s = scenario_.statuses;
        const int status = s.empty() ? 255 : s[statusIndex_ < s.size() ? statusIndex_ : s.size() - 1];
        if (statusIndex_ < s.size())
            ++statusIndex_;
        e.reply = {scale::kCommandByte, static_cast<std::uint8_t>(status)};
        break;
    }
    case Event::Kind::Junk:
        break;
    }
    return e;
}

std::vector<Event> ScaleModel::feed(const std::uint8_t* data, std::size_t size) {
    buffer_.insert(buffer_.end(), data, data + size);
    std::vector<Event> events;
    std::size_t pos = 0;
    while (pos < buffer_.size()) {
        const std::uint8_t first = buffer_[pos];
        const std::size_t left = buffer_.size() - pos;
        if (first == kSerialHead) {
            if (left < 3)
                break;
            std::vector<std::uint8_t> frame(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                                            buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 3));
            const bool ok = frame[1] == 0x07 && frame[2] == 0x00;
            events.push_back(answer(ok ? Event::Kind::SerialRequest : Event::Kind::Junk, std::move(frame)));
            pos += 3;
        } else if (first == scale::kCommandByte) {
            if (left < 8)
                break;
            std::vector<std::uint8_t> frame(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                                            buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 8));
            const std::uint16_t crc = scale::CRC(scale::Bytes(frame.data(), frame.size()));
            Event::Kind kind = Event::Kind::Command;
            if (frame[6] != (crc >> 8) || frame[7] != (crc & 0xFF))
                kind = Event::Kind::BadCrc;
            else if (frame[1] == scale::kMethodWeights && frame[2] == 0 && frame[3] == 0 && frame[4] == 0 &&
                     frame[5] == 0)
                kind = Event::Kind::StatusRequest;
            events.push_back(answer(kind, std::move(frame)));
            pos += 8;
        } else {
            // Bytes that start no frame: gather them up to the next byte that could.
            std::size_t end = pos;
            while (end < buffer_.size() && buffer_[end] != kSerialHead && buffer_[end] != scale::kCommandByte)
                ++end;
            std::vector<std::uint8_t> junk(buffer_.begin() + static_cast<std::ptrdiff_t>(pos),
                                           buffer_.begin() + static_cast<std::ptrdiff_t>(end));
            events.push_back(answer(Event::Kind::Junk, std::move(junk)));
            pos = end;
        }
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
    return events;
}

std::vector<Event> ScaleModel::flush() {
    std::vector<Event> events;
    if (!buffer_.empty()) {
        events.push_back(answer(Event::Kind::Junk, std::move(buffer_)));
        buffer_.clear();
    }
    return events;
}

} // namespace quorrin::sim
