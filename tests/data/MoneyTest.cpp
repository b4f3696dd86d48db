#include "data/Money.h"

#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include <string>

namespace ss {
namespace {

struct MoneyCase {
    const char* culture;
    const char* text;  // 1200 as the screens show it
    bool signLeads;    // the sign, and so the coin beside the balance, left of the amount
};

void PrintTo(const MoneyCase& c, std::ostream* out) { *out << c.culture; }

class MoneyTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTest, ReadsInTheCulturesFormatWithTheGamesSign) {
    const MoneyCase& c = GetParam();
    const Culture culture = Culture::fromName(c.culture);
    EXPECT_EQ(Money::format(culture, 1200), c.text);
    EXPECT_EQ(Money::signLeads(culture), c.signLeads);
}

INSTANTIATE_TEST_SUITE_P(Cultures, MoneyTest,
                         ::testing::Values(MoneyCase{"en-US", "$1,200", true},
                                           MoneyCase{"de-DE", "1.200\u00A0$", false},
                                           MoneyCase{"fr-FR", "1\u202F200\u00A0$", false},
                                           MoneyCase{"ja-JP", "$1,200", true}, MoneyCase{"th-TH", "$1,200", true},
                                           // Right to left: the sign after the amount stands at its left.
                                           MoneyCase{"ar-SA", "\u200F1,200\u00A0$\u200F", true}),
                         [](const auto& info) { return std::string(info.param.culture).replace(2, 1, "_"); });

}  // namespace
}  // namespace ss
