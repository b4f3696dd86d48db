#pragma once

#include <memory>
#include <string_view>

namespace ss {

class Culture;

// Linguistic string ordering of one culture, as players expect lists of names to be sorted:
// letters by the culture's alphabet, case and accents as secondary differences, and digits
// compared one character at a time ("10" sorts before "2"). Copies share one ICU collator.
class Collation {
public:
    explicit Collation(const Culture& culture);

    // Negative when a sorts before b, zero when they sort alike, positive otherwise. Both are
    // UTF-8; malformed sequences are compared as replacement characters.
    int compare(std::string_view a, std::string_view b) const;
    bool less(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

private:
    struct Rules;  // the ICU collator

    std::shared_ptr<const Rules> rules_;
};

}  // namespace ss
