/*
 * Records each call with the SDK fake and drives the load state, from a request through one
 * showing to the end.
 */
#include "support/ads/FakeInterstitialAd.h"

#include "support/ads/FakeAdsSdk.h"

#include <utility>

namespace ss {

FakeInterstitialAd::FakeInterstitialAd(FakeAdsSdk& sdk, std::string adUnitId)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)) {}

void FakeInterstitialAd::loadAd(const AdRequest& /*request*/) {
    sdk_.record("interstitial.loadAd");
    load_.request(sdk_.interstitialOutcome);
}

void FakeInterstitialAd::destroy() {
    sdk_.record("interstitial.destroy");
    load_.end();
}

void FakeInterstitialAd::show() {
    sdk_.record("interstitial.show");
    // Recorded above even so, but without a loaded ad nothing is counted and onAdOpened stays
    // silent.
    if (!load_.loaded()) return;
    load_.used();  // an interstitial shows once
    ++timesShown_;
    onAdOpened.invoke();
}

}  // namespace ss
