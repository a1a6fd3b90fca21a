#include "wizard/leading_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace quorrin {

LeadingNumber ReadLeadingNumber(QStringView text) {
    std::string s; // blanks dropped, ASCII only: any other character ends the number anyway
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        s.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool any = digits();
    if (i < s.size() && s[i] == '.') {
        const std::size_t point = i++;
        if (!digits() && !any)
            i = point; // a lone point is no number
        else
            any = true;
    }
    if (!any)
        return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t mark = i++;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (!digits())
            i = mark; // "1500e" is 1500
    }
    std::string number = s.substr(0, i);
    LeadingNumber read;
    read.negative = number[0] == '-';
    if (number[0] == '+')
        number.erase(0, 1); // from_chars takes no plus sign
    // from_chars, not strtod: the C library's number format follows the user's locale ("1,5" in German).
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), read.value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        read.value = 0;
        const bool negativeExponent = number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
        read.kind = negativeExponent ? LeadingNumber::Kind::TooSmall : LeadingNumber::Kind::TooLarge;
    }
    return read;
}

} // namespace quorrin
