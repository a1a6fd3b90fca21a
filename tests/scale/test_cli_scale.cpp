// quorrin-cli's scale commands as a user runs them, against quorrin-scale-sim.
#include "tests/support/scale_simulator.h"

#include <QElapsedTimer>
#include <QProcess>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using quorrin::test::ScaleSimulator;

namespace {

const QString kScaleError = QStringLiteral(
    "A communication error with your scale was encountered. Please make sure that your scale is connected to your "
    "computer and that it is turned on.");

struct Result {
    int code = -1;
    QString out, err;
};

Result Cli(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUORRIN_PORTS"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUORRIN_CLI_PATH), args);
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliScale, PortsListsTheDevicesInTryingOrder) {
    const Result r = Cli({"ports", "--port", "/dev/ttyS1", "--port=/dev/ttyUSB12", "--port", "/dev/ttyS3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "/dev/ttyUSB12\n/dev/ttyS3\n/dev/ttyS1\n");
}

TEST(CliScale, DetectPrintsTheSerialNumberAndDevice) {
    ScaleSimulator sim;
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"detect", "--port", sim.device()});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("12345678"));
    EXPECT_TRUE(r.out.contains(sim.device()));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Trying %1 (1 of 1)...").arg(sim.device())));
}

TEST(CliScale, DetectFailureGivesTheScaleErrorAndTheReasons) {
    const Result r = Cli({"detect", "--port", "/dev/ttyQUORRIN404"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(kScaleError)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("/dev/ttyQUORRIN404: no such device")) << r.err.toStdString();
}

TEST(CliScale, APortTheUserMayNotOpenNamesItsGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the command as another user";
    ScaleSimulator sim;
    ASSERT_TRUE(sim.started());
    // The simulator's pseudo-terminal is the dialout group's, as a real serial port is, but not the user's.
    ASSERT_EQ(::chmod(sim.device().toLocal8Bit().constData(), 0660), 0);
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    ASSERT_EQ(::chown(sim.device().toLocal8Bit().constData(), 0, dialout->gr_gid), 0);
    QProcess p;
    p.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                        QStringLiteral(QUORRIN_CLI_PATH), "detect", "--port", sim.device()});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(sim.device() + ": permission denied. The port belongs to the group dialout"))
        << err.toStdString();
    EXPECT_TRUE(sim.frames().isEmpty());
}

TEST(CliScale, GravityCalibration) {
    ScaleSimulator sim;
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"calibrate", "--gravity", "9.81", "--port", sim.device(), "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nCalibration Status:  Successful calibration!\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(
        "[Successful Calibration] You have successfully calibrated your scale using gravity factor adjustment!"));
    EXPECT_EQ(sim.frames().value(1), "69 02 00 01 7F 34 0A F9");
}

TEST(CliScale, WeightsCalibrationWaitsForEnterAtEachPrompt) {
    ScaleSimulator sim({"--statuses", "1,255"});
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"calibrate", "--weight", "2000", "--port", sim.device()}, "\n\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QString expected =
        QStringLiteral("Calibration Status:  Scale is now ready to get weight of the object.\n"
                       "[Place Weight] Place weight on scale. Then click Okay to continue.\n"
                       "Press Enter for OK... Calibration Status:  Calibrating scale...\n"
                       "Calibration Status:  Successful calibration!\n"
                       "[Successful Calibration] You have successfully calibrated your scale using weights!\n"
                       "You may now remove the weights on the scale.\n");
    EXPECT_TRUE(r.out.contains(expected)) << r.out.toStdString();
    EXPECT_EQ(sim.frames().value(1), "69 01 00 00 07 D0 EF 41");
}

TEST(CliScale, AScaleThatRefusesIsAFailure) {
    ScaleSimulator sim({"--refuse", "10"});
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"calibrate", "--weight", "1250", "--port", sim.device(), "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(kScaleError));
}

TEST(CliScale, AnAnswerOneByteShortIsToldAsIncomplete) {
    ScaleSimulator sim({"--serial-length", "130"});
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"detect", "--port", sim.device()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(sim.device() + ": the scale's answer was incomplete (130 bytes of 131)."))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("no answer")) << r.err.toStdString();
}

TEST(CliScale, AScaleThatGoesAwayMidRunIsNamedAndEndsTheRunAtOnce) {
    ScaleSimulator sim({"--statuses", "0"}); // "Prepare Weights", then a poll five seconds after OK
    ASSERT_TRUE(sim.started());
    QProcess cli;
    cli.start(QStringLiteral(QUORRIN_CLI_PATH), {"calibrate", "--weight", "2000", "--port", sim.device(), "--yes"});
    ASSERT_TRUE(cli.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("OK\n") && cli.waitForReadyRead(10000))
        out += cli.readAllStandardOutput();
    ASSERT_TRUE(out.contains("OK\n")) << out.toStdString();
    QElapsedTimer sinceGone;
    sim.closeInput(); // the simulator hangs up its end of the line and exits
    sinceGone.start();
    ASSERT_TRUE(cli.waitForFinished(20000));
    // Told by the link, not found out at the next poll five seconds on (generous slack for a loaded machine).
    EXPECT_LT(sinceGone.elapsed(), 4000);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(err.contains(kScaleError)) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("the connection to the scale on %1 was lost").arg(sim.device())))
        << err.toStdString();
}

TEST(CliScale, MaxWaitEndsARunThatKeepsPolling) {
    ScaleSimulator sim({"--statuses", "7"}); // busy for ever
    ASSERT_TRUE(sim.started());
    const Result r = Cli({"calibrate", "--weight", "2000", "--port", sim.device(), "--yes", "--max-wait", "3"});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains("The scale did not finish the calibration within 3 seconds (--max-wait); the run was stopped."))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(kScaleError));
    EXPECT_TRUE(r.out.contains("Calibration Status: Waiting for information from scale.")) << r.out.toStdString();
    for (const char* bad : {"0", "-1", "soon", "nan"}) {
        const Result refused = Cli({"calibrate", "--weight", "2000", "--port", sim.device(), "--max-wait", bad});
        EXPECT_EQ(refused.code, 2) << bad;
        EXPECT_TRUE(refused.err.contains("--max-wait")) << refused.err.toStdString();
    }
}

TEST(CliScale, ValuesGoThroughTheSharedRules) {
    // Exit 2 is a refusal before any port is touched; exit 1 means the value passed and no scale answered.
    // The bounds themselves are tested on the rules (tests/rules); here each road through them once.
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"--weight", "1250"}, 1, ""},
        {{"--weight", "5001", "--model", "UK"}, 2, "Please enter a valid weight from 1250-5000 grams."},
        {{"--weight", "10000", "--model", "Switzerland"}, 1, ""},
        {{"--weight", "2000", "--model", "Switzerland"}, 2, "Please enter a valid weight from 2500-10000 grams."},
        {{"--weight", "12kg"}, 2, "--weight"},
        {{"--gravity", "9.9100001"}, 1, ""}, // the same float as 9.91
        {{"--gravity", "9.911"}, 2, "Gravity values range only from 9.7000 to 9.9100. Please input again."},
        {{"--gravity", "nan"}, 2, "--gravity"},
        {{"--gravity", "9.81", "--weight", "2000"}, 2, "one of --weight"},
        {{}, 2, "one of --weight"},
        {{"--weight", "2000", "--model", "Narnia"}, 2, "--model"},
        {{"--weight", "2000", "--colour", "red"}, 2, "unknown option --colour"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(QStringList{"calibrate", "--port", "/dev/ttyQUORRIN404"} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}

} // namespace
