// The Win32 serial link on real COM ports. QUORRIN_TEST_COM_PAIR names two ports joined by a null-modem
// line, "COM8,COM9" (scripts/windows-check.sh maps two of Wine's COM ports to a joined pair of
// pseudo-terminals); the test fails without it rather than pass having tested nothing.
#include "scale/win32_serial_link.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace quorrin::scale;

namespace {

// Runs the event loop until done() holds or a few seconds have passed; true when done() held.
bool WaitUntil(const std::function<bool()>& done, SerialLink& watched) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&watched, &SerialLink::bytesArrived, &loop, check);
    QObject::connect(&watched, &SerialLink::bytesWritten, &loop, check);
    if (done())
        return true;
    limit.start(5000);
    loop.exec();
    return done();
}

class ComPair : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList pair = qEnvironmentVariable("QUORRIN_TEST_COM_PAIR").split(QLatin1Char(','));
        ASSERT_EQ(pair.size(), 2) << "QUORRIN_TEST_COM_PAIR must name two joined ports, such as COM8,COM9";
        a_.setDevice(pair[0]);
        b_.setDevice(pair[1]);
        LinkFailure why;
        ASSERT_TRUE(a_.open(&why)) << why.reason.toStdString();
        ASSERT_TRUE(b_.open(&why)) << why.reason.toStdString();
    }

    Win32SerialLink a_;
    Win32SerialLink b_;
};

TEST_F(ComPair, BytesWrittenOnOneEndArriveAtTheOther) {
    bool written = false;
    QObject::connect(&a_, &SerialLink::bytesWritten, [&] { written = true; });
    QString why;
    ASSERT_TRUE(a_.output(QByteArray("\xB4\x07\x00", 3), &why)) << why.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return b_.inBufferCount() == 3; }, b_));
    EXPECT_EQ(b_.input(), QByteArray("\xB4\x07\x00", 3));
    EXPECT_EQ(b_.inBufferCount(), 0);
    ASSERT_TRUE(WaitUntil([&] { return written; }, a_));
    EXPECT_EQ(a_.outBufferCount(), 0);
}

TEST_F(ComPair, OneReadTakesAtMost256Bytes) {
    QByteArray block;
    for (int i = 0; i < 300; ++i)
        block.append(static_cast<char>(i));
    ASSERT_TRUE(a_.output(block, nullptr));
    ASSERT_TRUE(WaitUntil([&] { return b_.inBufferCount() == 300; }, b_));
    EXPECT_EQ(b_.input(), block.left(256));
    EXPECT_EQ(b_.input(), block.mid(256));
}

TEST_F(ComPair, WritesGivenWhileOneIsInFlightFollowInOrder) {
    ASSERT_TRUE(a_.output("first ", nullptr));
    ASSERT_TRUE(a_.output("second", nullptr));
    ASSERT_TRUE(WaitUntil([&] { return b_.inBufferCount() == 12; }, b_));
    EXPECT_EQ(b_.input(), QByteArray("first second"));
}

TEST_F(ComPair, ClearInputDropsWhatHasArrived) {
    ASSERT_TRUE(a_.output("stale", nullptr));
    ASSERT_TRUE(WaitUntil([&] { return b_.inBufferCount() == 5; }, b_));
    b_.clearInput();
    EXPECT_EQ(b_.inBufferCount(), 0);
    ASSERT_TRUE(a_.output("fresh", nullptr));
    ASSERT_TRUE(WaitUntil([&] { return b_.inBufferCount() == 5; }, b_));
    EXPECT_EQ(b_.input(), QByteArray("fresh"));
}

// Wine opens a COM port a second time although the first open asked for it alone; Windows refuses.
static bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

TEST_F(ComPair, AnOpenPortIsBusyForASecondLink) {
    if (UnderWine())
        GTEST_SKIP() << "Wine does not refuse a second open of a COM port";
    Win32SerialLink second;
    second.setDevice(a_.device());
    LinkFailure why;
    EXPECT_FALSE(second.open(&why));
    EXPECT_EQ(why.error, LinkError::Busy);
}

TEST_F(ComPair, AClosedPortOpensAgainByItsFullPath) {
    a_.close();
    Win32SerialLink second;
    second.setDevice(Win32DevicePath(a_.device()));
    LinkFailure why;
    EXPECT_TRUE(second.open(&why)) << why.reason.toStdString();
}

TEST(Win32SerialLink, AMissingPortIsNotFoundAndNothingIsWritten) {
    Win32SerialLink link;
    link.setDevice(QStringLiteral("COM219"));
    LinkFailure why;
    EXPECT_FALSE(link.open(&why));
    EXPECT_EQ(why.error, LinkError::NotFound);
    EXPECT_EQ(why.reason, QStringLiteral("no such device"));
    QString reason;
    EXPECT_FALSE(link.output("x", &reason));
    EXPECT_EQ(reason, QStringLiteral("the port is not open"));
}

TEST(Win32SerialLink, OpenErrorsByWhatTheUserCanDo) {
    const struct {
        DWORD code;
        LinkError expected;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, LinkError::NotFound},    {ERROR_PATH_NOT_FOUND, LinkError::NotFound},
        {ERROR_ACCESS_DENIED, LinkError::Busy},         {ERROR_SHARING_VIOLATION, LinkError::Busy},
        {ERROR_INVALID_FUNCTION, LinkError::NotSerial}, {ERROR_GEN_FAILURE, LinkError::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyWin32OpenError(c.code), c.expected) << c.code;
    EXPECT_EQ(Win32DevicePath(QStringLiteral("COM12")), QStringLiteral("\\\\.\\COM12"));
    EXPECT_FALSE(Win32ErrorText(ERROR_ACCESS_DENIED).isEmpty());
    EXPECT_FALSE(Win32ErrorText(ERROR_ACCESS_DENIED).endsWith(QLatin1Char('.')));
}

} // namespace
