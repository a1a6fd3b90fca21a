// The calibration journal seen from the pages: a run through step 5 is recorded, closing the calibrate page
// mid-run leaves an abandoned record, a journal that cannot be written is told once after the run, and the
// success page's Save Certificate writes the PDF of the run that just succeeded.
#include "journal/journal.h"
#include "tests/wizard/steps_fixture.h"
#include "wizard/cali_success_page.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quorrin::test {
namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

Settings JournalSettings(const QString& journal) {
    Settings s = stepsSettings();
    s.journal = journal;
    return s;
}

class JournalPagesTest : public StepsFixture {
protected:
    explicit JournalPagesTest(const QString& journal = Folder().filePath(QStringLiteral("pages/calibrations.db")))
        : StepsFixture(JournalSettings(journal)), path(journal) {
        QFile::remove(path);
    }

    std::vector<journal::JournalRecord> records() {
        journal::Journal reader;
        QString error;
        EXPECT_TRUE(reader.open(path, &error)) << error.toStdString();
        return reader.list({}, &error).value_or(std::vector<journal::JournalRecord>{});
    }
    CaliSuccessPage& success() { return wizard->page<CaliSuccessPage>(); }
    // Through the run to the success page's final state (its eleventh tick).
    void toFinalSuccessPage() {
        toCalibratePage(QStringLiteral("1500"));
        click("frmScaleData", "cmdNext");
        ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
        ASSERT_TRUE(runUntil([&] { return success().cmdExit->isVisible(); }, 20000));
    }

    QString path;
};

TEST_F(JournalPagesTest, ARunThroughStepFiveIsRecorded) {
    ASSERT_NO_FATAL_FAILURE(toFinalSuccessPage());
    const auto all = records();
    ASSERT_EQ(all.size(), 1u);
    const journal::JournalRecord& r = all[0];
    EXPECT_EQ(r.run.program, QStringLiteral("wizard"));
    EXPECT_EQ(r.run.serial, QStringLiteral("12345678"));
    EXPECT_EQ(r.run.model, QStringLiteral("USA"));
    EXPECT_EQ(r.run.device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(r.run.weightGrams, 1500);
    EXPECT_EQ(r.outcome, journal::outcome::kSuccess);
    EXPECT_EQ(r.frames.size(), 5u); // the command and four polls (0, 1, 7 and 255 by default)
    EXPECT_EQ(r.frames.back().reply, QStringLiteral("status 255"));
    EXPECT_EQ(wizard->lastRun()->id, r.id);
    EXPECT_TRUE(dialogs.saveRequests().empty());
}

TEST_F(JournalPagesTest, ClosingTheCalibratePageMidRunLeavesAnAbandonedRecord) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 0, {7}});
    toCalibratePage(QStringLiteral("1500"));
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return wizard->lastRun() && wizard->lastRun()->frames.size() >= 3; }));
    closeBox("frmScaleData");
    EXPECT_FALSE(isOpen("frmScaleData"));
    const auto all = records();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].outcome, journal::outcome::kAbandoned);
    EXPECT_EQ(all[0].cause, QStringLiteral("the calibrate page was closed"));
    EXPECT_FALSE(all[0].endedUtc.isEmpty());
}

TEST_F(JournalPagesTest, SaveCertificateComesAfterExitAndWritesThePdfOfTheRun) {
    ASSERT_NO_FATAL_FAILURE(toFinalSuccessPage());
    QPushButton* save = success().cmdCertificate;
    EXPECT_TRUE(save->isVisible());
    EXPECT_EQ(save->text(), QStringLiteral("Save &Certificate..."));
    EXPECT_EQ(success().cmdExit->nextInFocusChain(), save); // after Exit in keyboard order

    // Cancelled: nothing written, nothing said.
    click("frmCaliSuccess", "cmdCertificate");
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    const SaveFileRequest& asked = dialogs.saveRequests()[0];
    EXPECT_EQ(asked.title, QStringLiteral("Save Certificate"));
    const QString name = QStringLiteral("Quorrin-12345678-%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    EXPECT_EQ(asked.proposedPath, folder + QLatin1Char('/') + name);
    const std::size_t messages = dialogs.shown().size();

    const QString pdf = Folder().filePath(QStringLiteral("certificate.pdf"));
    dialogs.setSaveAnswer(pdf);
    click("frmCaliSuccess", "cmdCertificate");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(dialogs.shown().size(), messages);

    // A file that cannot be written is told, and the page stays as it is.
    dialogs.setSaveAnswer(Folder().filePath(QStringLiteral("no/such/folder/x.pdf")));
    click("frmCaliSuccess", "cmdCertificate");
    ASSERT_EQ(dialogs.shown().size(), messages + 1);
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Save Certificate"));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("no/such/folder/x.pdf")));
    EXPECT_TRUE(isOpen("frmCaliSuccess"));
    EXPECT_EQ(success().windowTitle(), QStringLiteral("Successful Scale Calibration"));
}

TEST_F(JournalPagesTest, NoRunNoCertificateButton) {
    success().open();
    ASSERT_TRUE(runUntil([&] { return success().cmdExit->isVisible(); }, 20000));
    EXPECT_FALSE(success().cmdCertificate->isVisible());
}

// The journal's folder is a file. The run goes to the error page and, after Retry, to the success page exactly as
// without a journal; the journal's own message comes once, after the first run, never among the run's messages.
class BrokenJournalTest : public JournalPagesTest {
protected:
    BrokenJournalTest() : JournalPagesTest(Folder().filePath(QStringLiteral("blocked/calibrations.db"))) {}
    static void SetUpTestSuite() {
        QFile blocker(Folder().filePath(QStringLiteral("blocked")));
        blocker.open(QIODevice::WriteOnly);
    }
};

TEST_F(BrokenJournalTest, IsToldOnceAfterTheRunAndChangesNothingElse) {
    scale = attachScale(QStringLiteral("/dev/ttyUSB0"), sim::Scenario{{0x12, 0x34, 0x56, 0x78}, 131, 1000, {255}});
    toCalibratePage(QStringLiteral("1500"));
    click("frmScaleData", "cmdNext");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmErrorScaleCom"); }));
    ASSERT_TRUE(runUntil([&] { return !dialogs.shown().empty(); }, 1000));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, kJournalWarningTitle);
    EXPECT_EQ(dialogs.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("This calibration could not be recorded in the "
                                                                  "calibration journal (") +
                                                   path));

    scale->startAccepting();
    click("frmErrorScaleCom", "cmdRetry");
    ASSERT_TRUE(runUntil([&] { return isOpen("frmCaliSuccess"); }));
    clock.advance(2000);
    EXPECT_EQ(dialogs.titles(), (std::vector<QString>{kJournalWarningTitle, QStringLiteral("Successful Calibration")}));
    // The certificate can still be printed from what the program kept.
    ASSERT_TRUE(wizard->lastRun());
    EXPECT_EQ(wizard->lastRun()->id, 0);
    EXPECT_EQ(wizard->lastRun()->outcome, journal::outcome::kSuccess);
}

} // namespace
} // namespace quorrin::test
