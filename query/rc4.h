#pragma once
// clsRC4: RC4 (ARCFOUR) over byte arrays, texts and files. Texts here are byte strings, one character
// per byte in the program's single-byte code page (see codepage.h). Every call starts the keystream
// afresh from the key schedule, which is computed once per key.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorrin {

class clsRC4 {
public:
    using ProgressHandler = std::function<void(int percent)>;

    // The Progress event: 0 to 100, always ending with 100.
    void onProgress(ProgressHandler handler) { progress_ = std::move(handler); }

    // The write-only Key property. The same key again does not recompute the schedule. An empty key
    // cannot make a schedule: it is ignored, and whatever key was set before stays in force.
    void Key(std::string_view newValue);

    // Encipher in place (deciphering is the same operation). A non-empty key argument is set first.
    // False, with the data left as it was and no Progress, when no key has ever been set: the caller
    // must not mistake the plain bytes for ciphertext.
    bool EncryptByte(std::span<std::uint8_t> byteArray, std::string_view key = {});
    bool DecryptByte(std::span<std::uint8_t> byteArray, std::string_view key = {}) { return EncryptByte(byteArray, key); }

    // nullopt when no key has ever been set.
    std::optional<std::string> EncryptString(std::string_view text, std::string_view key = {}, bool outputInHex = false);
    std::optional<std::string> DecryptString(std::string_view text, std::string_view key = {}, bool isTextInHex = false);

    // False when the input cannot be read or is empty, when outFile exists and overwrite is false, when
    // no key is set, or when writing fails. The new file is written beside outFile and renamed over it,
    // so an existing outFile is untouched by any failure.
    bool EncryptFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key);
    bool DecryptFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key);

    // How often a key schedule has been computed by this object.
    int scheduleComputations() const { return scheduleComputations_; }

    static std::string ToHex(std::string_view text);
    // Pairs of characters read as hex numbers (an odd last character alone); reading a piece stops at its
    // first non-hex character, and a piece without a digit gives 0.
    static std::string FromHex(std::string_view text);

private:
    bool cipherFile(const std::string& inFile, const std::string& outFile, bool overwrite, std::string_view key);

    std::string key_;
    bool hasSchedule_ = false;
    std::array<std::uint8_t, 256> schedule_{};
    int scheduleComputations_ = 0;
    ProgressHandler progress_;
};

} // namespace quorrin
