#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Reads the number a label shows, the way a player reads it: the first run of digits in the
// text, with the culture's group separators between digits skipped and its decimal separator
// followed by digits taken as the fraction. A minus sign ('-' or U+2212) right before the first
// digit makes it negative. "$1,200" gives 1200, "Lap 2/3" gives 2, "-3.5 s" gives -3.5 and, with
// '.' grouping and ',' decimals, "1.200 €" gives 1200. Only ASCII digits count.
class LabelNumber {
public:
    struct Separators {
        std::string group = ",";  // may be several bytes (U+202F, U+00A0 in some cultures)
        std::string decimal = ".";
    };

    static std::optional<double> firstIn(std::string_view text, const Separators& separators);
    static std::optional<double> firstIn(std::string_view text) { return firstIn(text, Separators{}); }
};

}  // namespace ss
