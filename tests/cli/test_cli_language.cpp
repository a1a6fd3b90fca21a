// quorrin-cli in the user's language: the same commands run with the system's language English and French
// (LANG), print their prompts, statuses and messages in that language and end with the same exit codes; the
// language option, the settings files' language key and LANGUAGE take precedence as documented.
#include "tests/support/scale_simulator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quorrin::test::ScaleSimulator;

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

// The program with the machine's language variables replaced by `language` (NAME=value entries).
Result Cli(const QStringList& args, const QStringList& language, const QString& configHome = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QUORRIN_PORTS", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    for (const QString& entry : language)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QTemporaryDir emptyConfig;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.isEmpty() ? emptyConfig.path() : configHome);
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), emptyConfig.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUORRIN_CLI_PATH), args);
    if (!p.waitForStarted(10000))
        return {};
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QStringList kEnglish{QStringLiteral("LANG=C.UTF-8")};
const QStringList kFrench{QStringLiteral("LANG=fr_FR.UTF-8")};
const QChar kNbsp(0x00a0); // French puts a no-break space before ':', ';', '!' and '?'

struct Case {
    const char* name;
    QStringList args; // "SIM" stands for a fresh simulator's device
    int code;
    QString english; // a line the English run prints (stdout and stderr together)
    QString french;  // the same line in French
};

class CliLanguageTest : public ::testing::TestWithParam<Case> {};

TEST_P(CliLanguageTest, SaysItInFrenchWithTheSameExitCode) {
    const Case& c = GetParam();
    for (const auto& [language, expected] : {std::pair{kEnglish, c.english}, std::pair{kFrench, c.french}}) {
        ScaleSimulator sim;
        ASSERT_TRUE(sim.started());
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("SIM"), sim.device());
        const Result r = Cli(args, language);
        EXPECT_EQ(r.code, c.code) << language.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE((r.out + r.err).contains(expected))
            << "expected: " << expected.toStdString() << "\nout: " << r.out.toStdString()
            << "\nerr: " << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliLanguageTest,
    ::testing::Values(
        Case{"calibrate_weights",
             {"calibrate", "--weight", "2000", "--yes", "--journal", "off", "--port", "SIM"},
             0,
             "Calibration Status:  Scale is preparing for remote calibration.",
             QStringLiteral("État de l'étalonnage%1:  la balance se prépare à l'étalonnage à distance.").arg(kNbsp)},
        Case{"prompt_and_success",
             {"calibrate", "--weight", "2000", "--yes", "--journal", "off", "--port", "SIM"},
             0,
             "[Place Weight] Place weight on scale. Then click Okay to continue.",
             "[Poser le poids] Posez le poids sur la balance. Cliquez ensuite sur OK pour continuer."},
        Case{"no_scale",
             {"detect", "--port", "/dev/ttyQUORRIN404"},
             1,
             "/dev/ttyQUORRIN404: no such device. Check that the cable or adapter is plugged in.",
             QStringLiteral("/dev/ttyQUORRIN404%1: périphérique introuvable. Vérifiez que le câble ou l'adaptateur "
                            "est branché.")
                 .arg(kNbsp)},
        Case{"weight_out_of_range",
             {"calibrate", "--weight", "99", "--port", "SIM"},
             2,
             "Please enter a valid weight from 1250-5000 grams.",
             "Veuillez saisir un poids valide de 1250 à 5000 grammes."},
        Case{"latitude_out_of_range",
             {"gravity", "compute", "--latitude", "91", "--height", "0"},
             2,
             "The latitude must lie from -90 to 90 degrees (north positive, south negative).",
             QString::fromUtf8("La latitude doit être comprise entre -90 et 90 degrés (nord positif, sud négatif).")},
        Case{"unknown_command",
             {"frobnicate"},
             2,
             "quorrin-cli: unknown command 'frobnicate'",
             QStringLiteral("quorrin-cli%1: commande inconnue 'frobnicate'").arg(kNbsp)}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(CliLanguage, OptionThenSettingsFileThenSystemLanguage) {
    const QString german = QStringLiteral("quorrin-cli: unbekannter Befehl 'x'");
    const QString spanish = QStringLiteral("quorrin-cli: orden desconocida 'x'");
    const QString french = QStringLiteral("quorrin-cli%1: commande inconnue 'x'").arg(kNbsp);
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("quorrin")));
    QFile file(config.filePath(QStringLiteral("quorrin/quorrin.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nlanguage=es\n");
    file.close();

    EXPECT_TRUE(Cli({"x"}, kFrench).err.contains(french));
    EXPECT_TRUE(Cli({"x"}, kFrench, config.path()).err.contains(spanish));
    EXPECT_TRUE(Cli({"--language", "de", "x"}, kFrench, config.path()).err.contains(german));
    EXPECT_TRUE(Cli({"x", "--language=de"}, kFrench).err.contains(german));
    // LANGUAGE lists preferences and goes before LANG, unless the locale is the plain C one.
    EXPECT_TRUE(Cli({"x"}, {"LANG=fr_FR.UTF-8", "LANGUAGE=it:es"}).err.contains(spanish));
    EXPECT_TRUE(Cli({"x"}, {"LANG=C", "LANGUAGE=de"}).err.contains(QStringLiteral("unknown command 'x'")));
    EXPECT_TRUE(Cli({"x"}, {"LC_ALL=de_AT.UTF-8", "LANG=fr_FR.UTF-8"}).err.contains(german));
    EXPECT_TRUE(Cli({"x"}, {"LANG=it_IT.UTF-8"}).err.contains(QStringLiteral("unknown command 'x'")));
}

TEST(CliLanguage, AnUnknownLanguageIsRefusedWithTheListOfLanguages) {
    Result r = Cli({"--language", "xx", "ports"}, kEnglish);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("unknown language 'xx'; the languages are en (English), de (Deutsch), "
                                                 "fr (français), es (español)")))
        << r.err.toStdString();
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("quorrin")));
    QFile file(config.filePath(QStringLiteral("quorrin/quorrin.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nlanguage=klingon\n");
    file.close();
    r = Cli({"ports"}, kEnglish, config.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("quorrin.conf:2: language: unknown language 'klingon'")))
        << r.err.toStdString();
}

} // namespace
