/*
 * Checks how script values are read, written and compared: the first number in a label, text and
 * numbers put into printable form, and comparisons by operator. Label and numeric comparison cases
 * are tables of plain structs, and each row runs as its own test through a parameterized suite. A
 * comparison row takes its operator as text, so parsing, printing back and evaluating are checked
 * in one pass. The cases share only constants, so they can run in any order.
 */
#include "platform/script/LabelNumber.h"
#include "platform/script/ScriptComparison.h"
#include "platform/script/ScriptText.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

struct NumberCase {
    std::string text;
    // Empty means that the text holds no number, which differs from reading 0.
    std::optional<double> number;
    // Rows that leave this out get the defaults, which read "$1,200" as 1200 and "-3.5" as -3.5.
    LabelNumber::Separators separators = {};
};

class LabelNumberCases : public testing::TestWithParam<NumberCase> {};

TEST_P(LabelNumberCases, ReadsFirstNumber) {
    EXPECT_EQ(LabelNumber::firstIn(GetParam().text, GetParam().separators), GetParam().number) << GetParam().text;
}

// The grouping separator comes first, then the decimal one: "1.234,5" reads as 1234.5.
const LabelNumber::Separators kGerman{".", ","};
const LabelNumber::Separators kFrench{"\u202F", ","};

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelNumberCases,
    testing::Values(NumberCase{"$1,200", 1200.0}, NumberCase{"Lap 2/3", 2.0}, NumberCase{"-3.5 s", -3.5},
                    NumberCase{"1,234,567.25", 1234567.25}, NumberCase{"1.200 €", 1200.0, kGerman},
                    NumberCase{"1.234,5 €", 1234.5, kGerman}, NumberCase{"1\u202F200,75 €", 1200.75, kFrench},
                    NumberCase{"\u22127", -7.0},
                    // A separator counts only between digits; a second decimal point ends the number.
                    NumberCase{"Racers: 3, Laps: 2", 3.0}, NumberCase{"Total 5.", 5.0}, NumberCase{"1.2.3", 1.2},
                    NumberCase{"02:05.123", 2.0}, NumberCase{"P-3", -3.0}, NumberCase{"no digits", std::nullopt},
                    NumberCase{"", std::nullopt}));

TEST(ScriptTextTest, PrintableWritesLineBreaksAsBackslashN) {
    EXPECT_EQ(ScriptText::printable("1st\n2nd\r\n3rd\r4th"), "1st\\n2nd\\n3rd\\n4th");
    // The raw string spells out the escapes: inner quotes, the backslash and the line break each
    // gain a backslash, inside an added outer pair of quotes.
    EXPECT_EQ(ScriptText::quoted("say \"hi\"\\\n"), R"("say \"hi\"\\\n")");
}

TEST(ScriptTextTest, NumbersReadBackUnchanged) {
    EXPECT_EQ(ScriptText::number(1200.0), "1200");
    // Widened to double, 0.3f is about 0.30000001192; the text must still be the short form.
    EXPECT_EQ(ScriptText::number(0.3f), "0.3");
    EXPECT_EQ(ScriptText::number(-3.5), "-3.5");
}

struct CompareCase {
    double actual;
    std::string op;
    double expected;
    double tolerance;
    bool holds;
};

class ScriptCompareCases : public testing::TestWithParam<CompareCase> {};

TEST_P(ScriptCompareCases, Holds) {
    const CompareCase& c = GetParam();
    const auto op = ScriptComparison::parse(c.op);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(op.has_value());
    EXPECT_EQ(ScriptComparison::symbol(*op), c.op);
    EXPECT_EQ(ScriptComparison::holds(c.actual, *op, c.expected, c.tolerance), c.holds)
        << c.actual << ' ' << c.op << ' ' << c.expected << " within " << c.tolerance;
}

constexpr double kTol = ScriptComparison::kFloatTolerance;

// With tolerance 0 the comparison is exact. With kTol, 0.49995 and 0.5 differ by 0.00005 and count
// as equal, so "<" fails while ">=" holds; a gap of 0.0002 is already too wide.
INSTANTIATE_TEST_SUITE_P(
    Ops, ScriptCompareCases,
    testing::Values(CompareCase{1, "<", 2, 0, true}, CompareCase{2, "<", 2, 0, false}, CompareCase{2, "<=", 2, 0, true},
                    CompareCase{2, "==", 2, 0, true}, CompareCase{2, "!=", 2, 0, false},
                    CompareCase{3, ">=", 2, 0, true}, CompareCase{3, ">", 2, 0, true}, CompareCase{2, ">", 3, 0, false},
                    // Within the tolerance values are equal, and strictly ordered ones are not.
                    CompareCase{0.30000001192, "==", 0.3, kTol, true}, CompareCase{0.50009, "==", 0.5, kTol, true},
                    CompareCase{0.5002, "==", 0.5, kTol, false}, CompareCase{0.49995, "<", 0.5, kTol, false},
                    CompareCase{0.50005, "<=", 0.5, kTol, true}, CompareCase{0.49995, ">=", 0.5, kTol, true},
                    CompareCase{0.50005, ">", 0.5, kTol, false}, CompareCase{0.50005, "!=", 0.5, kTol, false}));

TEST(ScriptCompareTest, TextsCompareForEqualityOnly) {
    EXPECT_TRUE(ScriptComparison::holds("ON", ScriptCompareOp::Equal, "ON"));
    EXPECT_TRUE(ScriptComparison::holds("ON", ScriptCompareOp::NotEqual, "OFF"));
    // Ordering two texts throws instead of returning false, so a script cannot mistake it for a
    // failed comparison.
    EXPECT_THROW(ScriptComparison::holds("a", ScriptCompareOp::Less, "b"), std::invalid_argument);
    EXPECT_FALSE(ScriptComparison::parse("=<").has_value());
}

}  // namespace
}  // namespace ss
