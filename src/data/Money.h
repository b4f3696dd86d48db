#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ss {

class Culture;

// The game's money as every screen shows it: the culture's own currency format (grouping, where
// the sign goes, spacing, direction marks) with the game's coin sign in place of the culture's
// currency, so a balance, a price and a prize read alike on one screen. The coin icon shows the
// same sign.
class Money {
public:
    static constexpr std::string_view kSign = "$";

    // 1200 is "$1,200" in en-US, "1.200 $" in de-DE and "1 200 $" in fr-FR.
    static std::string format(const Culture& culture, std::int64_t amount);
    // Whether the sign stands left of the amount as the player sees it ("$1,200"; ar-SA's
    // right-to-left "\u200F1,200 $\u200F" too), so the coin icon beside a bare amount stands there.
    static bool signLeads(const Culture& culture);
};

}  // namespace ss
