#include "service/admin_commands.h"

#include "service/cp1252_utf8.h"
#include "service/list_admin.h"
#include "service/list_database.h"
#include "service/list_formats.h"
#include "service/place_names.h"
#include "service/statement.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace quorrin::service {
namespace {

// Opens the list of --db, migrated first (the columns these commands show may be new to it).
std::unique_ptr<ListAdmin> OpenAdmin(const std::string& database, std::string* error) {
    const auto store = OpenList(database, OpenMode::MustExist, error);
    if (!store)
        return nullptr;
    return store->administer(error);
}

struct Options {
    std::string database;
    std::map<std::string, std::string> values; // --name VALUE
    std::vector<std::string> flags;             // --name
    std::vector<std::string> operands;
    bool has(const std::string& flag) const {
        for (const auto& f : flags)
            if (f == flag)
                return true;
        return false;
    }
    std::string value(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    }
};

int Usage(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "quorrin-gravityd %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

int Failed(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "quorrin-gravityd %s: %s\n", command.c_str(), message.c_str());
    return 1;
}

// YYYY-MM-DD, or YYYY-MM-DDTHH:MM:SSZ: compared as text on SQLite, so exactly these shapes.
bool IsDate(const std::string& text) {
    auto digits = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = from; i < from + n; ++i)
            if (i >= text.size() || text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    const bool date = digits(0, 4) && text.size() >= 10 && text[4] == '-' && digits(5, 2) && text[7] == '-' &&
                      digits(8, 2);
    if (!date)
        return false;
    if (text.size() == 10)
        return true;
    return text.size() == 20 && text[10] == 'T' && digits(11, 2) && text[13] == ':' && digits(14, 2) &&
           text[16] == ':' && digits(17, 2) && text[19] == 'Z';
}

int List(const Options& o, ListAdmin& admin) {
    const std::string since = o.value("--since");
    if (!since.empty() && !IsDate(since))
        return Usage("list", "--since: a date YYYY-MM-DD (or YYYY-MM-DDTHH:MM:SSZ) expected");
    std::vector<ListedRow> rows;
    std::string error;
    if (!admin.rows(o.value("--country"), since, &rows, &error))
        return Failed("list", error);
    std::printf("Country\tLocation\tValue\tAdded\tFrom\n");
    for (const auto& r : rows)
        std::printf("%s\t%s\t%s\t%s\t%s\n", r.country.c_str(), r.location.c_str(), UnitsText(r.units).c_str(),
                    r.addedAt.value_or("-").c_str(), r.addedFrom.value_or("-").c_str());
    return 0;
}

int Export(const Options& o, ListAdmin& admin) {
    const std::string format = o.values.count("--format") ? o.value("--format") : "csv";
    if (format != "csv" && format != "json")
        return Usage("export", "--format: csv or json expected");
    std::vector<ListedRow> rows;
    std::string error;
    if (!admin.rows("", "", &rows, &error))
        return Failed("export", error);
    const std::string out = format == "csv" ? RowsCsv(rows) : RowsJson(rows);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Why a CSV row cannot be added as it stands, in the words an insert would get; empty when it can.
std::string CheckRow(const std::vector<std::string>& fields, GravityEntry* entry) {
    std::string cp1252[2];
    for (int i = 0; i < 2; ++i) {
        const char* what = i == 0 ? "location" : "country";
        const auto bytes = Cp1252FromUtf8(fields[static_cast<std::size_t>(i)]);
        if (!bytes)
            return std::string("The ") + what + " is not UTF-8 text the gravity list's clients can show (Windows-1252).";
        const std::string fault = CheckName(*bytes, what);
        if (!fault.empty())
            return fault;
        cp1252[i] = *bytes;
    }
    const auto units = GravityUnits(fields[2]);
    if (!units)
        return "The gravity value must lie from 9.7 to 9.91 m/s2.";
    *entry = GravityEntry{Utf8FromCp1252(cp1252[0]), *units, Utf8FromCp1252(cp1252[1]), "import"};
    return {};
}

int Import(const Options& o, ListAdmin& admin) {
    const std::string& file = o.operands[0];
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Failed("import", file + ": cannot be read");
    std::stringstream content;
    content << in.rdbuf();
    std::vector<CsvRecord> records;
    int badLine = 0;
    if (!ReadCsv(content.str(), &records, &badLine))
        return Failed("import", file + ":" + std::to_string(badLine) + ": a quoted field is not closed");
    // A header (as export writes it) is skipped; its width is then the width of every row.
    std::size_t width = 3;
    if (!records.empty() && records[0].second.size() >= 3 && FoldKey(records[0].second[0]) == "location" &&
        FoldKey(records[0].second[1]) == "country" && FoldKey(records[0].second[2]) == "value") {
        width = records[0].second.size() == 5 ? 5 : 3;
        records.erase(records.begin());
    }
    const bool atomic = o.has("--atomic");
    std::string error;
    if (!admin.begin(&error))
        return Failed("import", error);
    int added = 0, skipped = 0, refused = 0;
    for (const auto& [line, fields] : records) {
        const std::string where = file + ":" + std::to_string(line) + ": ";
        GravityEntry entry;
        std::string fault = fields.size() == width
                                ? CheckRow(fields, &entry)
                                : "expected " + std::to_string(width) + " fields (Location,Country,Value" +
                                      (width == 5 ? ",AddedAt,AddedFrom" : "") + "), found " +
                                      std::to_string(fields.size()) + ".";
        if (!fault.empty()) {
            std::printf("%srefused: %s\n", where.c_str(), fault.c_str());
            ++refused;
            continue;
        }
        switch (admin.add(entry, &error)) {
        case InsertResult::Inserted:
            std::printf("%sadded: %s, %s, %s\n", where.c_str(), entry.location.c_str(), entry.country.c_str(),
                        UnitsText(entry.units).c_str());
            ++added;
            break;
        case InsertResult::Duplicate:
            std::printf("%sskipped: %s is already in the gravity list for %s.\n", where.c_str(),
                        entry.location.c_str(), entry.country.c_str());
            ++skipped;
            break;
        case InsertResult::Failed:
        case InsertResult::Unknown:
            admin.rollback();
            return Failed("import", where + error + "; nothing was added");
        }
    }
    if (atomic && refused > 0) {
        admin.rollback();
        std::printf("nothing added (--atomic): %d row%s refused\n", refused, refused == 1 ? "" : "s");
        return 1;
    }
    if (!admin.commit(&error)) {
        admin.rollback();
        return Failed("import", error + "; nothing was added");
    }
    std::printf("added %d, skipped %d (already in the list), refused %d\n", added, skipped, refused);
    return refused > 0 ? 1 : 0;
}

int Remove(const Options& o, ListAdmin& admin) {
    const std::string country = o.value("--country"), location = o.value("--location");
    if (!o.has("--yes"))
        return Usage("remove", "this removes " + location + " (" + country + ") for good: add --yes to do it");
    std::string error;
    const auto removed = admin.remove(country, location, &error);
    if (!removed)
        return Failed("remove", error);
    if (*removed == 0)
        return Failed("remove", location + " (" + country + ") is not in the gravity list");
    std::printf("removed %s (%s)\n", location.c_str(), country.c_str());
    return 0;
}

int Backup(const Options& o, ListAdmin& admin) {
    const std::string& out = o.operands[0];
    std::error_code ec;
    if (std::filesystem::exists(out, ec))
        return Failed("backup", out + ": exists already; choose a new file");
    std::string error;
    if (!admin.backup(out, &error))
        return Failed("backup", error);
    std::printf("backed up to %s\n", out.c_str());
    return 0;
}

struct Command {
    const char* name;
    const char* usage;
    std::size_t operands; // FILE or OUT
    std::vector<std::string> valueOptions, flagOptions, required;
    int (*run)(const Options&, ListAdmin&);
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"list", "list [--country C] [--since DATE] [--db DB]", 0, {"--country", "--since"}, {}, {}, &List},
        {"export", "export [--format csv|json] [--db DB]", 0, {"--format"}, {}, {}, &Export},
        {"import", "import FILE [--atomic] [--db DB]", 1, {}, {"--atomic"}, {}, &Import},
        {"remove", "remove --country C --location L --yes [--db DB]", 0, {"--country", "--location"}, {"--yes"},
         {"--country", "--location"}, &Remove},
        {"backup", "backup OUT [--db DB]", 1, {}, {}, {}, &Backup},
    };
    return commands;
}

} // namespace

bool IsAdminCommand(std::string_view name) {
    for (const auto& c : Commands())
        if (name == c.name)
            return true;
    return false;
}

int RunAdminCommand(int argc, char** argv, const std::string& defaultDatabase) {
    const std::string name = argv[0];
    const Command* command = nullptr;
    for (const auto& c : Commands())
        if (name == c.name)
            command = &c;
    if (!command)
        return Usage(name, "no such command");
    Options o;
    o.database = defaultDatabase;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: quorrin-gravityd %s\n", command->usage);
            return 0;
        }
        if (arg.rfind("--", 0) != 0) {
            o.operands.push_back(arg);
            continue;
        }
        std::string value;
        bool hasValue = false;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        bool known = false;
        for (const auto& f : command->flagOptions)
            if (arg == f && !hasValue) {
                o.flags.push_back(arg);
                known = true;
            }
        std::vector<std::string> valueOptions = command->valueOptions;
        valueOptions.push_back("--db");
        for (const auto& v : valueOptions) {
            if (arg != v)
                continue;
            if (!hasValue && i + 1 < argc) {
                value = argv[++i];
                hasValue = true;
            }
            if (!hasValue)
                return Usage(name, arg + ": a value expected");
            (arg == "--db" ? o.database : o.values[arg]) = value;
            known = true;
        }
        if (!known)
            return Usage(name, "unknown option " + arg + "; usage: quorrin-gravityd " + std::string(command->usage));
    }
    const std::string usage = "; usage: quorrin-gravityd " + std::string(command->usage);
    if (o.operands.size() != command->operands)
        return Usage(name, (command->operands ? "one operand expected" : "no operand expected") + usage);
    for (const auto& r : command->required)
        if (o.value(r).empty())
            return Usage(name, r + " expected" + usage);
    if (!IsDatabaseArgument(o.database))
        return Usage(name, "--db: sqlite:PATH, postgresql://USER@HOST:PORT/DBNAME or libpq KEY=VALUE... expected");
    std::string error;
    const auto admin = OpenAdmin(o.database, &error);
    if (!admin)
        return Failed(name, error);
    return command->run(o, *admin);
}

} // namespace quorrin::service
