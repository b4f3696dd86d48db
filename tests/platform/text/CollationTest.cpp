/*
 * Sorts short lists of names under a named culture and compares the complete result, so each
 * expectation fixes the position of every name. The last test calls compare directly and relies
 * only on the sign of its result.
 */
#include "platform/text/Collation.h"

#include "platform/text/Culture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> sorted(std::vector<std::string> names, const char* culture) {
    const Collation collation(Culture::fromName(culture));
    // The sort is stable, so names for which less is false both ways keep their input order and
    // the result stays predictable.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return collation.less(a, b); });
    return names;
}

// The first differing character decides: "10" precedes "2" because "1" sorts before "2", whatever
// the numbers' sizes.
TEST(Collation, ComparesDigitsAsCharactersNotNumbers) {
    EXPECT_THAT(sorted({"2", "10", "1"}, "en-US"), ElementsAre("1", "10", "2"));
    EXPECT_THAT(sorted({"Marker 2", "Marker 10", "Marker 1"}, "de-DE"),
                ElementsAre("Marker 1", "Marker 10", "Marker 2"));
}

TEST(Collation, OrdersLettersLinguisticallyRatherThanByByte) {
    // Byte order would put every capital before every small letter, and "é" after "z".
    EXPECT_THAT(sorted({"b", "B", "a", "Z", "é"}, "en-US"), ElementsAre("a", "b", "B", "é", "Z"));
    // Swedish sorts "ä" after "z"; German sorts it with "a".
    EXPECT_THAT(sorted({"ä", "z", "a"}, "sv-SE"), ElementsAre("a", "z", "ä"));
    EXPECT_THAT(sorted({"ä", "z", "a"}, "de-DE"), ElementsAre("a", "ä", "z"));
}

TEST(Collation, EqualStringsCompareEqual) {
    const Collation collation(Culture::fromName("en-US"));
    EXPECT_EQ(collation.compare("Marker", "Marker"), 0);
    // An empty string sorts before any letter.
    EXPECT_LT(collation.compare("", "a"), 0);
    EXPECT_GT(collation.compare("b", "a"), 0);
}

}  // namespace
}  // namespace ss
