/*
 * Checks the list of graphics levels and the selection that moves along it. A selection keeps an
 * index into its levels, and set, increase and decrease hold it within the list. Their bool says
 * whether expensive changes may be applied now: the current level follows at once either way,
 * while the applied anti-aliasing waits for a call that passes true. The levels are also checked
 * for their order and for how a shadow map size follows the render scale.
 */
#include "platform/video/QualitySettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ss {
namespace {

using ::testing::ElementsAre;

TEST(QualitySettings, OffersNamedLevelsFromLowToUltraStartingAtLow) {
    const QualitySettings quality;
    EXPECT_THAT(quality.names(), ElementsAre("Low", "Medium", "High", "Ultra"));
    EXPECT_EQ(quality.index(), 0);
    EXPECT_EQ(quality.name(), "Low");
}

TEST(QualitySettings, HigherLevelsNeverLookWorse) {
    const auto levels = QualitySettings::defaultLevels();
    EXPECT_EQ(levels.front().shadowMapSize, 0) << "the lowest level draws no shadows";
    // Starts at 1 so that there is a lower neighbour to compare with. Equal neighbours pass, but a
    // shadow map size of 0 is accepted for the first level alone.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GT(levels[i].shadowMapSize, 0) << levels[i].name;
        EXPECT_GE(levels[i].shadowMapSize, levels[i - 1].shadowMapSize) << levels[i].name;
        EXPECT_GE(levels[i].shadowDistance, levels[i - 1].shadowDistance) << levels[i].name;
        EXPECT_GE(levels[i].drawDistanceScale, levels[i - 1].drawDistanceScale) << levels[i].name;
        EXPECT_GE(levels[i].antiAliasing, levels[i - 1].antiAliasing) << levels[i].name;
        EXPECT_GE(levels[i].minRenderScale, levels[i - 1].minRenderScale) << levels[i].name;
    }
}

TEST(QualitySettings, TheShadowMapShrinksWithTheRenderScale) {
    struct Case {
        int fullSize;
        float renderScale;
        int expected;
    };
    // 1024 * 0.5625 is 576, exactly 9 * 64; 1000 at full scale is 15.6 blocks of 64 and becomes 16
    // blocks, or 1024.
    const Case cases[] = {
        {1024, 1.0f, 1024},  {1024, 0.5f, 512},  {1024, 0.5625f, 576},
        {2048, 0.75f, 1536}, {1000, 1.0f, 1024},  // always whole multiples of 64
        {256, 0.1f, 64},                          // never below 64
        {1024, 1.5f, 1024},                       // never above the level's own size
        {0, 1.0f, 0},                             // no shadows stays no shadows
    };
    for (const Case& c : cases) {
        QualityLevel level;
        level.shadowMapSize = c.fullSize;
        EXPECT_EQ(level.shadowMapSizeAt(c.renderScale), c.expected) << c.fullSize << " at " << c.renderScale;
    }
}

TEST(QualitySettings, StepsStopAtBothEnds) {
    QualitySettings quality;
    quality.decrease(false);
    EXPECT_EQ(quality.index(), 0);
    for (int i = 0; i < 10; ++i) quality.increase(false);
    EXPECT_EQ(quality.index(), 3);
    EXPECT_EQ(quality.name(), "Ultra");
    quality.decrease(false);
    EXPECT_EQ(quality.name(), "High");
}

TEST(QualitySettings, ClampsIndicesOutsideTheList) {
    QualitySettings quality;
    quality.set(42, true);  // e.g. a saved setting from a build with more levels
    EXPECT_EQ(quality.index(), 3);
    quality.set(-5, true);
    EXPECT_EQ(quality.index(), 0);
}

TEST(QualitySettings, AntiAliasingChangesOnlyWithExpensiveChanges) {
    QualitySettings quality;
    quality.set(2, false);
    EXPECT_EQ(quality.current().shadowMapSize, 2048) << "cheap settings follow at once";
    EXPECT_EQ(quality.appliedAntiAliasing(), 0);
    // The index is already 2 here, so set may not return early on an unchanged index: this call is
    // what brings the anti-aliasing from 0 to 4.
    quality.set(2, true);
    EXPECT_EQ(quality.appliedAntiAliasing(), 4);
    quality.decrease(false);
    EXPECT_EQ(quality.appliedAntiAliasing(), 4);
}

TEST(QualitySettings, TakesItsOwnLevels) {
    QualitySettings quality({{"Fast", 0, 0, 0.5f, 0}, {"Fancy", 512, 30, 1.0f, 2}});
    EXPECT_THAT(quality.names(), ElementsAre("Fast", "Fancy"));
    quality.increase(true);
    EXPECT_EQ(quality.name(), "Fancy");
    EXPECT_EQ(quality.appliedAntiAliasing(), 2);
    // Without a level there is no index to clamp to, so construction has to fail.
    EXPECT_THROW(QualitySettings(std::vector<QualityLevel>{}), std::invalid_argument);
}

}  // namespace
}  // namespace ss
