// quorrin-gravityd's administration commands on either store, run as the operator runs them: beside a
// running service, whose answers (cached or not) must show each change at the next request.
#include "gravityd_process.h"
#include "service/pg_store.h"
#include "service/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace quorrin::service {
namespace {

using test::Add;
using test::Ask;
using test::Child;
using test::PortOf;
using test::RunProgram;

class AdminCommands : public ::testing::TestWithParam<test::StoreKind> {
protected:
    void SetUp() override {
        QUORRIN_MAKE_STORE(list_, GetParam());
        // The service creates and seeds the list, and keeps running beside the commands.
        service_ = std::make_unique<Child>(std::vector<std::string>{"--listen", "127.0.0.1:0", "--threads", "2",
                                                                    "--quiet", "--db", list_->dbArgument()},
                                           std::vector<std::string>{}, "/", dir_.file("service.err"));
        port_ = PortOf(service_->firstLine());
        ASSERT_NE(port_, 0);
    }

    test::Run Command(std::vector<std::string> args) {
        args.push_back("--db");
        args.push_back(list_->dbArgument());
        return RunProgram(args, dir_.path());
    }
    std::string WriteFile(const char* name, const std::string& text) {
        const std::string path = dir_.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Asks every worker twice, so that each has the answer in the cache.
    void Warm(const std::string& sql) {
        for (int i = 0; i < 4; ++i)
            Ask(port_, sql);
    }

    test::TempDir dir_;
    std::unique_ptr<test::TestStore> list_;
    std::unique_ptr<Child> service_;
    std::uint16_t port_ = 0;
};

TEST_P(AdminCommands, ImportChecksEachRowSkipsDuplicatesAndTheServiceSeesItAtOnce) {
    Warm(CityListSql("Iceland"));
    Warm(GravityValueSql("Akureyri"));
    const std::string file = WriteFile("places.csv", "Location,Country,Value\r\n"
                                                     "Akureyri,Iceland,9.8123\r\n"
                                                     "\"H\xC3\xB6" "fn, East\",Iceland,9.8201\r\n"
                                                     "Reykjav\xC3\xADk,ICELAND,9.8\r\n"
                                                     "Hot,Iceland,9.95\r\n"
                                                     ",Iceland,9.8\r\n"
                                                     "Two,Fields\r\n"
                                                     "\xE2\x82\xAC\xE4\xB8\xAD,Iceland,9.8\r\n"
                                                     "akureyri,iceland,9.81\r\n");
    const auto before = list_->rowCount();
    const test::Run run = Command({"import", file});
    EXPECT_EQ(run.code, 1) << run.err; // some rows were refused
    const std::string where = file + ":";
    for (const std::string& line :
         {where + "2: added: Akureyri, Iceland, 9.8123\n", where + "3: added: H\xC3\xB6" "fn, East, Iceland, 9.8201\n",
          where + "4: skipped: Reykjav\xC3\xADk is already in the gravity list for ICELAND.\n",
          where + "5: refused: The gravity value must lie from 9.7 to 9.91 m/s2.\n",
          where + "6: refused: The location must not be empty.\n",
          where + "7: refused: expected 3 fields (Location,Country,Value), found 2.\n",
          where + "8: refused: The location is not UTF-8 text the gravity list's clients can show (Windows-1252).\n",
          where + "9: skipped: akureyri is already in the gravity list for iceland.\n",
          std::string("added 2, skipped 2 (already in the list), refused 4\n")})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    EXPECT_EQ(list_->rowCount(), before + 2);
    // The running service's next answers show the new rows, though it had the old ones kept.
    EXPECT_EQ(Ask(port_, GravityValueSql("Akureyri")), "1\n1\n9.8123|");
    EXPECT_EQ(Ask(port_, CityListSql("Iceland")), "3\n1\nAkureyri|H\xF6" "fn, East|Reykjav\xEDk|");
}

TEST_P(AdminCommands, AnAtomicImportAddsNothingUnlessEveryRowIsFit) {
    const auto before = list_->rowCount();
    const std::string bad = WriteFile("bad.csv", "Akureyri,Iceland,9.8123\nHot,Iceland,9.95\n");
    const test::Run refused = Command({"import", "--atomic", bad});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.out.find("nothing added (--atomic): 1 row refused\n"), std::string::npos) << refused.out;
    EXPECT_EQ(list_->rowCount(), before);
    EXPECT_EQ(Ask(port_, GravityValueSql("Akureyri")), "0\n1\n");

    // Duplicates are skipped, not refused: an atomic import with one still adds the rest.
    const std::string good = WriteFile("good.csv", "Akureyri,Iceland,9.8123\nReykjavik,Iceland,9.8\n");
    const test::Run added = Command({"import", good, "--atomic"});
    EXPECT_EQ(added.code, 0) << added.out << added.err;
    EXPECT_NE(added.out.find("added 2, skipped 0 (already in the list), refused 0\n"), std::string::npos) << added.out;
    const test::Run again = Command({"import", good, "--atomic"});
    EXPECT_EQ(again.code, 0);
    EXPECT_NE(again.out.find("added 0, skipped 2 (already in the list), refused 0\n"), std::string::npos) << again.out;
    EXPECT_EQ(list_->rowCount(), before + 2);
}

TEST_P(AdminCommands, ListAndExportShowWhenAndFromWhereARowWasAdded) {
    ASSERT_EQ(Add(port_, "Akureyri", "Iceland"), "Query Executed!");
    const test::Run list = Command({"list", "--country", "ICELAND"});
    EXPECT_EQ(list.code, 0) << list.err;
    // Header, Akureyri (added by the client on loopback), Reykjavik (the seed: no client).
    const auto akureyri = list.out.find("Iceland\tAkureyri\t9.8123\t");
    ASSERT_NE(akureyri, std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\t127.0.0.1\n", akureyri), std::string::npos) << list.out;
    EXPECT_EQ(list.out.rfind("Country\tLocation\tValue\tAdded\tFrom\n", 0), 0u) << list.out;
    EXPECT_NE(list.out.find("Iceland\tReykjav\xC3\xADk\t9.8222\t"), std::string::npos) << list.out;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3);

    const test::Run future = Command({"list", "--since", "2999-01-01"});
    EXPECT_EQ(future.code, 0);
    EXPECT_EQ(future.out, "Country\tLocation\tValue\tAdded\tFrom\n");
    const test::Run today = Command({"list", "--since", "2000-01-01", "--country", "Iceland"});
    EXPECT_EQ(today.out, list.out);
    EXPECT_EQ(Command({"list", "--since", "yesterday"}).code, 2);

    const test::Run csv = Command({"export"});
    EXPECT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out.rfind("Location,Country,Value,AddedAt,AddedFrom\r\n", 0), 0u) << csv.out.substr(0, 200);
    EXPECT_NE(csv.out.find("\r\nAkureyri,Iceland,9.8123,"), std::string::npos);
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + list_->rowCount());
    const test::Run json = Command({"export", "--format", "json"});
    EXPECT_EQ(json.code, 0);
    EXPECT_NE(json.out.find("{\"location\": \"Akureyri\", \"country\": \"Iceland\", \"value\": 9.8123, \"added_at\": \""),
              std::string::npos)
        << json.out.substr(0, 300);
    EXPECT_NE(json.out.find("\"added_from\": \"127.0.0.1\"}"), std::string::npos);
    EXPECT_EQ(Command({"export", "--format", "xml"}).code, 2);

    // What export writes, import reads back: every row is there already.
    const std::string file = WriteFile("export.csv", csv.out);
    const test::Run back = Command({"import", file});
    EXPECT_EQ(back.code, 0) << back.out;
    EXPECT_NE(back.out.find("added 0, skipped " + std::to_string(list_->rowCount()) + " (already in the list), refused 0\n"),
              std::string::npos)
        << back.out.substr(back.out.size() > 200 ? back.out.size() - 200 : 0);
}

TEST_P(AdminCommands, RemoveAsksForYesAndTheServiceForgetsThePlaceAtOnce) {
    Warm(GravityValueSql("Reykjav\xEDk"));
    Warm(CityListSql("Iceland"));
    const auto before = list_->rowCount();
    const test::Run unconfirmed = Command({"remove", "--country", "iceland", "--location", "REYKJAVIK"});
    EXPECT_EQ(unconfirmed.code, 2);
    EXPECT_NE(unconfirmed.err.find("add --yes"), std::string::npos) << unconfirmed.err;
    EXPECT_EQ(list_->rowCount(), before);

    const test::Run removed = Command({"remove", "--country", "iceland", "--location", "REYKJAV\xC3\x8DK", "--yes"});
    EXPECT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(list_->rowCount(), before - 1);
    EXPECT_EQ(Ask(port_, GravityValueSql("Reykjav\xEDk")), "0\n1\n");
    EXPECT_EQ(Ask(port_, CityListSql("Iceland")), "0\n1\n");

    const test::Run again = Command({"remove", "--country", "Iceland", "--location", "Reykjav\xC3\xADk", "--yes"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("is not in the gravity list"), std::string::npos) << again.err;
}

TEST_P(AdminCommands, BackupCopiesASqliteListWhileItIsWrittenAndNamesPgDumpForPostgresql) {
    if (GetParam() == test::StoreKind::Postgres) {
        const test::Run run = Command({"backup", dir_.file("copy.db")});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("pg_dump"), std::string::npos) << run.err;
        return;
    }
    // Clients keep adding places through the service while the copy is taken.
    std::atomic<bool> stop{false};
    std::atomic<int> stored{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; !stop; ++i)
                if (Add(port_, "Place " + std::to_string(w) + "-" + std::to_string(i), "Erewhon") == "Query Executed!")
                    ++stored;
        });
    while (stored < 30)
        std::this_thread::yield();
    const std::string copy = dir_.file("copy.db");
    const test::Run run = Command({"backup", copy});
    const int storedAtCopy = stored;
    while (stored < storedAtCopy + 30)
        std::this_thread::yield();
    stop = true;
    for (auto& t : writers)
        t.join();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Command({"backup", copy}).code, 1); // never over an existing file

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto scalar = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
    const long copied = std::stol(scalar("SELECT count(*) FROM GravityList WHERE CountryKey = 'erewhon'"));
    EXPECT_GE(copied, 30);
    EXPECT_LT(copied, stored.load());
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Stores, AdminCommands, QUORRIN_ALL_STORES, test::StoreName);

TEST(AdminCommandOptions, UsageErrorsAndAMissingListChangeNothing) {
    test::TempDir dir;
    const std::string db = "sqlite:" + dir.file("none.db");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", "--colour", "red", "--db", db}, {"import", "--db", db},
          {"remove", "--country", "X", "--db", db}, {"export", "--db", "mysql://x"}, {"backup", "--db", db}})
        EXPECT_EQ(RunProgram(args, dir.path()).code, 2) << args[0] << " " << args[1];
    const test::Run missing = RunProgram({"list", "--db", db}, dir.path());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such list"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

// Lists made before the columns for when and from where: migrated in place at the first start, their rows
// kept with both unknown, the service's answers unchanged.
class Migration : public ::testing::TestWithParam<test::StoreKind> {};

TEST_P(Migration, AnOlderListGainsTheNewColumnsAndKeepsItsRows) {
    std::unique_ptr<test::TestStore> list;
    QUORRIN_MAKE_STORE(list, GetParam());
    const char* oldTable = GetParam() == test::StoreKind::Sqlite
                               ? "CREATE TABLE GravityList (Id INTEGER PRIMARY KEY, Location TEXT NOT NULL, "
                                 "Value INTEGER NOT NULL, Country TEXT NOT NULL, LocationKey TEXT NOT NULL, "
                                 "CountryKey TEXT NOT NULL, UNIQUE (CountryKey, LocationKey));"
                                 "INSERT INTO GravityList VALUES (1, 'Ottawa', 98066, 'Canada', 'ottawa', 'canada');"
                                 "PRAGMA user_version = 1;"
                               : "CREATE TABLE GravityList (Id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                 "Location TEXT NOT NULL, Value NUMERIC(6,4) NOT NULL, Country TEXT NOT NULL, "
                                 "LocationKey TEXT COLLATE \"C\" NOT NULL, CountryKey TEXT COLLATE \"C\" NOT NULL);"
                                 "CREATE UNIQUE INDEX GravityList_Place ON GravityList (CountryKey, LocationKey);"
                                 "INSERT INTO GravityList (Location, Value, Country, LocationKey, CountryKey) "
                                 "VALUES ('Ottawa', 9.8066, 'Canada', 'ottawa', 'canada');";
    std::string error;
    if (GetParam() == test::StoreKind::Sqlite) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(list->dbArgument().substr(7).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, oldTable, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    } else {
        quorrin::test::PgScalar(list->dbArgument(), std::string(oldTable) + "SELECT 1", &error);
        ASSERT_EQ(error, "");
    }
    test::TempDir dir;
    Child service({"--listen", "127.0.0.1:0", "--db", list->dbArgument()}, {}, "/", dir.file("err"));
    const std::uint16_t port = PortOf(service.firstLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(Ask(port, GravityValueSql("Ottawa")), "1\n1\n9.8066|");
    EXPECT_EQ(Ask(port, CountryListSql()), "1\n1\nCanada|"); // a list with rows is not seeded
    EXPECT_EQ(Add(port, "Toronto", "Canada"), "Query Executed!");
    const test::Run run = RunProgram({"list", "--db", list->dbArgument()}, dir.path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Canada\tOttawa\t9.8066\t-\t-\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\t127.0.0.1\n"), std::string::npos) << run.out;
    EXPECT_EQ(list->rowCount("AddedAt IS NOT NULL"), 1);
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0);
    // A second start finds nothing left to do.
    Child again({"--listen", "127.0.0.1:0", "--db", list->dbArgument()}, {}, "/", dir.file("err2"));
    EXPECT_NE(PortOf(again.firstLine()), 0);
    EXPECT_EQ(list->rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, Migration, QUORRIN_ALL_STORES, test::StoreName);

} // namespace
} // namespace quorrin::service
