/*
 * Pins the exact text Culture produces for whole numbers, money and floats, and how a culture is
 * chosen from a name or from environment variables. Tables of cases drive the formatting tests:
 * each row names a culture, a value and the expected bytes, and one parameterised body runs them
 * all. The environment tests replace the process environment with a map and collect the log lines,
 * so they can check both the culture picked and whether a warning was given.
 */
#include "platform/text/Culture.h"

#include "platform/text/CultureError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::HasSubstr;

// Separators ICU uses, spelled out so the expectations show them.
constexpr const char* kNoBreakSpace = "\u00A0";        // before the euro sign in de-DE and fr-FR
constexpr const char* kNarrowNoBreakSpace = "\u202F";  // fr-FR's group separator

// n0 is the grouped number alone and c0 the same number with the culture's own currency sign,
// neither with decimals. Both are std::string because many rows build them by joining pieces.
struct IntegerCase {
    const char* culture;
    std::int64_t value;
    std::string n0;
    std::string c0;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of IntegerCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << c.culture << " " << c.value; }

class CultureIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(CultureIntegers, FormatsN0AndC0) {
    const IntegerCase& c = GetParam();
    const Culture culture = Culture::fromName(c.culture);
    EXPECT_EQ(culture.formatN0(c.value), c.n0);
    EXPECT_EQ(culture.formatC0(c.value), c.c0);
}

// String copies of the separators: two literals cannot be joined with +, but a literal and a
// std::string can, as in "1.200" + nb + "€".
const std::string nb = kNoBreakSpace;
const std::string nnb = kNarrowNoBreakSpace;

// The lowest 64-bit value is written as -9223372036854775807 - 1 because its magnitude does not
// fit a signed literal; it also catches code that negates the value before formatting. In en-US
// the minus goes before the currency sign, not after it. hi-IN groups the last three digits and
// then pairs, so 1234567 becomes 12,34,567.
INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureIntegers,
    ::testing::Values(
        IntegerCase{"en-US", 1200, "1,200", "$1,200"}, IntegerCase{"en-US", 0, "0", "$0"},
        IntegerCase{"en-US", 999, "999", "$999"}, IntegerCase{"en-US", -1200, "-1,200", "-$1,200"},
        IntegerCase{"en-US", 2147483647, "2,147,483,647", "$2,147,483,647"},
        IntegerCase{"en-US", -9223372036854775807 - 1, "-9,223,372,036,854,775,808", "-$9,223,372,036,854,775,808"},
        // ICU writes a no-break space between amount and euro sign.
        IntegerCase{"de-DE", 1200, "1.200", "1.200" + nb + "€"},
        IntegerCase{"de-DE", -1200, "-1.200", "-1.200" + nb + "€"}, IntegerCase{"de-DE", 0, "0", "0" + nb + "€"},
        // fr-FR groups with a narrow no-break space.
        IntegerCase{"fr-FR", 1200, "1" + nnb + "200", "1" + nnb + "200" + nb + "€"},
        IntegerCase{"fr-FR", -1234567, "-1" + nnb + "234" + nnb + "567", "-1" + nnb + "234" + nnb + "567" + nb + "€"},
        // Four-digit amounts are grouped as in every other culture.
        IntegerCase{"es-ES", 1200, "1.200", "1.200" + nb + "€"},
        // Latin digits even where the culture writes its own.
        IntegerCase{"hi-IN", 1234567, "12,34,567", "₹12,34,567"}, IntegerCase{"ja-JP", 1200, "1,200", "￥1,200"}));

// The game's money: each culture's currency format with the game's sign where the culture's
// currency sign goes, its spacing and direction marks kept.
struct CurrencyCase {
    const char* culture;
    std::int64_t value;
    std::string text;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.culture << " " << c.value; }

class CultureCurrency : public ::testing::TestWithParam<CurrencyCase> {};

// The sign passed in replaces the culture's own one but not its place: 1200 in de-DE still ends
// with a no-break space and the sign, while ja-JP puts "$" where its yen sign stood.
TEST_P(CultureCurrency, PutsTheGivenSignWhereTheCulturesCurrencyGoes) {
    const CurrencyCase& c = GetParam();
    EXPECT_EQ(Culture::fromName(c.culture).formatCurrency(c.value, "$"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureCurrency,
    ::testing::Values(CurrencyCase{"en-US", 1200, "$1,200"}, CurrencyCase{"en-US", -1200, "-$1,200"},
                      CurrencyCase{"de-DE", 1200, "1.200" + nb + "$"},
                      CurrencyCase{"fr-FR", 1234567, "1" + nnb + "234" + nnb + "567" + nb + "$"},
                      CurrencyCase{"ja-JP", 1200, "$1,200"}, CurrencyCase{"th-TH", 1200, "$1,200"},
                      // Right-to-left marks round it: the amount reads before the sign, right to left.
                      CurrencyCase{"ar-SA", 1200, "\u200F1,200" + nb + "$\u200F"},
                      CurrencyCase{"hi-IN", 1234567, "$12,34,567"},
                      CurrencyCase{"es-MX", 2147483647, "$2,147,483,647"}));

struct GeneralCase {
    const char* culture;
    float value;
    const char* text;
};

void PrintTo(const GeneralCase& c, std::ostream* out) { *out << c.culture << " " << c.value; }

class CultureGeneral : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(CultureGeneral, FormatsFloatsLikeTheGeneralFormat) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(Culture::fromName(c.culture).formatGeneral(c.value), c.text);
}

// Plain notation holds from 0.0001 up to seven whole digits: 9999999 stays plain while 1e7 turns
// into 1E+07, and 0.00001 into 1E-05. Rounding to seven digits makes 12345678 read 1.234568E+07.
// The exponent has a sign and at least two digits, the decimal separator follows the culture even
// in that form (1,5E+10), and negative zero keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureGeneral,
    ::testing::Values(GeneralCase{"en-US", 120.5f, "120.5"}, GeneralCase{"de-DE", 120.5f, "120,5"},
                      GeneralCase{"fr-FR", 120.5f, "120,5"},
                      GeneralCase{"en-US", 0.1f, "0.1"},  // the shortest digits, not 0.100000001
                      GeneralCase{"en-US", 120.0f, "120"}, GeneralCase{"en-US", 0.0f, "0"},
                      GeneralCase{"en-US", -0.0f, "-0"}, GeneralCase{"en-US", -42.25f, "-42.25"},
                      GeneralCase{"de-DE", 1234567.0f, "1234567"},  // no group separators
                      GeneralCase{"en-US", 124.3f, "124.3"},
                      GeneralCase{"en-US", 112.0f + 4.1f * 3.0f, "124.3"},  // seven digits at most
                      GeneralCase{"en-US", 1.0f / 3.0f, "0.3333333"}, GeneralCase{"en-US", 9999999.0f, "9999999"},
                      GeneralCase{"en-US", 12345678.0f, "1.234568E+07"}, GeneralCase{"en-US", 1e7f, "1E+07"},
                      GeneralCase{"de-DE", 1.5e10f, "1,5E+10"},
                      GeneralCase{"en-US", std::numeric_limits<float>::max(), "3.402823E+38"},
                      GeneralCase{"en-US", 0.0001f, "0.0001"}, GeneralCase{"en-US", 0.00012345f, "0.00012345"},
                      GeneralCase{"en-US", 0.00001f, "1E-05"}, GeneralCase{"en-US", -2.5e-7f, "-2.5E-07"},
                      GeneralCase{"en-US", std::numeric_limits<float>::infinity(), "∞"},
                      GeneralCase{"en-US", -std::numeric_limits<float>::infinity(), "-∞"},
                      GeneralCase{"en-US", std::nanf(""), "NaN"}));

// Called without a Culture object, so no group separator can come from one: 1234567 stays an
// unbroken run of digits.
TEST(Culture, FormatIntegerIsPlainInEveryCulture) {
    EXPECT_EQ(Culture::formatInteger(0), "0");
    EXPECT_EQ(Culture::formatInteger(1234567), "1234567");
    EXPECT_EQ(Culture::formatInteger(-12), "-12");
}

TEST(Culture, CopiesFormatAlike) {
    const Culture original = Culture::fromName("de-DE");
    const Culture copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.name(), "de-DE");
    EXPECT_EQ(copy.formatC0(1200), original.formatC0(1200));
}

TEST(Culture, RejectsMalformedAndUnknownNames) {
    // The accepted form is a lower-case language, a hyphen and an upper-case region. These break
    // it by being empty, lacking a region, using an underscore, the wrong case, parts of the wrong
    // length or an extra part.
    for (const char* name : {"", "en", "en_US", "EN-us", "en-USA", "english-US", "en-US-x"}) {
        try {
            (void)Culture::fromName(name);
            ADD_FAILURE() << "accepted \"" << name << "\"";
        } catch (const CultureError& error) {
            // The wording tells the two kinds of rejection apart: a malformed name gets an example
            // of the right form, a well-formed one is told that its language or region is unknown.
            EXPECT_THAT(error.what(), HasSubstr("like en-US")) << name;
        }
    }
    // Well formed, but "en-ZZ" has only a bad region and "qq-DE" only a bad language, so each half
    // must be checked by itself.
    for (const char* name : {"zz-ZZ", "en-ZZ", "qq-DE"}) {
        try {
            (void)Culture::fromName(name);
            ADD_FAILURE() << "accepted \"" << name << "\"";
        } catch (const CultureError& error) {
            EXPECT_THAT(error.what(), HasSubstr("unknown language or region")) << name;
        }
    }
}

class CultureFromEnvironment : public ::testing::Test {
protected:
    Culture cultureOf(std::map<std::string, std::string> variables) {
        // The map is captured by value, so the c_str pointers handed out stay valid as long as the
        // lambda does. A missing variable gives nullptr, as getenv would, which keeps it distinct
        // from one set to an empty string.
        return Culture::fromEnvironment(log_, [variables](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        });
    }

    CultureFromEnvironment() {
        // The line is copied into a string because the view need not outlive the call.
        log_.setSink([this](Log::Level, std::string_view line) { warnings_.emplace_back(line); });
    }

    Log log_;
    // Gathers over all cultureOf calls of one test, so a single check at the end covers every one
    // of them.
    std::vector<std::string> warnings_;
};

TEST_F(CultureFromEnvironment, FollowsThePosixOrderOfLocaleVariables) {
    EXPECT_EQ(cultureOf({{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}).name(),
              "fr-FR");
    // An empty LC_ALL counts as unset and the search moves on to LC_NUMERIC.
    EXPECT_EQ(cultureOf({{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}).name(), "de-DE");
    EXPECT_EQ(cultureOf({{"LANG", "es_ES.UTF-8"}}).name(), "es-ES");
    // The character set and the @ modifier are dropped, leaving de_AT, which becomes de-AT.
    EXPECT_EQ(cultureOf({{"LANG", "de_AT.ISO-8859-1@euro"}}).name(), "de-AT");
    // A bare language is given a region: "de" becomes de-DE, although fromName refuses such a
    // short name.
    EXPECT_EQ(cultureOf({{"LANG", "de"}}).name(), "de-DE");
    // A region may also be a three-digit area code.
    EXPECT_EQ(cultureOf({{"LANG", "es_419.UTF-8"}}).name(), "es-419");
    EXPECT_EQ(cultureOf({{"LANG", "es_419.UTF-8"}}).formatC0(1200), "¤1,200");  // no currency of its own
    EXPECT_TRUE(warnings_.empty());
}

// "C" in LC_ALL settles the matter: the German LANG behind it is not consulted, and no warning is
// logged because this is a valid choice.
TEST_F(CultureFromEnvironment, ThePortableLocaleAndNoSettingGiveEnUs) {
    for (const char* posix : {"C", "POSIX", "C.UTF-8"}) {
        EXPECT_EQ(cultureOf({{"LC_ALL", posix}, {"LANG", "de_DE.UTF-8"}}).name(), "en-US") << posix;
    }
    EXPECT_EQ(cultureOf({}).name(), "en-US");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(CultureFromEnvironment, AnUnknownLocaleGivesEnUsWithAWarning) {
    EXPECT_EQ(cultureOf({{"LANG", "xx_QQ.UTF-8"}}).name(), "en-US");
    // An assertion rather than an expectation, since the next line indexes the first element.
    ASSERT_EQ(warnings_.size(), 1u);
    // The warning names both the variable and its value, so the user can tell which setting to
    // change.
    EXPECT_THAT(warnings_[0], HasSubstr("LANG=xx_QQ.UTF-8"));
}

}  // namespace
}  // namespace ss
