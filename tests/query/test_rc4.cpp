#include "query/rc4.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace quorrin {
namespace {

std::string Hex(const std::string& s) {
    return clsRC4::ToHex(s);
}

TEST(Rc4, PublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"},
    };
    for (const auto& c : cases) {
        clsRC4 rc4;
        EXPECT_EQ(rc4.EncryptString(c.plain, c.key, true), std::optional<std::string>(c.cipherHex)) << c.key;
        EXPECT_EQ(rc4.DecryptString(c.cipherHex, c.key, true), std::optional<std::string>(c.plain)) << c.key;
        EXPECT_EQ(Hex(*rc4.EncryptString(c.plain, c.key)), c.cipherHex);
    }
}

TEST(Rc4, RoundTripOfEveryByteValueAndFreshKeystreamPerCall) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    clsRC4 rc4;
    const auto once = rc4.EncryptString(all, "MAPLEHOUNDBRISKET");
    ASSERT_TRUE(once);
    EXPECT_NE(*once, all);
    EXPECT_EQ(rc4.EncryptString(all), once) << "every call starts the keystream afresh";
    EXPECT_EQ(rc4.DecryptString(*once), all);

    std::vector<std::uint8_t> bytes(all.begin(), all.end());
    ASSERT_TRUE(rc4.EncryptByte(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), *once);
    ASSERT_TRUE(rc4.DecryptByte(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), all);
}

TEST(Rc4, KeyScheduleIsComputedOncePerKey) {
    clsRC4 rc4;
    EXPECT_EQ(rc4.scheduleComputations(), 0);
    rc4.Key("Key");
    rc4.Key("Key");
    (void)rc4.EncryptString("abc", "Key");
    EXPECT_EQ(rc4.scheduleComputations(), 1);
    rc4.Key("key"); // case matters
    EXPECT_EQ(rc4.scheduleComputations(), 2);
    rc4.Key("Key");
    EXPECT_EQ(rc4.scheduleComputations(), 3);
    EXPECT_EQ(rc4.EncryptString("Plaintext", {}, true), std::optional<std::string>("BBF316E8D940AF0AD3"));
}

TEST(Rc4, NoKeyNeverPassesPlainTextOff) {
    clsRC4 rc4;
    int events = 0;
    rc4.onProgress([&](int) { ++events; });
    EXPECT_FALSE(rc4.EncryptString("secret"));
    EXPECT_FALSE(rc4.DecryptString("secret"));
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_FALSE(rc4.EncryptByte(bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(events, 0);

    rc4.Key(""); // an empty key cannot make a schedule
    EXPECT_FALSE(rc4.EncryptString("secret"));
    EXPECT_EQ(rc4.scheduleComputations(), 0);
}

TEST(Rc4, EmptyKeyLeavesTheEarlierKeyInForce) {
    clsRC4 rc4;
    rc4.Key("Wiki");
    rc4.Key("");
    EXPECT_EQ(rc4.EncryptString("pedia", "", true), std::optional<std::string>("1021BF0420"));
    EXPECT_EQ(rc4.scheduleComputations(), 1);
}

std::vector<int> ProgressOf(std::size_t n) {
    clsRC4 rc4;
    std::vector<int> seen;
    rc4.onProgress([&](int p) { seen.push_back(p); });
    std::vector<std::uint8_t> data(n, 0x41);
    EXPECT_TRUE(rc4.EncryptByte(data, "k"));
    return seen;
}

TEST(Rc4, ProgressSequences) {
    std::vector<int> fifty;
    for (int p = 0; p < 100; p += 4)
        fifty.push_back(p);
    fifty.push_back(100);
    EXPECT_EQ(ProgressOf(50), fifty);

    std::vector<int> tenThousand;
    for (int p = 0; p < 100; ++p)
        tenThousand.push_back(p);
    tenThousand.push_back(100);
    EXPECT_EQ(ProgressOf(10000), tenThousand);

    EXPECT_EQ(ProgressOf(0), std::vector<int>{100});
    EXPECT_EQ(ProgressOf(1), (std::vector<int>{0, 100}));
}

TEST(Rc4, HexHelpers) {
    EXPECT_EQ(clsRC4::ToHex(std::string(1, '\n')), "0A");
    EXPECT_EQ(clsRC4::ToHex(""), "");
    EXPECT_EQ(clsRC4::FromHex("0A41ff"), std::string("\nA\xff", 3));
    EXPECT_EQ(clsRC4::FromHex("414"), "A\x04");                       // an odd last character stands alone
    EXPECT_EQ(clsRC4::FromHex("G1zz4x"), std::string("\0\0\x04", 3)); // reading stops at a non-digit
}

class Rc4Files : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own in the system's temporary folder, under a name no other run has taken.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() / ("quorrin-rc4-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                dir_ = candidate;
        }
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static void write(const std::string& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir_;
};

TEST_F(Rc4Files, EncryptThenDecryptFile) {
    write(path("plain"), "Attack at dawn");
    clsRC4 rc4;
    ASSERT_TRUE(rc4.EncryptFile(path("plain"), path("cipher"), false, "Secret"));
    EXPECT_EQ(Hex(read(path("cipher"))), "45A01F645FC35B383552544B9BF5");
    ASSERT_TRUE(rc4.DecryptFile(path("cipher"), path("back"), false, "Secret"));
    EXPECT_EQ(read(path("back")), "Attack at dawn");
    // Overwrite allowed replaces the content.
    write(path("plain2"), "pedia");
    ASSERT_TRUE(rc4.EncryptFile(path("plain2"), path("back"), true, "Wiki"));
    EXPECT_EQ(Hex(read(path("back"))), "1021BF0420");
}

TEST_F(Rc4Files, ExistingOutputWithoutOverwriteIsLeftAlone) {
    write(path("in"), "data");
    write(path("out"), "keep me");
    clsRC4 rc4;
    EXPECT_FALSE(rc4.EncryptFile(path("in"), path("out"), false, "k"));
    EXPECT_FALSE(rc4.DecryptFile(path("in"), path("out"), false, "k"));
    EXPECT_EQ(read(path("in")), "data");
    EXPECT_EQ(read(path("out")), "keep me");
}

TEST_F(Rc4Files, FailuresKeepTheOldOutput) {
    write(path("out"), "keep me");
    write(path("empty"), "");
    clsRC4 rc4;
    EXPECT_FALSE(rc4.EncryptFile(path("missing"), path("out"), true, "k"));
    EXPECT_FALSE(rc4.EncryptFile(path("empty"), path("out"), true, "k"));
    write(path("in"), "data");
    EXPECT_FALSE(clsRC4().EncryptFile(path("in"), path("out"), true, "")); // no key ever set
    EXPECT_EQ(read(path("out")), "keep me");
    // A target in a directory that does not exist cannot be written.
    EXPECT_FALSE(rc4.EncryptFile(path("in"), path("nodir/out"), true, "k"));
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_))
        ++entries;
    EXPECT_EQ(entries, 3);
}

} // namespace
} // namespace quorrin
