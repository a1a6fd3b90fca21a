// The calibration journal on its own: the file it makes, the records it keeps, open records of programs that
// are gone, and two writers at once.
#include "journal/journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace quorrin::journal {
namespace {

// 2026-12-13 06:03:06.123 at +01:00, moving on a second each time it is read.
struct SteppingClock {
    QDateTime next = QDateTime(QDate(2026, 12, 13), QTime(6, 3, 6, 123), Qt::OffsetFromUTC, 3600);
    QDateTime operator()() {
        const QDateTime now = next;
        next = next.addSecs(1);
        return now;
    }
};

JournalRun WeightsRun() {
    JournalRun r;
    r.program = QStringLiteral("wizard");
    r.version = QStringLiteral("2.0");
    r.device = QStringLiteral("/dev/ttyUSB0");
    r.serial = QStringLiteral("12345678");
    r.model = QStringLiteral("Germany");
    r.method = QStringLiteral("weights");
    r.weightGrams = 2000;
    return r;
}

JournalRun GravityRun() {
    JournalRun r = WeightsRun();
    r.program = QStringLiteral("terminal");
    r.method = QStringLiteral("gravity");
    r.weightGrams.reset();
    r.gravity = 9.8123;
    r.place = place::kList;
    r.country = QStringLiteral("Germany");
    r.location = QStringLiteral("Berlin");
    return r;
}

// A value read straight from the file with a connection of its own.
QString Pragma(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

class JournalTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data/quorrin/calibrations.db"));
};

TEST_F(JournalTest, FirstUseMakesTheFolderAndAWalFileWithTheSchemaVersion) {
    Journal journal;
    QString error;
    ASSERT_TRUE(journal.open(path, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(Pragma(path, "PRAGMA user_version"), QString::number(Journal::kSchemaVersion));
}

TEST_F(JournalTest, ARunIsWrittenAtItsStartAndCompletedAtItsEnd) {
    Journal journal(SteppingClock{});
    QString error;
    ASSERT_TRUE(journal.open(path, &error));
    const auto id = journal.begin(WeightsRun(), &error);
    ASSERT_TRUE(id) << error.toStdString();

    // Visible to another program at once, still open.
    {
        Journal reader;
        ASSERT_TRUE(reader.open(path, &error));
        const auto open = reader.record(*id, &error);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->outcome, outcome::kRunning); // its program (this one) still runs
        EXPECT_TRUE(open->endedUtc.isEmpty());
    }

    ASSERT_TRUE(journal.addFrame(*id, {{}, QStringLiteral("69 01 00 00 07 D0 2C 4F"), QStringLiteral("accepted")},
                                 &error));
    ASSERT_TRUE(journal.addFrame(*id, {{}, QStringLiteral("69 01 00 00 00 00 2A 86"), QStringLiteral("status 255")},
                                 &error));
    ASSERT_TRUE(journal.finish(*id, outcome::kSuccess, {}, &error));
    EXPECT_FALSE(journal.finish(*id, outcome::kFailed, QStringLiteral("late"), &error)) << "ended twice";

    const auto r = journal.record(*id, &error);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->startedUtc, QStringLiteral("2026-12-13T05:03:06.123Z"));
    EXPECT_EQ(r->startedOffset, QStringLiteral("+01:00"));
    EXPECT_EQ(r->endedUtc, QStringLiteral("2026-12-13T05:03:09.123Z"));
    EXPECT_EQ(r->endedOffset, QStringLiteral("+01:00"));
    EXPECT_EQ(r->run.program, QStringLiteral("wizard"));
    EXPECT_EQ(r->run.version, QStringLiteral("2.0"));
    EXPECT_EQ(r->run.device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(r->run.serial, QStringLiteral("12345678"));
    EXPECT_EQ(r->run.model, QStringLiteral("Germany"));
    EXPECT_EQ(r->run.method, QStringLiteral("weights"));
    EXPECT_EQ(r->run.weightGrams, 2000);
    EXPECT_FALSE(r->run.gravity);
    EXPECT_EQ(r->outcome, outcome::kSuccess);
    ASSERT_EQ(r->frames.size(), 2u);
    EXPECT_EQ(r->frames[0].hex, QStringLiteral("69 01 00 00 07 D0 2C 4F"));
    EXPECT_EQ(r->frames[0].reply, QStringLiteral("accepted"));
    EXPECT_EQ(UtcText(r->frames[0].sent), QStringLiteral("2026-12-13T05:03:07.123Z"));
    EXPECT_EQ(r->frames[1].reply, QStringLiteral("status 255"));
}

TEST_F(JournalTest, GravityKeepsItsPlaceAndAFailureItsCause) {
    Journal journal(SteppingClock{});
    QString error;
    ASSERT_TRUE(journal.open(path, &error));
    const auto id = journal.begin(GravityRun(), &error);
    ASSERT_TRUE(id);
    ASSERT_TRUE(journal.finish(*id, outcome::kFailed, QStringLiteral("no answer from the scale"), &error));
    const auto r = journal.record(*id, &error);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->run.weightGrams);
    EXPECT_DOUBLE_EQ(*r->run.gravity, 9.8123);
    EXPECT_EQ(r->run.place, place::kList);
    EXPECT_EQ(r->run.country, QStringLiteral("Germany"));
    EXPECT_EQ(r->run.location, QStringLiteral("Berlin"));
    EXPECT_EQ(r->outcome, outcome::kFailed);
    EXPECT_EQ(r->cause, QStringLiteral("no answer from the scale"));
    EXPECT_EQ(ValueText(r->run), QStringLiteral("9.8123 m/s²"));
    EXPECT_EQ(PlaceText(r->run), QStringLiteral("Berlin, Germany (from the list)"));
}

TEST(JournalTexts, ValueAndPlace) {
    JournalRun typed = GravityRun();
    typed.place = place::kTyped;
    EXPECT_EQ(PlaceText(typed), QStringLiteral("Berlin, Germany (typed)"));
    typed.country.clear();
    typed.location.clear();
    EXPECT_EQ(PlaceText(typed), QStringLiteral("typed"));
    typed.place = place::kComputed;
    EXPECT_EQ(PlaceText(typed), QStringLiteral("computed from latitude and height"));
    EXPECT_EQ(PlaceText(WeightsRun()), QString());
    EXPECT_EQ(ValueText(WeightsRun()), QStringLiteral("2000 g"));
    EXPECT_EQ(LocalText(QStringLiteral("2026-12-13T05:03:06.123Z"), QStringLiteral("-05:30")),
              QStringLiteral("2026-12-12 23:33:06 -05:30"));
    EXPECT_EQ(OffsetText(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -19800)),
              QStringLiteral("-05:30"));
}

// A record left open by a program that has died reads "interrupted" at the next open; one whose program still
// runs (this test) stays open.
TEST_F(JournalTest, AnOpenRecordOfADeadProgramBecomesInterruptedAtTheNextOpen) {
    QString error;
    {
        Journal first;
        ASSERT_TRUE(first.open(path, &error)); // the file exists before the fork: no schema race
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Journal journal;
        QString why;
        const bool ok = journal.open(path, &why) && journal.begin(WeightsRun(), &why);
        _exit(ok ? 0 : 1); // no finish: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Journal journal;
    ASSERT_TRUE(journal.open(path, &error));
    const auto mine = journal.begin(GravityRun(), &error);
    ASSERT_TRUE(mine);
    Journal again;
    ASSERT_TRUE(again.open(path, &error));
    const auto records = again.list({}, &error);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    for (const JournalRecord& r : *records) {
        if (r.id == *mine)
            EXPECT_EQ(r.outcome, outcome::kRunning);
        else
            EXPECT_EQ(r.outcome, outcome::kInterrupted);
    }
}

TEST_F(JournalTest, ListsNewestFirstBySerialAndSince) {
    SteppingClock clock;
    Journal journal(std::ref(clock));
    QString error;
    ASSERT_TRUE(journal.open(path, &error));
    JournalRun other = WeightsRun();
    other.serial = QStringLiteral("87654321");
    const auto a = journal.begin(WeightsRun(), &error);
    clock.next = clock.next.addDays(2);
    const auto b = journal.begin(other, &error);
    const auto c = journal.begin(WeightsRun(), &error);
    ASSERT_TRUE(a && b && c);

    auto ids = [&](const JournalFilter& f) {
        std::vector<qint64> out;
        const auto listed = journal.list(f, &error);
        for (const JournalRecord& r : listed.value_or(std::vector<JournalRecord>{}))
            out.push_back(r.id);
        return out;
    };
    EXPECT_EQ(ids({}), (std::vector<qint64>{*c, *b, *a}));
    EXPECT_EQ(ids({QStringLiteral("12345678"), std::nullopt}), (std::vector<qint64>{*c, *a}));
    const QDateTime dayAfter(QDate(2026, 12, 14), QTime(0, 0), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(ids({QString(), dayAfter}), (std::vector<qint64>{*c, *b}));
    EXPECT_EQ(ids({QStringLiteral("12345678"), dayAfter}), (std::vector<qint64>{*c}));
    EXPECT_FALSE(journal.record(9999, &error));
    EXPECT_TRUE(error.isEmpty()) << "a missing record is not an error";
}

TEST_F(JournalTest, RefusesWhatItCannotUse) {
    QString error;
    // Not a database.
    QDir().mkpath(dir.filePath(QStringLiteral("bad")));
    QFile garbage(dir.filePath(QStringLiteral("bad/calibrations.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    Journal journal;
    EXPECT_FALSE(journal.open(garbage.fileName(), &error));
    EXPECT_TRUE(error.contains(garbage.fileName())) << error.toStdString();
    EXPECT_FALSE(journal.isOpen());
    EXPECT_FALSE(journal.begin(WeightsRun(), &error));

    // A folder that cannot be made (a file is in the way).
    EXPECT_FALSE(journal.open(dir.filePath(QStringLiteral("bad/calibrations.db/inner/x.db")), &error));

    // A newer schema than this program knows.
    ASSERT_TRUE(journal.open(path, &error));
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_FALSE(journal.open(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

// Two programs calibrating two scales at once: each has its own connection; every record and frame lands.
TEST_F(JournalTest, TwoWritersAtOnceBothRecordEverything) {
    QString error;
    {
        Journal first;
        ASSERT_TRUE(first.open(path, &error));
    }
    constexpr int kRuns = 40;
    constexpr int kFrames = 5;
    auto writer = [&](QString serial, int* failures) {
        Journal journal;
        QString why;
        if (!journal.open(path, &why)) {
            *failures = kRuns;
            return;
        }
        JournalRun run = WeightsRun();
        run.serial = serial;
        for (int i = 0; i < kRuns; ++i) {
            const auto id = journal.begin(run, &why);
            bool ok = id.has_value();
            for (int f = 0; ok && f < kFrames; ++f)
                ok = journal.addFrame(*id, {{}, QStringLiteral("69 01"), QStringLiteral("status 7")}, &why);
            if (!ok || !journal.finish(*id, outcome::kSuccess, {}, &why))
                ++*failures;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(writer, QStringLiteral("11111111"), &failuresA);
    std::thread b(writer, QStringLiteral("22222222"), &failuresB);
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);

    Journal reader;
    ASSERT_TRUE(reader.open(path, &error));
    const auto all = reader.list({}, &error);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u * kRuns);
    for (const JournalRecord& r : *all) {
        EXPECT_EQ(r.outcome, outcome::kSuccess);
        EXPECT_EQ(r.frames.size(), std::size_t{kFrames});
    }
}

} // namespace
} // namespace quorrin::journal
