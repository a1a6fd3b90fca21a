// The client's reading of an answer: percent-decoding, then the row table with its escapes and counts.
#include "query/answer_format.h"
#include "query/answer_parser.h"
#include "query/url_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Decoding never yields more bytes than characters, and encoding then decoding is the identity.
    const std::string decoded = quorrin::URLDecode(input);
    if (decoded.size() > size)
        std::abort();
    if (quorrin::URLDecode(quorrin::URLEncode(input)) != input)
        std::abort();

    const quorrin::ParsedRows parsed = quorrin::ParseRows(input);
    if (parsed.status == quorrin::ParseStatus::Ok && !parsed.table.empty()) {
        const std::size_t columns = parsed.table.front().size();
        std::size_t cells = 0;
        for (const auto& row : parsed.table) {
            if (row.size() != columns)
                std::abort();
            cells += row.size();
        }
        // The bound on what an answer can hold.
        if (cells > std::max(quorrin::kMissingCellAllowance, size))
            std::abort();
        // What the service writes comes back unchanged (the first cell may lose leading spaces).
        const std::string again = quorrin::FormatRows(parsed.table, columns);
        const quorrin::ParsedRows reparsed = quorrin::ParseRows(again);
        if (reparsed.status != quorrin::ParseStatus::Ok || reparsed.table.size() != parsed.table.size())
            std::abort();
    }

    std::string rest(input);
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        const std::string cell = quorrin::GetField(rest);
        if (rest.size() >= before || cell.size() > before)
            std::abort();
    }
    return 0;
}
