#pragma once

#include "platform/core/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ss {

// The number formats of one culture (language and region), for the texts the player sees:
// balances and prices ("N0"), money ("C0"), speeds (general) and plain counts. Digits are always
// the Latin 0-9, whatever the culture's own digits, so every culture reads with the game's font.
// The ICU formatters are made once per culture; copies share them.
class Culture {
public:
    // Looks up an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // An explicit culture "xx-YY" such as "de-DE"; throws CultureError when it is malformed or
    // names a language or region that is not known.
    static Culture fromName(std::string_view name);

    // The device's culture from the locale variables in POSIX order of precedence: LC_ALL, then
    // LC_NUMERIC, then LANG ("de_DE.UTF-8" gives de-DE). "C", "POSIX" and no setting give en-US;
    // so does an unknown locale, with a warning.
    static Culture fromEnvironment(const Log& log);
    static Culture fromEnvironment(const Log& log, const Environment& environment);

    const std::string& name() const { return name_; }  // "de-DE"

    // Group separators, no decimals: 1200 is "1,200" in en-US and "1.200" in de-DE.
    std::string formatN0(std::int64_t value) const;
    // The culture's currency, no decimals: 1200 is "$1,200" in en-US and "1.200 €" in de-DE.
    std::string formatC0(std::int64_t value) const;
    // The culture's currency format, no decimals, with `sign` where the culture's own currency
    // sign goes: 1200 with "$" is "$1,200" in en-US, "1.200 $" in de-DE and "\u200F1,200 $" in ar-SA (a right-to-left
    // mark first).
    std::string formatCurrency(std::int64_t value, std::string_view sign) const;
    // The shortest digits that read back as the same float, seven significant digits at most,
    // the culture's decimal separator, no group separators; scientific notation ("1E+07",
    // "1E-05") beyond seven integer digits and below 0.0001.
    std::string formatGeneral(float value) const;
    // Plain decimal digits, the same in every culture (stored keys are built from them).
    static std::string formatInteger(int value);

private:
    struct Formatters;

    Culture(std::string name, std::shared_ptr<const Formatters> formatters);
    // `icuLocaleId` names a locale ICU knows ("de_DE", "es_419"); `name` is how the culture is shown.
    static Culture fromLocaleId(const std::string& icuLocaleId, std::string name);

    std::string name_;
    std::shared_ptr<const Formatters> formatters_;
};

}  // namespace ss
