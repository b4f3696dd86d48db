/*
 * Stands in for an advertising SDK whose answers arrive when the test asks for them. Creating
 * calls are logged and their views kept, while initialisation callbacks queue until
 * completeInitialisation() and loads wait for finishLoads().
 */
#include "support/ads/FakeAdsSdk.h"

#include <fmt/format.h>

#include <utility>

namespace ss {

void FakeAdsSdk::initialise(std::function<void()> onComplete) {
    record("initialise");
    initialisationCallbacks_.push_back(std::move(onComplete));
}

std::shared_ptr<BannerView> FakeAdsSdk::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    record(fmt::format("createBanner {} {}x{} {}", adUnitId, size.width, size.height,
                       position == AdPosition::Top ? "top" : "bottom"));
    banners_.push_back(std::make_shared<FakeBannerView>(*this, adUnitId, size, position));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> FakeAdsSdk::createInterstitial(const std::string& adUnitId) {
    record("createInterstitial " + adUnitId);
    interstitials_.push_back(std::make_shared<FakeInterstitialAd>(*this, adUnitId));
    return interstitials_.back();
}

void FakeAdsSdk::completeInitialisation() {
    std::vector<std::function<void()>> callbacks;
    // Swapping first empties the queue, so a callback that calls initialise() again waits for the
    // next completion.
    callbacks.swap(initialisationCallbacks_);
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

void FakeAdsSdk::finishLoads() {
    // Copies: a listener may request more adverts.
    for (const auto& banner : std::vector(banners_)) banner->finishLoad(failureMessage);
    // This copy is taken after the banner loop, so it includes interstitials that banner listeners
    // have just created.
    for (const auto& interstitial : std::vector(interstitials_)) interstitial->finishLoad(failureMessage);
}

}  // namespace ss
