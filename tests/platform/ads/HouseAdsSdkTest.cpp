/*
 * Runs the house ad SDK against a real engine and checks what reaches the scene and which events
 * the adverts raise. A test creates a banner or interstitial, asks it to load and then drives
 * frames by hand, because the simulated load only moves on with game time. Results are read in two
 * places: the scene, searched by object name, and the shared event list that the listeners append
 * to in order. A banner appears by itself once loaded, while an interstitial waits for a call to
 * show. The last test exercises the advert catalogue alone, without an engine.
 */
#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

constexpr float kLoadSeconds = 0.5f;
constexpr AdSize kBannerSize{320, 100};

// The house SDK on an engine with the UI system and the null render device at 1280 × 720; frames
// of 1/60 s driven by hand, so a load of 0.5 s completes in the 30th frame.
class HouseAdsTest : public UiFixture {
protected:
    // The order of the adverts matters: the tests expect the first load to bring Falcon and the
    // second Summit.
    HouseAdsTest() : sdk(engine, {{"Falcon", "In the garage"}, {"Summit", "Win the prize"}}, kLoadSeconds) {}

    // Frames until just before a load made now completes, then the frame that completes it.
    void framesUntilJustBeforeLoad() { frames(static_cast<int>(kLoadSeconds / kFrame) - 2); }
    // The cast drops any fraction, so 0.5 s over 1/60 s gives 30, or 29 if the float division
    // lands just short. Two frames more make at least 31, past the 30th frame in either case.
    void framesPastLoad() { frames(static_cast<int>(kLoadSeconds / kFrame) + 2); }

    GameObject* shown(std::string_view name) { return engine.scene().find(name); }
    // The headline is the first text component found under the root. A missing advert or text
    // gives an empty string, so a comparison fails with a readable message instead of a null
    // access.
    std::string headlineOf(std::string_view root) {
        GameObject* advert = shown(root);
        Text* text = advert ? advert->getComponentInChildren<Text>() : nullptr;
        return text ? text->text() : std::string();
    }

    // The caller must keep the returned pointer: letting it go ends the load. The listener is
    // attached before loading starts, so the event cannot be missed.
    std::shared_ptr<BannerView> loadBanner(AdPosition position = AdPosition::Top) {
        auto banner = sdk.createBanner("house-banner", kBannerSize, position);
        banner->onAdLoaded.addListener([this] { events.push_back("banner loaded"); });
        banner->loadAd(AdRequest{});
        return banner;
    }
    // A search by name yields a single object and would hide a duplicate, so this counts the
    // scene's roots; each comparison adds 0 or 1.
    int rootsNamed(std::string_view name) {
        int count = 0;
        for (const Transform* root : engine.scene().roots()) count += root->gameObject().name() == name;
        return count;
    }

    // The three listeners write to one list, so a test can check the order of the events as well
    // as their number.
    std::shared_ptr<InterstitialAd> loadInterstitial() {
        auto interstitial = sdk.createInterstitial("house-interstitial");
        interstitial->onAdLoaded.addListener([this] { events.push_back("interstitial loaded"); });
        interstitial->onAdOpened.addListener([this] { events.push_back("opened"); });
        interstitial->onAdClosed.addListener([this] { events.push_back("closed"); });
        interstitial->loadAd(AdRequest{});
        return interstitial;
    }
    // Loaded, shown, and the frame after.
    std::shared_ptr<InterstitialAd> showInterstitial() {
        auto interstitial = loadInterstitial();
        // The load has to finish first, since showing an interstitial that is still loading does
        // nothing.
        framesPastLoad();
        interstitial->show();
        frame();
        return interstitial;
    }

    HouseAdsSdk sdk;
    std::vector<std::string> events;
};

TEST_F(HouseAdsTest, InitialisationCompletesAtOnce) {
    bool completed = false;
    sdk.initialise([&] { completed = true; });
    // No frame has run yet, so the callback must have been called from within initialise itself.
    EXPECT_TRUE(completed);
}

TEST_F(HouseAdsTest, BannerShowsAfterTheSimulatedLoadInGameTime) {
    auto banner = loadBanner();
    framesUntilJustBeforeLoad();
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
    EXPECT_THAT(events, ::testing::IsEmpty());

    framesPastLoad();
    ASSERT_NE(shown(HouseAdCanvas::kBannerName), nullptr);
    EXPECT_THAT(events, ::testing::ElementsAre("banner loaded"));
    EXPECT_EQ(headlineOf(HouseAdCanvas::kBannerName), "Falcon");
}

TEST_F(HouseAdsTest, ALoadHaltsWhileTheGameIsPaused) {
    auto banner = loadBanner();
    // With a time scale of 0 the 200 frames, over 3 s of real time, add nothing to the load. Once
    // the scale is back at 1 the full half second is still to run.
    engine.time().setTimeScale(0.0f);
    frames(200);
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
    engine.time().setTimeScale(1.0f);
    framesPastLoad();
    EXPECT_NE(shown(HouseAdCanvas::kBannerName), nullptr);
}

struct BannerPlaceCase {
    const char* name;
    glm::ivec2 screen;
    AdPosition position;
    glm::vec2 bottomLeft;  // pixels, origin bottom-left
    glm::vec2 topRight;
};

// GoogleTest finds this function through the namespace of the type and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const BannerPlaceCase& c, std::ostream* out) { *out << c.name; }

// 320 × 100 reference units centred on the top (or bottom) edge, scaled with the screen.
const BannerPlaceCase kBannerPlaces[] = {
    {"TopOfTheReferenceScreen", {1280, 720}, AdPosition::Top, {480, 620}, {800, 720}},
    {"TopOfADoubleSizeScreen", {2560, 1440}, AdPosition::Top, {960, 1240}, {1600, 1440}},
    {"BottomOfTheReferenceScreen", {1280, 720}, AdPosition::Bottom, {480, 0}, {800, 100}},
};

// Only the parameter interface is added here, because the fixture already brings the GoogleTest
// base class; TestWithParam would bring it in a second time.
class HouseBannerPlaceTest : public HouseAdsTest, public ::testing::WithParamInterface<BannerPlaceCase> {};

// At 1280 pixels wide the centre is 640, so a width of 320 spans 480 to 800, and at the top the
// height spans 620 to 720. On the double-size screen each pixel value doubles while sizeDelta
// stays 320 × 100, as it is in reference units.
TEST_P(HouseBannerPlaceTest, BannerPictureIsItsSizeAtItsEdge) {
    const BannerPlaceCase& c = GetParam();
    setScreen(c.screen.x, c.screen.y);
    auto banner = loadBanner(c.position);
    framesPastLoad();
    GameObject* picture = engine.scene().find(HouseAdCanvas::kBannerPictureName);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getComponent<RectTransform>()->sizeDelta, glm::vec2(320.0f, 100.0f));
    // Corner 0 is compared with the bottom left and corner 2, diagonally opposite, with the top
    // right; the two fix the whole rectangle.
    const auto corners = picture->getComponent<RectTransform>()->worldCorners();
    EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 0.01f);
    EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 0.01f);
    EXPECT_NEAR(corners[2].x, c.topRight.x, 0.01f);
    EXPECT_NEAR(corners[2].y, c.topRight.y, 0.01f);
}

// The case names become part of the test names, so they must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Places, HouseBannerPlaceTest, ::testing::ValuesIn(kBannerPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdsTest, BannerDestroyedBeforeItLoadsNeverShows) {
    auto banner = loadBanner();
    frame();
    // One frame into the load, destroying the banner must also cancel what is pending; otherwise
    // it would appear in the frames that follow.
    banner->destroy();
    framesPastLoad();
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
    EXPECT_THAT(events, ::testing::IsEmpty());
    banner->loadAd(AdRequest{});  // a destroyed banner stays gone
    framesPastLoad();
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
}

TEST_F(HouseAdsTest, BannerLetGoWhileLoadingEndsQuietly) {
    // The returned pointer is dropped at once, with the load still pending. The frames after it
    // must neither show a banner nor raise the event.
    loadBanner().reset();
    framesPastLoad();
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
    EXPECT_THAT(events, ::testing::IsEmpty());
}

TEST_F(HouseAdsTest, DestroyingAShownBannerRemovesIt) {
    auto banner = loadBanner();
    framesPastLoad();
    banner->destroy();
    frame();
    // The search takes in inactive objects, so a banner that was merely hidden would fail here.
    // The frame before it gives the removal time to take effect.
    EXPECT_EQ(engine.scene().findIncludingInactive(HouseAdCanvas::kBannerName), nullptr);
}

TEST_F(HouseAdsTest, LoadingAgainPutsTheNextAdvertInPlaceOfTheFirst) {
    auto banner = loadBanner();
    framesPastLoad();
    // The same banner loads twice, and each load takes the next advert of the catalogue. The root
    // count then shows that the first canvas went away rather than staying underneath.
    banner->loadAd(AdRequest{});
    framesPastLoad();
    EXPECT_EQ(headlineOf(HouseAdCanvas::kBannerName), "Summit");
    EXPECT_EQ(rootsNamed(HouseAdCanvas::kBannerName), 1);
}

TEST_F(HouseAdsTest, BannerEndsWithItsScene) {
    engine.scenes().add("Next", [](Scene&) {});
    auto banner = loadBanner();
    // The scene changes while the load is pending, so the banner must not turn up in the next
    // scene, which is built empty.
    ASSERT_TRUE(engine.loadScene("Next"));
    framesPastLoad();
    EXPECT_EQ(shown(HouseAdCanvas::kBannerName), nullptr);
    banner.reset();  // after its scene ended: nothing left to remove
}

TEST_F(HouseAdsTest, InterstitialIsLoadedAfterTheSimulatedLoad) {
    auto interstitial = loadInterstitial();
    framesUntilJustBeforeLoad();
    EXPECT_FALSE(interstitial->isLoaded());
    framesPastLoad();
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_THAT(events, ::testing::ElementsAre("interstitial loaded"));
    EXPECT_EQ(shown(HouseAdCanvas::kInterstitialName), nullptr);  // loaded, not shown
}

TEST_F(HouseAdsTest, InterstitialNotLoadedShowsNothing) {
    auto interstitial = loadInterstitial();
    // Showing too early is ignored: no canvas appears and no opened event is raised.
    interstitial->show();
    frame();
    EXPECT_EQ(shown(HouseAdCanvas::kInterstitialName), nullptr);
    EXPECT_THAT(events, ::testing::IsEmpty());
}

TEST_F(HouseAdsTest, InterstitialCoversTheScreenAndBlocksWhatIsUnderIt) {
    std::vector<std::string> clicks;
    GameObject& gameCanvas = makeCanvas("Game Canvas");
    // The button fills the 1280 × 720 screen, so a click at its centre would be recorded if the
    // advert let it through.
    Button& play = makeButton("Play", gameCanvas, {0.5f, 0.5f}, {0, 0}, {1280, 720}, clicks);
    auto interstitial = showInterstitial();

    GameObject* advert = shown(HouseAdCanvas::kInterstitialName);
    ASSERT_NE(advert, nullptr);
    EXPECT_THAT(events, ::testing::ElementsAre("interstitial loaded", "opened"));
    const auto corners = engine.scene().find("Ad Backdrop")->getComponent<RectTransform>()->worldCorners();
    EXPECT_EQ(corners[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(corners[2], glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(headlineOf(HouseAdCanvas::kInterstitialName), "Falcon");

    mouseClick(centreOf(play.gameObject()));
    EXPECT_THAT(clicks, ::testing::IsEmpty());
}

TEST_F(HouseAdsTest, CloseButtonClosesTheInterstitialOnce) {
    auto interstitial = showInterstitial();
    GameObject* close = engine.scene().find(HouseAdCanvas::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getComponentInChildren<Text>()->text(), HouseAdCanvas::kCloseCaption);

    // The click returns an empty optional, and the event list below confirms that it reached the
    // button. That list is matched exactly, so a second closed event would fail the test.
    EXPECT_EQ(ui->click(*close), std::nullopt);
    frame();
    EXPECT_EQ(shown(HouseAdCanvas::kInterstitialName), nullptr);
    EXPECT_THAT(events, ::testing::ElementsAre("interstitial loaded", "opened", "closed"));
}

TEST_F(HouseAdsTest, InterstitialShowsOncePerLoad) {
    auto interstitial = showInterstitial();
    // The first show used up the load, so this second call must add neither a canvas nor an opened
    // event.
    interstitial->show();
    frame();
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_EQ(rootsNamed(HouseAdCanvas::kInterstitialName), 1);
    EXPECT_THAT(events, ::testing::ElementsAre("interstitial loaded", "opened"));
}

TEST_F(HouseAdsTest, InterstitialLetGoWhileShownTakesItsCanvasAlong) {
    auto interstitial = showInterstitial();
    GameObject* close = engine.scene().find(HouseAdCanvas::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    // Dropping the pointer is the only thing that ends the advert here, as the close button is
    // never clicked.
    interstitial.reset();
    frame();
    EXPECT_EQ(engine.scene().findIncludingInactive(HouseAdCanvas::kInterstitialName), nullptr);
}

// Three calls on two adverts wrap round to the first. With an empty list the catalogue still
// returns an advert, so a caller needs no special case.
TEST(HouseAdCatalogueTest, AdvertsComeRoundInTurnAndAnEmptyListAdvertisesTheGame) {
    HouseAdCatalogue catalogue({{"Falcon", ""}, {"Summit", ""}});
    std::vector<std::string> headlines;
    for (int i = 0; i < 3; ++i) headlines.push_back(catalogue.next().headline);
    EXPECT_THAT(headlines, ::testing::ElementsAre("Falcon", "Summit", "Falcon"));
    EXPECT_EQ(HouseAdCatalogue({}).next().headline, "Slipstream");
}

}  // namespace
}  // namespace ss::testing
