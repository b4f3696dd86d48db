// The ads of a race scene with the desktop build's house adverts: the banner from the start of the
// race, the interstitial in its place as the result window comes up (not before, not for the pause
// window), and a scene change while an advert is loading or on the screen leaves nothing behind.
#include "RaceSceneTestFixture.h"

#include "ads/Google_mobile_ads.h"
#include "ads/HouseAdsSetup.h"
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdsSdk.h"

namespace ss::testing {
namespace {

class RaceSceneAdsTest : public RaceSceneTestFixture {
protected:
    static constexpr int kRace = 0;

    RaceSceneAdsTest() {
        HouseAdsSetup::install(engine, *data);
        engine.scenes().add("Garage", [](Scene&) {});
    }

    bool onScreen(std::string_view advert) { return engine.scene().find(advert) != nullptr; }
    Google_mobile_ads& ads() { return *object(RaceScene::kAdsName).getComponent<Google_mobile_ads>(); }
    const GameObject& resultWindow() { return *manager().managerReference.raceCompleteWindow; }

    // The player's car reaches every waypoint of every lap, the last one finishing its race.
    void finishPlayersRace() {
        const int laps = data->raceData.raceLaps.at(kRace);
        for (int lap = 0; lap < laps; ++lap) {
            for (int number = 1; number <= manager().TotalWaypoints; ++number) manager().ChangeTarget(0, number);
        }
    }
    // Loaded and released, the adverts in: the interstitial waits to be shown.
    void raceUnderWay() {
        loadRace(kRace);
        untilReleased();
        seconds(HouseAdsSdk::kDefaultLoadSeconds);
        ASSERT_TRUE(ads().adReady);
    }
};

TEST_F(RaceSceneAdsTest, TheInterstitialTakesTheBannersPlaceExactlyWhenTheResultWindowComesUp) {
    raceUnderWay();
    EXPECT_TRUE(onScreen(HouseAdCanvas::kBannerName));

    // Pausing is no finish: the banner stays, no interstitial.
    manager().PauseButton();
    frames(2);
    manager().PauseButton();
    frames(2);
    EXPECT_FALSE(onScreen(HouseAdCanvas::kInterstitialName));

    const int laps = data->raceData.raceLaps.at(kRace);
    for (int lap = 0; lap < laps; ++lap) {
        for (int number = 1; number <= manager().TotalWaypoints; ++number) {
            manager().ChangeTarget(0, number);
            EXPECT_EQ(onScreen(HouseAdCanvas::kInterstitialName), resultWindow().activeSelf())
                << "lap " << lap << ", waypoint " << number;
        }
    }
    ASSERT_TRUE(resultWindow().activeSelf());
    frames(1);
    EXPECT_TRUE(onScreen(HouseAdCanvas::kInterstitialName));
    EXPECT_FALSE(onScreen(HouseAdCanvas::kBannerName));

    // Closed by the player, it leaves the result window to be read.
    EXPECT_EQ(ui->click(object(HouseAdCanvas::kCloseButtonName)), std::nullopt);
    frames(1);
    EXPECT_FALSE(onScreen(HouseAdCanvas::kInterstitialName));
    EXPECT_TRUE(resultWindow().activeInHierarchy());
}

// A result window that comes up before the advert has loaded shows none, and the banner stays.
TEST_F(RaceSceneAdsTest, AFinishBeforeTheInterstitialHasLoadedShowsNone) {
    loadRace(kRace);
    ASSERT_FALSE(ads().adReady);
    finishPlayersRace();
    seconds(HouseAdsSdk::kDefaultLoadSeconds + 0.5f);
    EXPECT_TRUE(resultWindow().activeSelf());
    EXPECT_FALSE(onScreen(HouseAdCanvas::kInterstitialName));
    EXPECT_TRUE(onScreen(HouseAdCanvas::kBannerName));
}

// Every way out of the race, while the adverts are still loading and while the interstitial is on
// the screen: the next scene carries no advert of the race, and the race loaded again starts its
// own.
TEST_F(RaceSceneAdsTest, LeavingWhileAnAdvertLoadsOrShowsLeavesNoAdvertBehind) {
    struct Case {
        const char* name;
        bool shown;
        void (RG_SceneManager::*leave)();
        bool backInTheRace;
    };
    const Case cases[] = {{"restart while loading", false, &RG_SceneManager::RestartButton, true},
                          {"garage while loading", false, &RG_SceneManager::LoadGarageButton, false},
                          {"restart while shown", true, &RG_SceneManager::RestartButton, true},
                          {"garage while shown", true, &RG_SceneManager::LoadGarageButton, false}};
    for (const Case& leaving : cases) {
        SCOPED_TRACE(leaving.name);
        if (leaving.shown) {
            raceUnderWay();
            finishPlayersRace();
            ASSERT_TRUE(onScreen(HouseAdCanvas::kInterstitialName));
        } else {
            loadRace(kRace);
            ASSERT_FALSE(ads().adReady);
        }
        (manager().*leaving.leave)();
        frames(1);
        EXPECT_FALSE(onScreen(HouseAdCanvas::kInterstitialName));
        EXPECT_FALSE(onScreen(HouseAdCanvas::kBannerName));
        // The old adverts' loads would have come in by now.
        seconds(HouseAdsSdk::kDefaultLoadSeconds + 0.5f);
        EXPECT_FALSE(onScreen(HouseAdCanvas::kInterstitialName));
        EXPECT_EQ(onScreen(HouseAdCanvas::kBannerName), leaving.backInTheRace);
        if (leaving.backInTheRace) {
            EXPECT_TRUE(ads().adReady);
        }
    }
}

}  // namespace
}  // namespace ss::testing
