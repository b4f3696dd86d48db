/*
 * Exercises the ads component against a fake SDK that records calls and finishes loads on demand,
 * so each stage between request and display can be checked separately. Most tests install the
 * fake, run one frame to start the component, settle the loads and then compare recorded calls or
 * advert state. The store link is checked through the arguments it would launch and the lines it
 * logs. The last two tests build their own engine, without the fixture's services.
 */
#include "ads/Google_mobile_ads.h"
#include "data/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/ExternalLinks.h"
#include "support/ads/FakeAdsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// An engine with the fake advertising SDK and a store link that records what it would start;
// the ads component is made by each test and starts in the next frame.
class GoogleMobileAdsTest : public ::testing::Test {
protected:
    GoogleMobileAdsTest() {
        log.setSink([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
        engine.provide<ExternalLinks>(links);
    }

    // The settings are filled in before any frame runs, so the component's start already sees the
    // unit ids.
    Google_mobile_ads& addAds(const std::string& objectName = "Ads") {
        Google_mobile_ads& ads = engine.scene().createObject(objectName).addComponent<Google_mobile_ads>();
        ads.settings = {"banner-unit", "interstitial-unit", "https://slipstream.example/store"};
        return ads;
    }
    // A test that wants adverts calls installFake first, because the component looks for the SDK
    // during this frame.
    Google_mobile_ads& startAds() {
        Google_mobile_ads& ads = addAds();
        engine.frame(kFrame);
        return ads;
    }
    // Kept out of the constructor so that a test can also run without an SDK.
    void installFake() { engine.provide<AdsSdk>(fake); }

    // Throws if no banner has been requested yet, so call it after startAds.
    FakeBannerView& banner() { return *fake->banners().at(0); }
    FakeInterstitialAd& interstitial() { return *fake->interstitials().at(0); }

    Log log;
    std::vector<std::string> logLines;
    std::vector<std::vector<std::string>> launched;
    std::shared_ptr<ExternalLinks> links =
        std::make_shared<ExternalLinks>(log, [this](const std::vector<std::string>& argv) {
            // Each launch is stored as its whole argument list, which lets a test tell one
            // argument from several.
            launched.push_back(argv);
            return true;
        });
    std::shared_ptr<FakeAdsSdk> fake = std::make_shared<FakeAdsSdk>();
    // Declared last, so it is destroyed first, while the log, the sink's vector and the services
    // still exist.
    Engine engine{log, 1234, Engine::Services{}};
};

TEST_F(GoogleMobileAdsTest, StartInitialisesThenRequestsBannerAndInterstitialWithoutWaiting) {
    installFake();
    startAds();
    // Five calls after a single frame, with initialisation still incomplete: the requests do not
    // wait for it.
    EXPECT_THAT(fake->calls(), ElementsAre("initialise", "createBanner banner-unit 320x100 top", "banner.loadAd",
                                           "createInterstitial interstitial-unit", "interstitial.loadAd"));
    fake->completeInitialisation();  // the completion does nothing
    EXPECT_EQ(fake->calls().size(), 5u);
}

TEST_F(GoogleMobileAdsTest, ShowInterstitialBeforeItLoadedDoesNothingAndTheBannerStays) {
    installFake();
    fake->interstitialOutcome = FakeAdsSdk::Outcome::NeverCompletes;
    Google_mobile_ads& ads = startAds();
    fake->finishLoads();
    // Drops the five start-up calls, so the check below sees just what showInterstitial does.
    fake->clearCalls();
    ads.showInterstitial();
    EXPECT_THAT(fake->calls(), IsEmpty());
    EXPECT_TRUE(banner().onScreen());
}

// What each outcome of the interstitial's load leaves for the player's requests to show it.
struct LoadCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    FakeAdsSdk::Outcome outcome;
    bool ready;                       // adReady after the load finished
    std::vector<std::string> onShow;  // SDK calls of a showInterstitial call after that
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

const LoadCase kLoadCases[] = {
    {"Loads", FakeAdsSdk::Outcome::Loads, true, {"interstitial.show", "banner.destroy"}},
    {"Fails", FakeAdsSdk::Outcome::Fails, false, {}},
    {"NeverCompletes", FakeAdsSdk::Outcome::NeverCompletes, false, {}},
};

class InterstitialLoadTest : public GoogleMobileAdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(InterstitialLoadTest, ShowsOnlyALoadedInterstitialAndNeverRetries) {
    const LoadCase& c = GetParam();
    installFake();
    fake->interstitialOutcome = c.outcome;
    Google_mobile_ads& ads = startAds();
    fake->finishLoads();
    EXPECT_EQ(ads.adReady, c.ready);
    fake->clearCalls();
    // Two seconds of game time (120 frames of 1/60 s), enough frames for a retry made in update to
    // show up.
    for (int frame = 0; frame < 120; ++frame) engine.frame(kFrame);
    EXPECT_THAT(fake->calls(), IsEmpty()) << "no retry, no new request";

    ads.showInterstitial();
    EXPECT_EQ(fake->calls(), c.onShow);
    EXPECT_EQ(interstitial().timesShown(), c.ready ? 1 : 0);
    // Showing the interstitial destroys the banner, so the two are opposites: a loaded case ends
    // with 1 showing and no banner, the others with 0 showings and the banner still up.
    EXPECT_EQ(banner().onScreen(), !c.ready);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, InterstitialLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoogleMobileAdsTest, ABannerThatFailsLeavesTheInterstitialWorking) {
    installFake();
    fake->bannerOutcome = FakeAdsSdk::Outcome::Fails;
    Google_mobile_ads& ads = startAds();
    fake->finishLoads();
    // The failed banner must not hold up the interstitial, whose outcome is left at the fake's
    // default.
    EXPECT_FALSE(banner().onScreen());
    ads.showInterstitial();
    EXPECT_EQ(interstitial().timesShown(), 1);
}

TEST_F(GoogleMobileAdsTest, LaterCallsRepeatTheSameTwoCallsOnTheSameObjects) {
    installFake();
    Google_mobile_ads& ads = startAds();
    fake->finishLoads();
    ads.showInterstitial();
    fake->clearCalls();
    ads.showInterstitial();
    // Showing does not clear adReady, so a second call passes the same gate and reaches the SDK
    // again. The count stays at 1 because the fake refuses the repeat, not the component.
    EXPECT_THAT(fake->calls(), ElementsAre("interstitial.show", "banner.destroy"));
    EXPECT_EQ(fake->interstitials().size(), 1u);
    EXPECT_EQ(interstitial().timesShown(), 1);  // the SDK shows an interstitial once
    EXPECT_TRUE(ads.adReady);
}

TEST_F(GoogleMobileAdsTest, ALoadedEventWhileTheInterstitialIsNotLoadedLeavesItNotReady) {
    installFake();
    fake->interstitialOutcome = FakeAdsSdk::Outcome::NeverCompletes;
    Google_mobile_ads& ads = startAds();
    // The event is raised by hand while the load is still pending: adReady has to follow the
    // interstitial's own loaded state, not the mere arrival of the event.
    interstitial().onAdLoaded.invoke();
    EXPECT_FALSE(ads.adReady);
}

TEST_F(GoogleMobileAdsTest, OperationsAreReachableByName) {
    installFake();
    Google_mobile_ads& ads = startAds();
    fake->finishLoads();
    EXPECT_TRUE(ads.callOperation(Google_mobile_ads::kShowInterstitial));
    EXPECT_EQ(interstitial().timesShown(), 1);
    EXPECT_TRUE(ads.callOperation(Google_mobile_ads::kRateUs));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(GoogleMobileAdsTest, AdvertsEndWithTheComponent) {
    installFake();
    Google_mobile_ads& ads = startAds();
    engine.destroy(ads.gameObject());
    // Destruction takes effect at the end of a frame, so one must run before the adverts are
    // checked. The fake still holds both objects, which keeps banner() and interstitial() usable.
    // The last two calls have no expectation: they would reach the destroyed component if it were
    // still subscribed.
    engine.frame(kFrame);
    EXPECT_TRUE(banner().destroyed());
    EXPECT_TRUE(interstitial().destroyed());
    fake->finishLoads();                 // nothing left waiting
    interstitial().onAdLoaded.invoke();  // a late event reaches nobody
}

TEST_F(GoogleMobileAdsTest, ACopyTakesTheSettingsAndRequestsAdvertsOfItsOwn) {
    installFake();
    Google_mobile_ads& original = startAds();
    fake->finishLoads();
    GameObject& copy = engine.instantiate(original.gameObject());
    // The copy starts in this frame. Its own load is still pending, since finishLoads ran before
    // it existed, so adReady is false even though the original's is true.
    engine.frame(kFrame);
    const Google_mobile_ads& ads = *copy.getComponent<Google_mobile_ads>();
    EXPECT_EQ(ads.settings.bannerUnitId, "banner-unit");
    EXPECT_FALSE(ads.adReady);
    EXPECT_EQ(fake->banners().size(), 2u);
    EXPECT_NE(ads.bannerView, original.bannerView);
}

TEST_F(GoogleMobileAdsTest, WithoutAnSdkNothingIsShownAndTheStoreLinkStillWorks) {
    Google_mobile_ads& ads = startAds();
    // Exactly one line is expected from start-up, checked before the later calls could add more.
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("no advertising SDK")));
    EXPECT_EQ(ads.bannerView, nullptr);
    ads.showInterstitial();
    ads.RateUs();
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(GoogleMobileAdsTest, RateUsOpensTheStorePageEveryTimeAsOneArgument) {
    Google_mobile_ads& ads = startAds();
    // The address contains characters a shell would interpret. Finding it unchanged as the second
    // argument shows that it is neither split nor expanded.
    ads.settings.storePageAddress = "https://slipstream.example/store?id=1&x=$(reboot);rm";
    ads.RateUs();
    ads.RateUs();
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", "https://slipstream.example/store?id=1&x=$(reboot);rm"),
                                      ElementsAre("xdg-open", "https://slipstream.example/store?id=1&x=$(reboot);rm")));
}

TEST_F(GoogleMobileAdsTest, RateUsRefusesWhatIsNotAWebAddress) {
    Google_mobile_ads& ads = startAds();
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "market://details?id=x"}) {
        // Without an SDK, start-up has already logged a line, and each refused address adds
        // another. ElementsAre demands exactly one, so the list is emptied for each address.
        logLines.clear();
        ads.settings.storePageAddress = address;
        ads.RateUs();
        EXPECT_THAT(logLines, ElementsAre(HasSubstr("only http:// and https://"))) << address;
    }
    EXPECT_THAT(launched, IsEmpty());
}

// Built without the fixture, whose constructor would provide the link service. No frame runs
// either, so the component never starts and its SDK message cannot join the expected line.
TEST(GoogleMobileAdsLinksTest, RateUsWithoutTheLinkServiceSaysSo) {
    Log log;
    std::vector<std::string> lines;
    log.setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    Engine engine(log, 1, Engine::Services{});
    Google_mobile_ads& ads = engine.scene().createObject("Ads").addComponent<Google_mobile_ads>();
    ads.settings.storePageAddress = "https://slipstream.example/store";
    ads.RateUs();
    EXPECT_THAT(lines, ElementsAre(HasSubstr("no external links service")));
}

TEST(GoogleMobileAdsContentTest, ConfigureTakesTheGamesAdSettings) {
    Log log;
    // The directory macro must expand to a string literal, since it is joined to the path by
    // literal concatenation.
    const GameData data = ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml");
    Engine engine(log, 1, Engine::Services{});
    Google_mobile_ads& ads = engine.scene().createObject("Ads").addComponent<Google_mobile_ads>();
    ads.configure(data);
    // Compared with the loaded data rather than fixed text, so the content can change freely. The
    // last check still requires a store address to be present.
    EXPECT_EQ(ads.settings.bannerUnitId, data.adsSettings.bannerUnitId);
    EXPECT_EQ(ads.settings.interstitialUnitId, data.adsSettings.interstitialUnitId);
    EXPECT_EQ(ads.settings.storePageAddress, data.adsSettings.storePageAddress);
    EXPECT_FALSE(ads.settings.storePageAddress.empty());
}

}  // namespace
}  // namespace ss
