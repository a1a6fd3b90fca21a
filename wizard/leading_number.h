#pragma once
// The number at the start of a text box, read the way both step-4 pages read their boxes: forgiving of
// blanks and trailing text, never of the locale.

#include <QStringView>

namespace quorrin {

struct LeadingNumber {
    enum class Kind {
        Number,   // `value` holds the number (0 for a text without a leading number)
        TooLarge, // beyond the range of a double
        TooSmall, // a negative exponent too far to tell the number from zero; `negative` keeps its sign
    };
    Kind kind = Kind::Number;
    double value = 0;
    bool negative = false; // the number was written with a minus sign
};

// Reads `text` as a number: spaces, tabs and line feeds anywhere are skipped; the number is the longest
// leading run of an optional sign, digits, one point with digits (on either side) and an optional exponent
// ("1500.9", "-.5", "1.5e3"; "9.8e" reads 9.8). Whatever follows is ignored, and a text that does not start
// with a number reads 0. Only ASCII digits count, and "." is the point whatever the user's locale.
LeadingNumber ReadLeadingNumber(QStringView text);

} // namespace quorrin
