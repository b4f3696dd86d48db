// The race HUD beside the advert banner that stays at the top centre of the screen for the whole
// race: on a desktop window, a phone held sideways and tablets, nothing the player reads or
// presses during the race lies under it.
#include "RaceSceneTestFixture.h"

#include "ads/HouseAdsSetup.h"
#include "content/kit/CarInputControls.h"
#include "content/race/RaceHud.h"
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayouter.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ss::testing {
namespace {

using Corners = std::array<glm::vec2, 4>;  // screen pixels: bottom-left, top-left, top-right, bottom-right

bool apart(const Corners& a, const Corners& b) {
    return a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
}

// With the on-screen controls of a touch device or without.
class RaceSceneHudLayoutTest : public RaceSceneTestFixture, public ::testing::WithParamInterface<bool> {
protected:
    RaceSceneHudLayoutTest() { HouseAdsSetup::install(engine, *data); }

    Corners corners(std::string_view name) { return RectTransform::of(object(name)).worldCorners(); }
};

TEST_P(RaceSceneHudLayoutTest, NothingThePlayerNeedsInTheRaceLiesUnderTheBanner) {
    const bool touch = GetParam();
    std::vector<std::string> needed{
        "playerPositionText", "timerText",          "playerLapText", "pauseButton",
        "wrongWayWarning",    "racePositionWindow", "miniMap",       std::string(RaceHud::kStartLightsName)};
    if (touch) needed.emplace_back(CarInputControls::kCameraSwitchButtonName);
    input->setTouchDevice(touch);
    loadRace(0);
    seconds(HouseAdsSdk::kDefaultLoadSeconds + 0.1f);
    ASSERT_NE(engine.scene().find(HouseAdCanvas::kBannerPictureName), nullptr) << "no banner";
    // 16:9 desktop, 16:10 desktop, 20:9 and 21:9 phones, 4:3 tablet, 16:10 tablet.
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1200), glm::ivec2(2400, 1080),
                                    glm::ivec2(2520, 1080), glm::ivec2(2048, 1536), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{screen.x, screen.y}));
        video->setDrawableSize(screen);
        frames(1);
        const Corners banner = corners(HouseAdCanvas::kBannerPictureName);
        ASSERT_GT(banner[2].x - banner[0].x, 1.0f) << "the banner has no size";
        EXPECT_EQ(banner[2].y, static_cast<float>(screen.y)) << "the banner left the top";
        for (const std::string& name : needed) {
            const Corners placed = corners(name);
            EXPECT_TRUE(apart(banner, placed)) << name << " is under the banner";
            EXPECT_GE(placed[0].x, 0.0f) << name;
            EXPECT_LE(placed[2].x, static_cast<float>(screen.x)) << name;
            EXPECT_LE(placed[2].y, static_cast<float>(screen.y)) << name;
        }
    }
}

// The put-back button, shown, lies clear of everything else the race shows, the on-screen
// controls of a touch device included.
TEST_P(RaceSceneHudLayoutTest, ThePutBackButtonIsClearOfEveryOtherHudElement) {
    const bool touch = GetParam();
    std::vector<std::string> others{"racePositionWindow",
                                    std::string(RaceHud::kInfoPanelName),
                                    "pauseButton",
                                    "wrongWayWarning",
                                    "miniMap",
                                    std::string(RaceHud::kStartLightsName)};
    if (touch) {
        for (std::string_view name : {CarInputControls::kSteerLeftName, CarInputControls::kSteerRightName,
                                      CarInputControls::kBrakeName, CarInputControls::kThrottleName,
                                      CarInputControls::kNitroButtonName, CarInputControls::kCameraSwitchButtonName})
            others.emplace_back(name);
    }
    input->setTouchDevice(touch);
    loadRace(0);
    seconds(HouseAdsSdk::kDefaultLoadSeconds + 0.1f);
    others.emplace_back(HouseAdCanvas::kBannerPictureName);
    object("ResetButton").setActive(true);
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1200), glm::ivec2(2400, 1080),
                                    glm::ivec2(2520, 1080), glm::ivec2(2048, 1536), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{screen.x, screen.y}));
        video->setDrawableSize(screen);
        frames(1);
        const Corners reset = corners("ResetButton");
        EXPECT_GE(reset[0].x, 0.0f);
        EXPECT_GE(reset[0].y, 0.0f);
        EXPECT_LE(reset[2].x, static_cast<float>(screen.x));
        for (const std::string& name : others) EXPECT_TRUE(apart(reset, corners(name))) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, RaceSceneHudLayoutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Touch") : std::string("Keyboard"); });

// The race info's readouts at their longest keep to one line inside their cells: the position of
// a full field, a clock near the hour, the lap of the longest race.
TEST_F(RaceSceneTestFixture, TheRaceInfoReadoutsAtTheirLongestKeepToOneLineInTheirCells) {
    loadRace(0);
    TextLayouter layouter(*sharedFonts());
    const std::pair<const char*, const char*> longest[] = {
        {"playerPositionText", "12/12"}, {"timerText", "59:59.999"}, {"playerLapText", "Lap     12 / 12"}};
    for (const auto& [name, text] : longest) {
        SCOPED_TRACE(name);
        Text& label = *object(name).getComponent<Text>();
        label.setText(text);
        const glm::vec2 cell = RectTransform::of(label.gameObject()).rect().size();
        const GlyphRun& run = label.layout(layouter, cell, 1.0f);
        EXPECT_EQ(run.lines.size(), 1u);
        EXPECT_LE(run.extent.x, cell.x);
        EXPECT_LE(run.extent.y, cell.y);
    }
}

}  // namespace
}  // namespace ss::testing
