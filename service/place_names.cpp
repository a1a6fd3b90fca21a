#include "service/place_names.h"

#include "service/cp1252_utf8.h"

namespace quorrin::service {

std::string FoldKey(std::string_view utf8) {
    const auto bytes = Cp1252FromUtf8(utf8);
    if (!bytes)
        return std::string(utf8); // not a name the service stores; compare it as it is
    return Utf8FromCp1252(FoldCp1252(*bytes));
}

std::string CheckName(std::string_view name, std::string_view what) {
    const std::string w(what);
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "The " + w + " must not be empty.";
    if (name.size() > kMaxNameBytes)
        return "The " + w + " is longer than " + std::to_string(kMaxNameBytes) + " characters.";
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        // C0, DEL, and the five C1 controls that stand in the holes of Windows-1252.
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return "The " + w + " contains a control character.";
    }
    return {};
}

} // namespace quorrin::service
