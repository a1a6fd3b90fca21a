#include "service/seed.h"

#include "rules/rules.h"
#include "service/cp1252_utf8.h"
#include "service/place_names.h"
#include "service/statement.h"

#include <charconv>
#include <cmath>

namespace quorrin::service {
namespace {

bool ReadNumber(std::string_view text, double* value) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), *value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*value);
}

} // namespace

bool ParseSeed(std::string_view text, std::vector<SeedPlace>* places, std::string* error) {
    int lineNumber = 0;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string_view> fields;
        for (;;) {
            const auto bar = line.find('|');
            fields.push_back(line.substr(0, bar));
            if (bar == std::string_view::npos)
                break;
            line.remove_prefix(bar + 1);
        }
        const std::string where = "seed line " + std::to_string(lineNumber) + ": ";
        if (fields.size() != 4) {
            *error = where + "four fields expected";
            return false;
        }
        SeedPlace place{std::string(fields[0]), std::string(fields[1]), 0, 0};
        if (!ReadNumber(fields[2], &place.latitude) || place.latitude < rules::kMinLatitude ||
            place.latitude > rules::kMaxLatitude) {
            *error = where + "latitude from -90 to 90 expected";
            return false;
        }
        if (!ReadNumber(fields[3], &place.height) || place.height < rules::kMinHeight ||
            place.height > rules::kMaxHeight) {
            *error = where + "height in metres expected";
            return false;
        }
        for (const auto& [name, what] :
             {std::pair{&place.location, "location"}, std::pair{&place.country, "country"}}) {
            const auto bytes = Cp1252FromUtf8(*name);
            const std::string fault = bytes ? CheckName(*bytes, what) : std::string("a character outside Windows-1252");
            if (!fault.empty()) {
                *error = where + fault;
                return false;
            }
        }
        places->push_back(std::move(place));
    }
    return true;
}

std::vector<GravityEntry> SeedEntries(const std::vector<SeedPlace>& places) {
    std::vector<GravityEntry> entries;
    entries.reserve(places.size());
    for (const SeedPlace& p : places)
        entries.push_back({p.location, rules::NormalGravityUnits(p.latitude, p.height), p.country});
    return entries;
}

} // namespace quorrin::service
