#include "query/rc4.h"

#include "bytes/hex.h"
#include "query/file_replace.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <unistd.h>

namespace quorrin {

void clsRC4::Key(std::string_view newValue) {
    if (newValue.empty() || (hasSchedule_ && newValue == key_))
        return;
    key_ = std::string(newValue);
    for (std::size_t i = 0; i < 256; ++i)
        schedule_[i] = static_cast<std::uint8_t>(i);
    std::size_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        j = (j + schedule_[i] + static_cast<std::uint8_t>(key_[i % key_.size()])) & 0xFFu;
        std::swap(schedule_[i], schedule_[j]);
    }
    hasSchedule_ = true;
    ++scheduleComputations_;
}

bool clsRC4::EncryptByte(std::span<std::uint8_t> byteArray, std::string_view key) {
    if (!key.empty())
        Key(key);
    if (!hasSchedule_)
        return false;

    std::array<std::uint8_t, 256> s = schedule_;
    std::size_t i = 0;
    std::size_t j = 0;
    // Progress is computed on exact rationals: Percent = floor(100 n / N) and the next threshold
    // t = (Percent + 1) / 100 * N + 1, rounded half to even. Binary doubles would drift off the documented
    // sequence (0, 4, 8, ... for 50 bytes) where a threshold lands on a half.
    const std::uint64_t count = byteArray.size();
    std::uint64_t threshold = 0;
    int lastPercent = -1;
    for (std::size_t n = 0; n < byteArray.size(); ++n) {
        i = (i + 1) & 0xFFu;
        j = (j + s[i]) & 0xFFu;
        std::swap(s[i], s[j]);
        byteArray[n] ^= s[(s[i] + s[j]) & 0xFFu];
        if (n >= threshold) {
            lastPercent = static_cast<int>(100 * static_cast<std::uint64_t>(n) / count);
            const std::uint64_t numerator = static_cast<std::uint64_t>(lastPercent + 1) * count + 100;
            threshold = numerator / 100;
            const std::uint64_t rest = numerator % 100;
            if (rest > 50 || (rest == 50 && (threshold & 1)))
                ++threshold;
            if (progress_)
                progress_(lastPercent);
        }
    }
    if (lastPercent != 100 && progress_)
        progress_(100);
    return true;
}

std::optional<std::string> clsRC4::EncryptString(std::string_view text, std::string_view key, bool outputInHex) {
    std::string bytes(text);
    if (!EncryptByte({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, key))
        return std::nullopt;
    return outputInHex ? ToHex(bytes) : bytes;
}

std::optional<std::string> clsRC4::DecryptString(std::string_view text, std::string_view key, bool isTextInHex) {
    std::string bytes = isTextInHex ? FromHex(text) : std::string(text);
    if (!DecryptByte({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, key))
        return std::nullopt;
    return bytes;
}

std::string clsRC4::ToHex(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 0xFu];
    }
    return out;
}

std::string clsRC4::FromHex(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 2 + 1);
    for (std::size_t pos = 0; pos < text.size(); pos += 2) {
        const std::string_view piece = text.substr(pos, 2);
        unsigned value = 0;
        for (char c : piece) {
            const int digit = HexDigitValue(c);
            if (digit < 0)
                break;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        out += static_cast<char>(value);
    }
    return out;
}

bool clsRC4::EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key) {
    return cipherFile(inFile, outFile, overwrite, key);
}

bool clsRC4::DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key) {
    return cipherFile(inFile, outFile, overwrite, key);
}

bool clsRC4::cipherFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(inFile, ec))
        return false;
    if (!overwrite && fs::exists(outFile, ec))
        return false;
    if (ec)
        return false;

    std::vector<std::uint8_t> data;
    {
        std::ifstream in(inFile, std::ios::binary);
        if (!in)
            return false;
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
    }
    if (data.empty())
        return false;
    if (!EncryptByte(data, key))
        return false;

    // Write beside the target and rename into place: the old file survives any failure.
    const fs::path target(outFile);
    std::string tempName = (target.parent_path().empty() ? fs::path(".") : target.parent_path()).string() + "/." +
                           target.filename().string() + ".XXXXXX";
    const int fd = mkstemp(tempName.data());
    if (fd < 0)
        return false;
    bool written = true;
    std::size_t done = 0;
    while (done < data.size()) {
        // At most 1 GiB a call: Windows' write() counts in an unsigned int.
        const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(data.size() - done, 1u << 30));
        const auto n = ::write(fd, data.data() + done, chunk);
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (written && !SyncFile(fd))
        written = false;
    if (::close(fd) != 0)
        written = false;
    if (!written || !MoveOverFile(tempName.c_str(), outFile.c_str())) {
        ::unlink(tempName.c_str());
        return false;
    }
    return true;
}

} // namespace quorrin
