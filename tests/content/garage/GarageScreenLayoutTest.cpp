// Every window of the garage on every screen shape the game is played on, held sideways and
// upright: nothing reaches off the screen, no two elements lie over each other, every label fits
// its box on one piece (the largest balance included), and the windows that change the car stand
// beside it, not over it; the house banner up at the top.
#include "content/garage/GarageSceneFixture.h"

#include "ads/HouseAdsSetup.h"
#include "data/PrefsKeys.h"
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/render/Camera.h"
#include "support/ScreenLayout.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

namespace ss::testing {
namespace {

using ::testing::IsEmpty;

// Desktop windows, phones and tablets sideways and upright, the small 4:3 window, and a phone's
// browser page upright and sideways (412 x 915 CSS pixels, the web build's test shape).
const glm::ivec2 kShapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1334, 750}, {2048, 1536}, {1024, 768},
                              {1280, 800}, {720, 1280},  {1080, 2400}, {800, 600},  {412, 915},   {915, 412}};

// The confirmations and the loading screen are meant to lie over the windows they belong to.
const std::set<std::string, std::less<>> kOverLayers{"Garage Dialogs", "Garage Loading"};

class GarageScreenLayoutTest : public GarageSceneFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    GarageScreenLayoutTest() { HouseAdsSetup::install(engine, data); }

    // The garage as a player who has saved the largest balance sees it on this screen.
    void showGarage(const std::vector<std::string>& clicks) {
        device->setDrawableSize(GetParam());
        engine.store().setInt(prefs_keys::currency(), std::numeric_limits<std::int32_t>::max());
        engine.loadScene(GarageScene::kName);
        frames(static_cast<int>(HouseAdsSdk::kDefaultLoadSeconds / kFrame) + 2);  // the banner is up
        for (const std::string& name : clicks) click(name);
        frames(1);
    }

    // Where the car on display lies on the screen, seen through the showroom camera.
    ScreenBox carOnScreen() {
        const GameObject& model = *garage().sceneCarModel.at(static_cast<std::size_t>(garage().vehicleNumber));
        return seenThrough(*Camera::main(engine.scene()), model, GetParam());
    }
};

TEST_P(GarageScreenLayoutTest, EveryWindowFitsTheScreenWithNothingOverlappedAndEveryLabelInItsBox) {
    for (const UiState& state : uiStates()) {
        SCOPED_TRACE(state.name + " on " + screenName(GetParam()));
        showGarage(state.clicks);
        EXPECT_THAT(ScreenLayout(engine.scene(), GetParam(), kOverLayers).faults(), IsEmpty());
    }
}

// The windows that change the car, and the garage's own panel, leave the car on display in view.
TEST_P(GarageScreenLayoutTest, TheWindowsThatChangeTheCarStandBesideIt) {
    const std::pair<const char*, std::vector<std::string>> windows[] = {
        {"garageWindow", {"Button_Play"}},
        {"paintWindow", {"Button_Play", "Button_Paint"}},
        {"glowWindow", {"Button_Play", "Button_Glow"}},
        {"brakeColorWindow", {"Button_Play", "Button_BrakeColor"}},
        {"rimColorWindow", {"Button_Play", "Button_RimColor"}},
        {"glassColorWindow", {"Button_Play", "Button_GlassColor"}},
        {"upgradesWindow", {"Button_Play", "Button_Upgrades"}},
    };
    for (const auto& [window, clicks] : windows) {
        SCOPED_TRACE(std::string(window) + " on " + screenName(GetParam()));
        showGarage(clicks);
        const ScreenLayout layout(engine.scene(), GetParam(), kOverLayers);
        const ScreenLayout::Element* shown = layout.find(window);
        ASSERT_NE(shown, nullptr);
        const ScreenBox car = carOnScreen();
        EXPECT_FALSE(shown->box.overlaps(car))
            << window << " " << shown->box.describe() << " covers the car " << car.describe();
        const ScreenLayout::Element* banner = layout.find(HouseAdCanvas::kBannerPictureName);
        ASSERT_NE(banner, nullptr);
        EXPECT_FALSE(banner->box.overlaps(car)) << "the banner covers the car " << car.describe();
        EXPECT_TRUE((ScreenBox{{0.0f, 0.0f}, glm::vec2(GetParam())}.contains(car)))
            << "the car is cut off " << car.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GarageScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return screenName(info.param); });

}  // namespace
}  // namespace ss::testing
