/*
 * Creates house banners and interstitials that all work from one catalogue, so the rotation runs
 * on from view to view and the picture is made once.
 */
#include "platform/ads/HouseAdsSdk.h"

#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/HouseBannerView.h"
#include "platform/ads/HouseInterstitialAd.h"

#include <utility>

namespace ss {

// The engine is held by reference and has to outlive this object.
HouseAdsSdk::HouseAdsSdk(Engine& engine, std::vector<HouseAdvert> adverts, float loadSeconds)
    : engine_(engine), catalogue_(std::make_shared<HouseAdCatalogue>(std::move(adverts))), loadSeconds_(loadSeconds) {}

HouseAdsSdk::~HouseAdsSdk() = default;

void HouseAdsSdk::initialise(std::function<void()> onComplete) {
    // Runs before initialise returns, so the caller must be ready for it by then. Calling an empty
    // function would throw, hence the test.
    if (onComplete) onComplete();
}

std::shared_ptr<BannerView> HouseAdsSdk::createBanner(const std::string& /*adUnitId*/, AdSize size,
                                                      AdPosition position) {
    return std::make_shared<HouseBannerView>(engine_, catalogue_, loadSeconds_, size, position);
}

std::shared_ptr<InterstitialAd> HouseAdsSdk::createInterstitial(const std::string& /*adUnitId*/) {
    return std::make_shared<HouseInterstitialAd>(engine_, catalogue_, loadSeconds_);
}

}  // namespace ss
