/*
 * Runs a scene's adverts through the engine's AdsSdk service and opens the store page through
 * ExternalLinks. Starting the component initialises the SDK and requests both adverts, so the unit
 * identifiers in the settings must be filled in before then. The interstitial's load event raises
 * adReady, which gates showing it.
 */
#include "ads/Google_mobile_ads.h"

#include "data/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/ExternalLinks.h"
#include "platform/core/GameObject.h"

#include <string>

namespace ss {

// The advert pointers and adReady keep their defaults, so a copy cannot show an interstitial
// before loading its own.
Google_mobile_ads::Google_mobile_ads(const Google_mobile_ads& original)
    : Behaviour(original), settings(original.settings) {}

void Google_mobile_ads::configure(const GameData& data) { settings = data.adsSettings; }

void Google_mobile_ads::awake() {
    registerOperation(std::string(kShowInterstitial), [this] { showInterstitial(); });
    registerOperation(std::string(kRateUs), [this] { RateUs(); });
}

void Google_mobile_ads::start() {
    AdsSdk* sdk = engine().findService<AdsSdk>();
    if (!sdk) {
        // Leaving here keeps adReady false, so a later showInterstitial returns at its first
        // check.
        engine().log().info("'{}': no advertising SDK, the scene runs without ads", gameObject().name());
        return;
    }
    sdk->initialise(initialisationComplete_);
    // Requested at once: the SDK takes requests before its initialisation has completed.
    RequestBanner();
    RequestInterstitial();
}

void Google_mobile_ads::onDestroy() {
    // The pointers are shared, so resetting them alone would not end an advert that is still held
    // elsewhere.
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
}

void Google_mobile_ads::RequestBanner() {
    AdsSdk* sdk = engine().findService<AdsSdk>();
    if (!sdk) return;
    bannerView = sdk->createBanner(settings.bannerUnitId, kBannerSize, AdPosition::Top);
    bannerView->loadAd(AdRequest{});
}

void Google_mobile_ads::RequestInterstitial() {
    AdsSdk* sdk = engine().findService<AdsSdk>();
    if (!sdk) return;
    if (interstitial) interstitial->destroy();
    interstitial = sdk->createInterstitial(settings.interstitialUnitId);
    // Listening before loading means that even a load completing at once is noticed.
    interstitial->onAdLoaded.addListener(Ref<Google_mobile_ads>(*this), &Google_mobile_ads::HandleOnAdLoaded);
    interstitial->loadAd(CreateNewRequest());
}

AdRequest Google_mobile_ads::CreateNewRequest() const { return AdRequest{}; }

void Google_mobile_ads::HandleOnAdLoaded() {
    if (interstitial && interstitial->isLoaded()) adReady = true;
}

void Google_mobile_ads::showInterstitial() {
    // A request made too early is dropped, not queued: the load handler only sets the flag.
    if (!adReady) return;
    interstitial->show();
    if (bannerView) bannerView->destroy();
}

void Google_mobile_ads::RateUs() {
    if (ExternalLinks* links = engine().findService<ExternalLinks>()) {
        links->open(settings.storePageAddress);
    } else {
        engine().log().warning("cannot open the store page \"{}\": the application has no external links service",
                               settings.storePageAddress);
    }
}

}  // namespace ss
