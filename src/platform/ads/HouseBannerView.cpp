/*
 * Turns a requested load into a banner canvas after a delay on the engine's time. Once destroy()
 * has run, which the destructor also does, further loads are ignored.
 */
#include "platform/ads/HouseBannerView.h"

#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/core/Engine.h"

#include <utility>

namespace ss {

HouseBannerView::HouseBannerView(Engine& engine, std::shared_ptr<HouseAdCatalogue> catalogue, float loadSeconds,
                                 AdSize size, AdPosition position)
    : engine_(engine), catalogue_(std::move(catalogue)), loadSeconds_(loadSeconds), size_(size), position_(position) {}

HouseBannerView::~HouseBannerView() { destroy(); }

void HouseBannerView::loadAd(const AdRequest& /*request*/) {
    if (destroyed_) return;
    // Capturing this is sound because load_ is a member: destroy() or the end of this object drops
    // the waiting call.
    load_.start(engine_, loadSeconds_, [this] { showNextAdvert(); });
}

void HouseBannerView::destroy() {
    destroyed_ = true;
    load_.cancel();
    HouseAdCanvas::remove(shown_);
}

void HouseBannerView::showNextAdvert() {
    HouseAdCanvas::remove(shown_);
    shown_ = HouseAdCanvas::buildBanner(engine_.scene(), catalogue_->next(), catalogue_->picture(engine_.video()),
                                        size_, position_);
    onAdLoaded.invoke();
}

}  // namespace ss
