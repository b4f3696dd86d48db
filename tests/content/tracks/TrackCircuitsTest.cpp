/*
 * Checks the circuits' centre lines as designs, before any mesh is made: closed, drivable, free of
 * level crossings, and varied as a set. The helpers at the top classify bends by summing curvature
 * over the evenly spaced samples of a layout. The parameterized tests build one circuit's layout
 * afresh for each test, while the catalogue tests look at all circuits together and match them
 * with the races of the content file.
 */
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/TrackLayout.h"
#include "data/ContentLoader.h"

#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

namespace ss {
namespace {

// Heading change in degrees over `metres` from sample `start` on (negative: backwards).
float turnOver(const TrackLayout& layout, long start, float metres) {
    // Curvature times the sample spacing is the heading change in radians for one step. With 2 m
    // spacing, 120 m is 60 samples, and a constant radius of 40 m gives 120 / 40 = 3 radians,
    // about 172 degrees. Going backwards keeps the curvature's sign, so a bend has the same sign
    // from either end. The index can run past both ends of the lap, which sample() has to wrap.
    const float step = layout.length() / static_cast<float>(layout.sampleCount());
    const long count = std::lround(std::abs(metres) / step);
    const long direction = metres >= 0.0f ? 1 : -1;
    float turn = 0.0f;
    for (long k = 0; k < count; ++k) turn += layout.sample(start + direction * k).curvature * step;
    return turn * math::kRad2Deg;
}

bool hasHairpin(const TrackLayout& layout) {
    for (long i = 0; i < static_cast<long>(layout.sampleCount()); ++i) {
        // 150 degrees within 120 m needs an average radius of about 46 m or less; the absolute
        // value admits bends to either side.
        if (std::abs(turnOver(layout, i, 120.0f)) > 150.0f) return true;
    }
    return false;
}

// A fast sweeper: at least 60 degrees of turn one way without the radius dropping below 100 m.
bool hasSweeper(const TrackLayout& layout) {
    const float step = layout.length() / static_cast<float>(layout.sampleCount());
    const long n = static_cast<long>(layout.sampleCount());
    for (long i = 0; i < n; ++i) {
        float turn = 0.0f;
        // Each start is followed for at most one lap, so the search ends even on a layout that
        // never breaks off.
        for (long k = 0; k < n; ++k) {
            const float c = layout.sample(i + k).curvature;
            // While `turn` is still 0 the product is 0, so the first bend may go either way; after
            // that a change of direction ends the run. Zero curvature does not, so a straight
            // between two bends of the same direction joins them. At a radius of 120 m, 60 degrees
            // take about 126 m.
            if (std::abs(c) > 1.0f / 100.0f || c * turn < 0.0f) break;
            turn += c * step;
            if (std::abs(turn) * math::kRad2Deg >= 60.0f) return true;
        }
    }
    return false;
}

// A chicane: at least 20 degrees one way within 50 m, then at least 20 degrees the other way.
bool hasChicane(const TrackLayout& layout) {
    for (long i = 0; i < static_cast<long>(layout.sampleCount()); ++i) {
        const float before = turnOver(layout, i, -50.0f), after = turnOver(layout, i, 50.0f);
        // The negative product demands opposite directions on the two sides of sample i. 20
        // degrees within 50 m means an average radius of about 143 m or less.
        if (before * after < 0.0f && std::abs(before) >= 20.0f && std::abs(after) >= 20.0f) return true;
    }
    return false;
}

// Each segment's ends must lie on opposite sides of the other's line, told by the sign of a cross
// product. For (0,0)-(2,2) and (0,2)-(2,0) the sides are 4 and -4, then -4 and 4, so they cross.
// Touching ends and collinear segments give 0 and do not count.
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0.0f && side(c, d, a) * side(c, d, b) < 0.0f;
}

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

class TrackCircuitsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { layout_ = TrackLayout::fromDesign(circuit().design); }
    const Circuit& circuit() const { return CircuitCatalogue::all()[static_cast<std::size_t>(GetParam())]; }
    TrackLayout layout_;
};

TEST_P(TrackCircuitsTest, IsAClosedLoopOfRaceLength) {
    EXPECT_GE(layout_.length(), 1200.0f);
    EXPECT_LE(layout_.length(), 4000.0f);
    const TrackLayout::Sample& first = layout_.samples().front();
    const TrackLayout::Sample& last = layout_.samples().back();
    // The samples leave out the closing point, so the gap from the last one back to the first is
    // an ordinary step of this length.
    const float spacing = layout_.length() / static_cast<float>(layout_.sampleCount());
    EXPECT_NEAR(glm::distance(first.position, last.position), spacing, 0.1f);
    EXPECT_LT(math::angle(first.tangent, last.tangent), 3.0f);
    // The start/finish line sits on a straight with room for the grid behind it.
    for (float d = -80.0f; d <= 20.0f; d += 3.0f)
        EXPECT_LT(std::abs(layout_.sampleAt(d).curvature), 1.0f / 1000.0f) << d;
}

TEST_P(TrackCircuitsTest, NeverCrossesItself) {
    const auto& s = layout_.samples();
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Segment i runs from sample i to i + 1, so it shares an end with the next segment; the
        // search starts one further on.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours across the start line
            if (!segmentsCross(flat(s[i].position), flat(s[(i + 1) % n].position), flat(s[j].position),
                               flat(s[(j + 1) % n].position))) {
                continue;
            }
            // The crossing is found in plan view, so height decides here: 6 m between the
            // segments' starting samples makes it a bridge.
            EXPECT_GE(std::abs(s[i].position.y - s[j].position.y), 6.0f)
                << "crossing without a bridge at " << s[i].distance << " m and " << s[j].distance << " m";
        }
    }
}

TEST_P(TrackCircuitsTest, KeepsGradientsAndWidthsDrivable) {
    for (long i = 0; i < static_cast<long>(layout_.sampleCount()); ++i) {
        // Rise over level distance across four samples, which evens out the step from one sample
        // to the next; the last few starts reach over the start line. A rise of 0.6 m over 8 m is
        // 0.075 and passes.
        const glm::vec3 a = layout_.sample(i).position, b = layout_.sample(i + 4).position;
        const float gradient = std::abs(b.y - a.y) / glm::length(flat(b - a));
        EXPECT_LT(gradient, 0.10f) << "at " << layout_.sample(i).distance << " m";
        EXPECT_GE(layout_.sample(i).width, 10.0f);
        EXPECT_LE(layout_.sample(i).width, 14.0f);
    }
}

// The id is the circuit's name in lower case, or a word of it ("canyon" for "Red Rock Canyon").
TEST_P(TrackCircuitsTest, IsFoundByItsIdAndNamedAfterIt) {
    const Circuit& shown = circuit();
    std::string name = shown.design.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(name.find(shown.id), std::string::npos) << shown.design.name;
    EXPECT_FALSE(shown.design.character.empty());
    // Addresses are compared, so both lookups must hand out the catalogue's own entry and not a
    // copy.
    EXPECT_EQ(CircuitCatalogue::find(shown.id), &shown);
    EXPECT_EQ(&CircuitCatalogue::get(shown.id), &shown);
}

std::string circuitName(const ::testing::TestParamInfo<int>& info) {
    return CircuitCatalogue::all()[static_cast<std::size_t>(info.param)].id;
}

INSTANTIATE_TEST_SUITE_P(Circuits, TrackCircuitsTest,
                         ::testing::Range(0, static_cast<int>(CircuitCatalogue::all().size())), circuitName);

// The game ships a race on every circuit, and every race on a circuit of the game.
TEST(TrackCatalogueTest, EveryRaceOfTheContentFileRunsOnACircuitAndEveryCircuitHasARace) {
    const GameData content = ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    const std::vector<std::string>& circuits = content.raceData.circuit;
    // Both lists are indexed by race number, and the loop below reads the two with the same index,
    // so a difference in length has to stop the test.
    ASSERT_EQ(circuits.size(), content.raceData.raceNames.size());
    for (std::size_t race = 0; race < circuits.size(); ++race) {
        EXPECT_NE(CircuitCatalogue::find(circuits[race]), nullptr) << content.raceData.raceNames[race];
    }
    for (const Circuit& circuit : CircuitCatalogue::all()) {
        EXPECT_NE(std::find(circuits.begin(), circuits.end(), circuit.id), circuits.end())
            << circuit.id << " has no race";
    }
    // The two lookups treat an unknown id differently: find() returns null, get() throws.
    EXPECT_EQ(CircuitCatalogue::find("Harbour"), nullptr) << "an id is not a race name";
    EXPECT_THROW(CircuitCatalogue::get("nowhere"), std::out_of_range);
}

TEST(TrackCatalogueTest, GivesEveryCircuitAnIdOfItsOwn) {
    std::set<std::string> ids;
    for (const Circuit& circuit : CircuitCatalogue::all()) {
        EXPECT_FALSE(circuit.id.empty());
        // The set refuses an id it already holds and reports that in `second`.
        EXPECT_TRUE(ids.insert(circuit.id).second) << circuit.id << " twice";
    }
}

TEST(TrackCatalogueTest, OffersAHairpinASweeperAChicaneAndHillsAmongTheCircuits) {
    int hairpins = 0, sweepers = 0, chicanes = 0, hilly = 0;
    std::vector<float> lengths;
    for (const Circuit& circuit : CircuitCatalogue::all()) {
        const TrackLayout layout = TrackLayout::fromDesign(circuit.design);
        // Each helper's yes adds 1, and one circuit may count under several headings.
        hairpins += hasHairpin(layout);
        sweepers += hasSweeper(layout);
        chicanes += hasChicane(layout);
        // The extremes are taken by height, so the difference is the climb between the circuit's
        // lowest and highest sample.
        const auto [low, high] =
            std::minmax_element(layout.samples().begin(), layout.samples().end(),
                                [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
        hilly += high->position.y - low->position.y >= 10.0f;
        lengths.push_back(layout.length());
    }
    EXPECT_GE(hairpins, 1);
    EXPECT_GE(sweepers, 1);
    EXPECT_GE(chicanes, 1);
    EXPECT_GE(hilly, 2);
    // Each of its own character: no two circuits of (nearly) the same length.
    std::sort(lengths.begin(), lengths.end());
    // After sorting, comparing neighbours covers every pair: 1500 m and 1540 m would fail with a
    // gap of 40 m.
    for (std::size_t i = 1; i < lengths.size(); ++i) EXPECT_GT(lengths[i] - lengths[i - 1], 50.0f);
}

}  // namespace
}  // namespace ss
