#pragma once
// The places a new gravity list starts with (data/gravity_seed.txt, built into the program).

#include "service/store.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorrin::service {

struct SeedPlace {
    std::string location; // UTF-8
    std::string country;
    double latitude = 0;
    double height = 0;
};

// Lines "Location|Country|latitude|height"; "#" comments and blank lines skipped. False with the line
// number and the fault for a malformed line, a latitude outside -90..90 or a name the store would refuse.
bool ParseSeed(std::string_view text, std::vector<SeedPlace>* places, std::string* error);

// Each place with its WELMEC value rounded to 0.0001 m/s2.
std::vector<GravityEntry> SeedEntries(const std::vector<SeedPlace>& places);

// The seed file built into the program.
std::string_view BuiltInSeed();

} // namespace quorrin::service
