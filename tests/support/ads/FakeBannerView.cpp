/*
 * Records each call with the SDK fake and then moves the load state; loadAd hands on the
 * bannerOutcome set at that moment, which finishLoad delivers later.
 */
#include "support/ads/FakeBannerView.h"

#include "support/ads/FakeAdsSdk.h"

#include <utility>

namespace ss {

FakeBannerView::FakeBannerView(FakeAdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void FakeBannerView::loadAd(const AdRequest& /*request*/) {
    sdk_.record("banner.loadAd");
    load_.request(sdk_.bannerOutcome);
}

void FakeBannerView::destroy() {
    sdk_.record("banner.destroy");
    load_.end();
}

}  // namespace ss
