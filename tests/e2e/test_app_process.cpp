// The quorrin program's command line, run as a process: help, version, refusals, and no display.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// code stays -1 when the process has not finished within 30 s, is -2 when it crashed, and
// otherwise holds its exit code.
struct ProcessResult {
    int code = -1;
    QString out;
    QString err;
};

ProcessResult runQuorrin(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    // The binary is found through QUORRIN_BUILD_DIR; if it cannot start, waitForFinished returns
    // false and the result keeps code -1.
    p.start(qEnvironmentVariable("QUORRIN_BUILD_DIR") + QStringLiteral("/app/quorrin"), args);
    ProcessResult run;
    if (!p.waitForFinished(30000))
        return run;
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

// Removes the display variables so no window can open, and the two URL overrides so values set in
// the calling shell cannot change the outcomes expected.
QProcessEnvironment headless() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUORRIN_PROBE_URL", "QUORRIN_SERVER_URL"})
        env.remove(QLatin1String(name));
    return env;
}

TEST(AppProcessTest, VersionAndHelpNeedNoDisplay) {
    ProcessResult run = runQuorrin({"--version"}, headless());
    EXPECT_EQ(run.code, 0);
    // The match is exact, trailing newline included.
    EXPECT_EQ(run.out, QStringLiteral("Quorrin Version 2.0\n"));
    run = runQuorrin({"--help"}, headless());
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: quorrin"))) << run.out.toStdString();
}

// Exit code 2 marks a usage error, whether from an option, a bad server scheme or an environment
// variable.
TEST(AppProcessTest, BadArgumentsExitWithTwoAndSayWhy) {
    ProcessResult run = runQuorrin({"--frobnicate"}, headless());
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("unknown option --frobnicate"))) << run.err.toStdString();
    run = runQuorrin({"--server", "gopher://x"}, headless());
    EXPECT_EQ(run.code, 2);
    QProcessEnvironment env = headless();
    // A malformed QUORRIN_PROBE_URL is refused with 2 even with no arguments, so it is checked
    // before the missing display would give 1.
    env.insert(QStringLiteral("QUORRIN_PROBE_URL"), QStringLiteral("nowhere"));
    run = runQuorrin({}, env);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("QUORRIN_PROBE_URL"))) << run.err.toStdString();
}

TEST(AppProcessTest, WithoutADisplayItSaysSoInsteadOfCrashing) {
    const ProcessResult run = runQuorrin({}, headless());
    // Exit code 1 marks a run-time failure, apart from the usage errors' 2.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no display found"))) << run.err.toStdString();
}

TEST(AppProcessTest, HelpAndRefusalsComeInTheChosenLanguage) {
    // --language, given before --help, also sets the language of the help text; French puts a
    // no-break space before the colon.
    ProcessResult run = runQuorrin({"--language", "fr", "--help"}, headless());
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(
        run.out.startsWith(QStringLiteral("utilisation\u00a0: quorrin [OPTIONS]\n\u00c9talonne une balance postale")))
        << run.out.toStdString();
    QProcessEnvironment spanish = headless();
    // Without --language, LANG chooses the language: es_ES.UTF-8 gives Spanish for refusals and
    // for the missing-display message alike.
    spanish.insert(QStringLiteral("LANG"), QStringLiteral("es_ES.UTF-8"));
    run = runQuorrin({"--frobnicate"}, spanish);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, QStringLiteral("quorrin: opci\u00f3n desconocida --frobnicate\nPruebe 'quorrin --help'.\n"));
    run = runQuorrin({}, spanish);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quorrin: no se encontr\u00f3 ninguna pantalla")))
        << run.err.toStdString();
    // The --language=xx form is parsed too, and the refusal lists each available language by code
    // and native name.
    run = runQuorrin({"--language=xx"}, spanish);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--language: idioma desconocido 'xx'; los idiomas disponibles son en "
                                                "(English), de (Deutsch), fr (fran\u00e7ais), es (espa\u00f1ol)")))
        << run.err.toStdString();
}

} // namespace
