// What the race shows, at the start, racing, paused and at the finish, on every screen shape the
// game is played on, with keys and with the on-screen controls of a touch device, the house
// banner up: nothing off the screen, no two elements over each other, every label in its box in
// one piece; and on a touch screen the dashboard stands clear of the player's car.
#include "RaceSceneTestFixture.h"

#include "ads/HouseAdsSetup.h"
#include "content/kit/Dashboard.h"
#include "content/kit/UiKit.h"
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/render/Camera.h"
#include "support/ScreenLayout.h"

#include <gmock/gmock.h>

#include <tuple>
#include <utility>

namespace ss::testing {
namespace {

using ::testing::IsEmpty;

// The house banner is laid out in the room the game's screens leave for it.
static_assert(UiKit::kLeastRoom.x == HouseAdCanvas::kLeastRoom.x && UiKit::kLeastRoom.y == HouseAdCanvas::kLeastRoom.y);

// The full-screen advert at the finish is meant to lie over everything.
const std::set<std::string, std::less<>> kOverLayers{std::string(HouseAdCanvas::kInterstitialName)};

// Desktop windows, phones and tablets sideways and upright, the small 4:3 window, and a phone's
// browser page upright and sideways (412 x 915 CSS pixels, the web build's test shape).
const glm::ivec2 kShapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2520, 1080}, {2048, 1536}, {1280, 800},
                              {1024, 768}, {720, 1280},  {1080, 2400}, {800, 600},   {412, 915},   {915, 412}};

enum class Moment { Countdown, Racing, Paused, Finished };
constexpr std::pair<Moment, const char*> kMoments[] = {{Moment::Countdown, "countdown"},
                                                       {Moment::Racing, "racing"},
                                                       {Moment::Paused, "paused"},
                                                       {Moment::Finished, "finished"}};

class RaceScreenLayoutTest : public RaceSceneTestFixture,
                             public ::testing::WithParamInterface<std::tuple<glm::ivec2, bool>> {
protected:
    RaceScreenLayoutTest() { HouseAdsSetup::install(engine, *data); }

    glm::ivec2 screen() const { return std::get<0>(GetParam()); }
    bool touch() const { return std::get<1>(GetParam()); }

    void startRace() {
        input->setTouchDevice(touch());
        video->setDrawableSize(screen());
        loadRace(0);
        seconds(HouseAdsSdk::kDefaultLoadSeconds + 0.1f);  // the banner is up
    }

    void reach(Moment moment) {
        if (moment == Moment::Countdown) return;
        untilReleased();
        if (moment == Moment::Paused) manager().PauseButton();
        // The player's car through every waypoint of every lap, as its drive would count them.
        RacerInfo& player = manager().racerInfo[0];
        for (int guard = 0; moment == Moment::Finished && guard < 10000 && !player.finishedRace; ++guard)
            manager().ChangeTarget(0, player.nextWP + 1);
    }

    // Where the player's car lies on the screen, seen through the main camera.
    ScreenBox playersCarOnScreen() {
        return seenThrough(*Camera::main(engine.scene()), *manager().racerInfo[0].racer, screen());
    }
};

TEST_P(RaceScreenLayoutTest, EveryMomentOfTheRaceFitsTheScreenWithNothingOverlapped) {
    for (const auto& [moment, name] : kMoments) {
        SCOPED_TRACE(std::string(name) + " on " + screenName(screen()) +
                     (touch() ? " with touch controls" : " with keys"));
        startRace();
        reach(moment);
        frames(1);
        EXPECT_THAT(ScreenLayout(engine.scene(), screen(), kOverLayers).faults(), IsEmpty());
    }
}

TEST_P(RaceScreenLayoutTest, TheDashboardStandsClearOfThePlayersCar) {
    startRace();
    untilReleased();
    frames(1);
    const ScreenLayout layout(engine.scene(), screen(), kOverLayers);
    const ScreenLayout::Element* dashboard = layout.find(Dashboard::kPanelName);
    ASSERT_NE(dashboard, nullptr);
    const ScreenBox car = playersCarOnScreen();
    EXPECT_FALSE(dashboard->box.overlaps(car))
        << "the dashboard " << dashboard->box.describe() << " covers the car " << car.describe();
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaceScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Bool()), [](const auto& info) {
                             return screenName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Touch" : "Keyboard");
                         });

}  // namespace
}  // namespace ss::testing
