#pragma once

#include "data/AdsSettings.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ss {

class GameData;

// The ads of a scene: a banner across the top from the moment the component starts, one
// interstitial loaded in the background and shown on request (the banner then goes), and the
// "rate us" link to the game's store page.
//
// It reaches the advertising SDK as the engine's service (findService<AdsSdk>()); without
// one the scene runs without ads and only RateUs does anything. The store page opens through
// the application's ExternalLinks service, which opens web addresses only.
//
// Scenes bind showInterstitial and RateUs to their events (buttons, a race's finish); both are
// also operations by name for invoke() and scene bindings.
class Google_mobile_ads : public Behaviour<Google_mobile_ads> {
public:
    static constexpr std::string_view kShowInterstitial = "showInterstitial";
    static constexpr std::string_view kRateUs = "RateUs";
    static constexpr AdSize kBannerSize{320, 100};

    // Configured: the ad unit identifiers and the store page address (configure()).
    AdsSettings settings;

    std::shared_ptr<BannerView> bannerView;        // created at start
    std::shared_ptr<InterstitialAd> interstitial;  // created at start
    bool adReady = false;                          // the interstitial has finished loading

    Google_mobile_ads() = default;
    // A copy (from a template) takes the settings and starts over with adverts of its own.
    Google_mobile_ads(const Google_mobile_ads& original);

    // Copies the game's ad settings into `settings`.
    void configure(const GameData& data);

    void RequestBanner();
    void RequestInterstitial();
    AdRequest CreateNewRequest() const;
    void HandleOnAdLoaded();
    void showInterstitial();
    void RateUs();

protected:
    void awake() override;
    void start() override;
    // The adverts belong to this component: they end with it, so a scene that ends takes its
    // banner with it instead of leaving it on the screen of the next one.
    void onDestroy() override;

private:
    // Initialisation needs nothing to happen when it completes; the one callback is kept so
    // that every initialisation is handed the same one.
    std::function<void()> initialisationComplete_ = [] {};
};

}  // namespace ss
