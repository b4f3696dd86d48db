/*
 * Checks two helpers against tables of values: the text made from a race clock in seconds, and the
 * sum of a balance and a prize held within 32 bits. Each parameterized suite runs its one body
 * once per row, so a new case needs just a new row. A separate test covers the overload that
 * writes into a string the caller keeps.
 */
#include "race/RaceClockText.h"

#include "race/RacePrize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ss::testing {
namespace {

struct ClockCase {
    double seconds;
    const char* text;
};

class RaceClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(RaceClockTextTest, MinutesSecondsAndMilliseconds) {
    EXPECT_EQ(RaceClockText::format(GetParam().seconds), GetParam().text);
}

// The sign goes by the rounded value: -0.0166 keeps its minus, while -0.0004 rounds to zero and
// loses it. NaN and infinity read as zero too.
INSTANTIATE_TEST_SUITE_P(
    Times, RaceClockTextTest,
    ::testing::Values(ClockCase{0.0, "00:00.000"}, ClockCase{65.25, "01:05.250"}, ClockCase{9.5, "00:09.500"},
                      ClockCase{59.9996, "01:00.000"},                                 // rounding carries over
                      ClockCase{0.0005, "00:00.001"},                                  // halves away from zero
                      ClockCase{0.0004, "00:00.000"}, ClockCase{3725.0, "02:05.000"},  // minutes within the hour
                      ClockCase{-0.0166, "-00:00.017"},                                // the overshoot at the release
                      ClockCase{-0.0004, "00:00.000"}, ClockCase{std::numeric_limits<double>::quiet_NaN(), "00:00.000"},
                      ClockCase{std::numeric_limits<double>::infinity(), "00:00.000"}));

TEST(RaceClockTextReuse, WritingIntoTheSameStringReplacesItsText) {
    std::string text = "something much longer than a clock";
    // The old text is longer than the nine characters of the clock, so any remainder would fail
    // the comparison.
    RaceClockText::format(1.5, text);
    EXPECT_EQ(text, "00:01.500");
}

struct PrizeSumCase {
    std::int32_t balance;
    std::int32_t prize;
    std::int32_t expected;
};

class RacePrizeTest : public ::testing::TestWithParam<PrizeSumCase> {};

TEST_P(RacePrizeTest, PrizeIsAddedWithoutWrappingRound) {
    EXPECT_EQ(RacePrize::addToBalance(GetParam().balance, GetParam().prize), GetParam().expected);
}

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

// Adding 10 to kMost - 10 lands exactly on the limit; adding 11 would pass it by one and stays
// there.
INSTANTIATE_TEST_SUITE_P(Sums, RacePrizeTest,
                         ::testing::Values(PrizeSumCase{1000, 500, 1500}, PrizeSumCase{kMost - 10, 10, kMost},
                                           PrizeSumCase{kMost - 10, 11, kMost}, PrizeSumCase{kMost, kMost, kMost},
                                           PrizeSumCase{kLeast + 5, -10, kLeast}, PrizeSumCase{-50, 20, -30}));

}  // namespace
}  // namespace ss::testing
