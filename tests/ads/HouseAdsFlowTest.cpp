#include "ads/Google_mobile_ads.h"
#include "ads/HouseAdsSetup.h"
#include "data/ContentLoader.h"
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss::testing {
namespace {

// The desktop build's ads from start to finish: the game's content, the house SDK, the ads
// component in a scene with the UI.
class HouseAdsFlowTest : public UiFixture {
protected:
    HouseAdsFlowTest() {
        HouseAdsSetup::install(engine, data);
        ads = &scene().createObject("Ads").addComponent<Google_mobile_ads>();
        ads->configure(data);
    }

    // The division truncates and one frame is added, so the wait doesn't fall short: 2.5 frames'
    // worth runs 3.
    void seconds(float duration) { frames(static_cast<int>(duration / kFrame) + 1); }
    bool shown(std::string_view name) { return engine.scene().find(name) != nullptr; }

    // Initialised before the constructor body, which passes it to both the SDK setup and the
    // component.
    const GameData data = ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    Google_mobile_ads* ads = nullptr;
};

TEST_F(HouseAdsFlowTest, BannerThenInterstitialInPlaceOfIt) {
    frame();
    EXPECT_FALSE(shown(HouseAdCanvas::kBannerName));
    ads->showInterstitial();  // too early: nothing happens
    // The early request is not remembered: once loading ends, the banner shows and the
    // interstitial waits for a new call.
    seconds(HouseAdsSdk::kDefaultLoadSeconds);
    EXPECT_TRUE(shown(HouseAdCanvas::kBannerName));
    EXPECT_FALSE(shown(HouseAdCanvas::kInterstitialName));
    EXPECT_TRUE(ads->adReady);

    ads->showInterstitial();
    frame();
    EXPECT_TRUE(shown(HouseAdCanvas::kInterstitialName));
    EXPECT_FALSE(shown(HouseAdCanvas::kBannerName));

    EXPECT_EQ(ui->click(*engine.scene().find(HouseAdCanvas::kCloseButtonName)), std::nullopt);
    frame();
    EXPECT_FALSE(shown(HouseAdCanvas::kInterstitialName));
    ads->showInterstitial();  // used: the house SDK shows it once
    frame();
    EXPECT_FALSE(shown(HouseAdCanvas::kInterstitialName));
}

TEST_F(HouseAdsFlowTest, AdvertsAreTheGamesCarsThenItsRaces) {
    const std::vector<HouseAdvert> adverts = HouseAdsSetup::adverts(data);
    const auto& cars = data.playableVehicles.vehicleNames;
    const auto& races = data.raceData.raceNames;
    // Stops the test on a wrong total; the first and last headlines then pin cars before races.
    ASSERT_EQ(adverts.size(), cars.size() + races.size());
    EXPECT_EQ(adverts.front().headline, cars.front());
    EXPECT_EQ(adverts.back().headline, races.back());
}

// The banner never advertises a car the player owns: the owned cars' adverts are passed over,
// and a car bought during the run drops out from then on.
TEST(HouseAdvertsOfTheGame, NeverAdvertiseACarThePlayerOwns) {
    GameData data = ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    std::vector<bool>& owned = data.playableVehicles.carUnlocked;
    ASSERT_TRUE(owned.at(0));
    ASSERT_FALSE(owned.at(1));
    HouseAdCatalogue catalogue(HouseAdsSetup::adverts(data));
    const auto shownHeadlines = [&catalogue](std::size_t count) {
        std::vector<std::string> headlines;
        for (std::size_t i = 0; i < count; ++i) headlines.push_back(catalogue.next().headline);
        return headlines;
    };
    const std::size_t round = data.playableVehicles.vehicleNames.size() + data.raceData.raceNames.size();
    const std::string& first = data.playableVehicles.vehicleNames[0];
    const std::string& second = data.playableVehicles.vehicleNames[1];
    EXPECT_THAT(shownHeadlines(round),
                ::testing::AllOf(::testing::Not(::testing::Contains(first)), ::testing::Contains(second)));
    owned[1] = true;  // bought
    EXPECT_THAT(shownHeadlines(round),
                ::testing::Not(::testing::AnyOf(::testing::Contains(first), ::testing::Contains(second))));
}

}  // namespace
}  // namespace ss::testing
