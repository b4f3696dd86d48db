/*
 * Formats integers, currency amounts and floats by the conventions of one culture, with ICU
 * supplying the locale data. A culture comes either from a strict name, where a bad one throws
 * CultureError, or from the locale variables of the environment, where a bad one is logged and
 * replaced by the fallback. Both paths meet in fromLocaleId, which builds the formatters and
 * symbols once and hands them to the Culture as constant state. Integers and amounts go through
 * the ICU formatters, while floats are laid out by hand from std::to_chars digits and take just
 * their symbols from the culture.
 */
#include "platform/text/Culture.h"

#include "platform/text/CultureError.h"

#include <unicode/dcfmtsym.h>
#include <unicode/formattedvalue.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace ss {

// Filled by position in fromLocaleId, so the order of the members matters: two swapped strings
// would still compile. The strings are UTF-8 and may be longer than one byte.
struct Culture::Formatters {
    icu::number::LocalizedNumberFormatter n0;
    icu::number::LocalizedNumberFormatter c0;
    std::string decimalSeparator;
    std::string minusSign;
    std::string plusSign;
    std::string infinity;
    std::string notANumber;
};

namespace {

// Has to pass fromName itself, since fromEnvironment falls back to it through that function.
constexpr std::string_view kFallbackCulture = "en-US";
// Serves both as the rounding limit in significantDigits and as the longest integer part
// formatGeneral writes without an exponent.
constexpr int kGeneralDigits = 7;  // significant digits of the general float format

std::string toUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// ICU calls do nothing when handed a status that has already failed, so one check after a chain of
// calls catches the first error in it.
void requireSuccess(UErrorCode status, std::string_view culture, std::string_view what) {
    if (U_FAILURE(status)) {
        throw CultureError(std::string("culture \"") + std::string(culture) + "\": cannot make its " +
                           std::string(what) + ": " + u_errorName(status));
    }
}

// A language and a region ICU has names for; a region may also be a UN area code such as 419.
bool isKnown(const icu::Locale& locale) {
    const std::string_view region = locale.getCountry();
    const bool areaCode = region.size() == 3 &&
                          std::all_of(region.begin(), region.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A locale without a region fails here, which is why fromEnvironment adds the likely subtags
    // before it asks.
    return !locale.isBogus() && *locale.getISO3Language() != '\0' && (areaCode || *locale.getISO3Country() != '\0');
}

// "de-DE" as ICU's locale with Latin digits; the likely script keeps the culture's own data.
icu::Locale formattingLocale(const icu::Locale& culture, std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = culture;
    locale.addLikelySubtags(status);
    locale.setKeywordValue("numbers", "latn", status);
    requireSuccess(status, name, "locale");
    return locale;
}

// The region's currency; an area without one (Latin America, 419) gets the generic sign ¤.
icu::CurrencyUnit currencyOf(const icu::Locale& locale, std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 4> code{};
    ucurr_forLocale(locale.getName(), code.data(), static_cast<int32_t>(code.size()), &status);
    // This has to come before requireSuccess, which would turn a region without a currency into an
    // error. The status is reset because the CurrencyUnit constructor below would otherwise see
    // the old failure.
    if (status == U_MISSING_RESOURCE_ERROR) {
        status = U_ZERO_ERROR;
        code = {u'X', u'X', u'X', u'\0'};
    }
    requireSuccess(status, name, "currency");
    icu::CurrencyUnit currency(code.data(), status);
    requireSuccess(status, name, "currency");
    return currency;
}

std::string formatWith(const icu::number::LocalizedNumberFormatter& formatter, std::int64_t value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatInt(value, status).toString(status);
    // Formatting an integer with a formatter that was made successfully does not fail; should it
    // ever, plain digits are still readable.
    return U_SUCCESS(status) ? toUtf8(text) : std::to_string(value);
}

// Drops the codeset and modifier of a POSIX locale: "de_DE.UTF-8@euro" is "de_DE".
std::string_view withoutCodeset(std::string_view posixLocale) {
    // Without a '.' or '@' the search gives npos, and substr then keeps the whole name.
    return posixLocale.substr(0, posixLocale.find_first_of(".@"));
}

// The first variable that is set and not empty wins, so LC_ALL overrides the other two. The result
// points into the string the environment returned and is valid only as long as that is; `variable`
// stays untouched when nothing is set.
std::string_view firstSetVariable(const Culture::Environment& environment, std::string& variable) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') {
            variable = name;
            return value;
        }
    }
    return {};
}

// The digits and the power of ten of the first digit of `value` in scientific notation, with
// `precision` digits after the first or, without one, the shortest digits that read back as `value`.
std::string scientificDigits(float value, std::optional<int> precision, int& exponent) {
    // 1250 becomes "1.25e+03", which gives the digits "125" and the exponent 3. The buffer has
    // ample room for a float's shortest form and for the six decimals asked for here.
    std::array<char, 32> buffer{};
    const auto result =
        precision ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                  *precision)
                  : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    std::string digits;
    for (char c : text.substr(0, exponentAt)) {
        if (c != '.') digits += c;
    }
    // from_chars accepts a minus but not a plus, so a '+' after the 'e' has to be skipped.
    std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    return digits;
}

// Shortest digits that read back as `value` (finite, not negative), rounded to seven
// significant digits when the shortest need more.
std::string significantDigits(float value, int& exponent) {
    std::string digits = scientificDigits(value, std::nullopt, exponent);
    if (digits.size() <= static_cast<std::size_t>(kGeneralDigits)) return digits;
    // Rounds again from the value, not from the digit string, and sets the exponent anew because
    // rounding up can carry into the next power of ten. The fixed precision pads with zeros, which
    // are then dropped: 1.0000001 becomes "1000000" and ends as "1".
    digits = scientificDigits(value, kGeneralDigits - 1, exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// A language of two or three lower-case letters, a hyphen and a region of two capitals.
bool hasCultureShape(std::string_view name) {
    const std::size_t hyphen = name.find('-');
    // A missing hyphen gives npos and is turned away here too, so the substr calls below stay in
    // range.
    if (hyphen != 2 && hyphen != 3) return false;
    const std::string_view language = name.substr(0, hyphen);
    const std::string_view region = name.substr(hyphen + 1);
    const auto all = [](std::string_view text, char first, char last) {
        return std::all_of(text.begin(), text.end(), [=](char c) { return c >= first && c <= last; });
    };
    return all(language, 'a', 'z') && region.size() == 2 && all(region, 'A', 'Z');
}

}  // namespace

Culture::Culture(std::string name, std::shared_ptr<const Formatters> formatters)
    : name_(std::move(name)), formatters_(std::move(formatters)) {}

Culture Culture::fromName(std::string_view name) {
    const std::string culture(name);
    // ICU's own parser takes more than this, such as lower-case regions or script subtags, so the
    // shape is checked first.
    if (!hasCultureShape(culture)) {
        throw CultureError("culture \"" + culture + "\": must be a language and a region like en-US or de-DE");
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale requested = icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status) || !isKnown(requested)) {
        throw CultureError("culture \"" + culture + "\": unknown language or region");
    }
    return fromLocaleId(requested.getName(), culture);
}

// `name` is what the culture is called and what errors quote; the ICU id may say more, such as
// zh_Hant_TW for zh-TW.
Culture Culture::fromLocaleId(const std::string& icuLocaleId, std::string name) {
    const icu::Locale locale = formattingLocale(icu::Locale(icuLocaleId.c_str()), name);
    const icu::CurrencyUnit currency = currencyOf(locale, name);
    // Aligned grouping separates thousands even where a locale leaves four-digit numbers alone, as
    // Spanish does with 1234. The integer precision carries over to the currency formatter, so
    // euros show no cents.
    const auto integer = icu::number::NumberFormatter::withLocale(locale)
                             .grouping(UNUM_GROUPING_ON_ALIGNED)
                             .precision(icu::number::Precision::integer());
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    requireSuccess(status, name, "number symbols");
    const auto symbol = [&symbols](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
        return toUtf8(symbols.getSymbol(which));
    };
    auto formatters = std::make_shared<Formatters>(Formatters{
        integer,
        integer.unit(currency),
        symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
        symbol(icu::DecimalFormatSymbols::kMinusSignSymbol),
        symbol(icu::DecimalFormatSymbols::kPlusSignSymbol),
        symbol(icu::DecimalFormatSymbols::kInfinitySymbol),
        symbol(icu::DecimalFormatSymbols::kNaNSymbol),
    });
    return Culture(std::move(name), std::move(formatters));
}

Culture Culture::fromEnvironment(const Log& log) {
    return fromEnvironment(log, [](const char* variable) -> const char* { return std::getenv(variable); });
}

Culture Culture::fromEnvironment(const Log& log, const Environment& environment) {
    std::string variable;
    const std::string_view setting = firstSetVariable(environment, variable);
    const std::string_view posixName = withoutCodeset(setting);
    // "C.UTF-8" has been cut to "C" by now. These settings name no culture, so the fallback is
    // used without a warning.
    if (posixName.empty() || posixName == "C" || posixName == "POSIX") return fromName(kFallbackCulture);

    // ICU's language tags are written with hyphens, where POSIX has underscores.
    std::string tag(posixName);
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    locale.addLikelySubtags(status);  // "de" alone is German as spoken in Germany
    // A CultureError is logged and control then runs on to the general warning and the fallback,
    // which is made outside this try.
    try {
        if (U_SUCCESS(status) && isKnown(locale)) {
            return fromLocaleId(locale.getName(), std::string(locale.getLanguage()) + "-" + locale.getCountry());
        }
    } catch (const CultureError& error) {
        log.warning("{}", error.what());
    }
    // The device's setting must not keep the game from starting.
    log.warning("{}={} names no known culture; numbers are formatted for {}", variable, setting, kFallbackCulture);
    return fromName(kFallbackCulture);
}

std::string Culture::formatN0(std::int64_t value) const { return formatWith(formatters_->n0, value); }

std::string Culture::formatC0(std::int64_t value) const { return formatWith(formatters_->c0, value); }

// Formats with the region's own currency, then swaps that sign for `sign`, so position and spacing
// stay the culture's: in de-DE a sign of "G" turns "1.234 €" into "1.234 G".
std::string Culture::formatCurrency(std::int64_t value, std::string_view sign) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = formatters_->c0.formatInt(value, status);
    icu::UnicodeString text = formatted.toString(status);
    icu::ConstrainedFieldPosition position;
    position.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_CURRENCY_FIELD);
    if (U_FAILURE(status) || !formatted.nextPosition(position, status) || U_FAILURE(status)) {
        return formatN0(value);  // no currency in the format (should a culture have none): the plain number
    }
    // The field's range counts UTF-16 units, so the replacement must happen before the text is
    // converted to UTF-8.
    text.replace(position.getStart(), position.getLimit() - position.getStart(),
                 icu::UnicodeString::fromUTF8(icu::StringPiece(sign.data(), static_cast<int32_t>(sign.size()))));
    return toUtf8(text);
}

std::string Culture::formatGeneral(float value) const {
    const Formatters& symbols = *formatters_;
    // Tested before the sign, because a NaN can carry a sign bit too.
    if (std::isnan(value)) return symbols.notANumber;
    // signbit also sees negative zero, which therefore keeps its minus sign.
    const std::string sign = std::signbit(value) ? symbols.minusSign : std::string();
    if (std::isinf(value)) return sign + symbols.infinity;

    int exponent = 0;
    // The absolute value keeps a '-' out of the digit string; the sign is put back in each return
    // below.
    const std::string digits = significantDigits(std::fabs(value), exponent);
    const int integerDigits = exponent + 1;  // digits before the separator; 0 or less below 1
    // In en-US 1234567 and 0.0001 are still written plainly, while 16777216 becomes "1.677722E+07"
    // and 0.00001 becomes "1E-05".
    if (integerDigits > kGeneralDigits || integerDigits < -3) {
        const std::string fraction = digits.size() > 1 ? symbols.decimalSeparator + digits.substr(1) : std::string();
        const std::string exponentSign = exponent < 0 ? symbols.minusSign : symbols.plusSign;
        // The exponent has at least two digits, so a single one gets a leading zero.
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        return sign + digits.substr(0, 1) + fraction + "E" + exponentSign +
               std::string(exponentDigits.size() < 2 ? 1 : 0, '0') + exponentDigits;
    }
    // 0.05 has the digit "5" and exponent -2, so integerDigits is -1 and one zero goes between the
    // separator and the digit.
    if (integerDigits <= 0) {
        return sign + "0" + symbols.decimalSeparator + std::string(static_cast<std::size_t>(-integerDigits), '0') +
               digits;
    }
    const auto wholeCount = static_cast<std::size_t>(integerDigits);
    // 1500 has the digits "15" and four integer places, so two zeros are added. 12.5 has "125" and
    // two places, so the line below splits it after "12".
    if (digits.size() <= wholeCount) return sign + digits + std::string(wholeCount - digits.size(), '0');
    return sign + digits.substr(0, wholeCount) + symbols.decimalSeparator + digits.substr(wholeCount);
}

// Uses no culture data: no grouping, and a plain ASCII minus.
std::string Culture::formatInteger(int value) { return std::to_string(value); }

}  // namespace ss
