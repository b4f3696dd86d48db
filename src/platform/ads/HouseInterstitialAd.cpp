/*
 * Takes an interstitial through loading, loaded, shown and closed. loadAd() only starts a wait;
 * the advert is picked and its canvas built in show(), and the close button leads back to close().
 */
#include "platform/ads/HouseInterstitialAd.h"

#include "platform/ads/HouseAdCanvas.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/core/Engine.h"

#include <utility>

namespace ss {

HouseInterstitialAd::HouseInterstitialAd(Engine& engine, std::shared_ptr<HouseAdCatalogue> catalogue, float loadSeconds)
    : engine_(engine), catalogue_(std::move(catalogue)), loadSeconds_(loadSeconds) {}

HouseInterstitialAd::~HouseInterstitialAd() { destroy(); }

void HouseInterstitialAd::loadAd(const AdRequest& /*request*/) {
    if (destroyed_) return;
    // Loading again gives up an advert that was ready, so isLoaded() is false until the new wait
    // ends.
    loaded_ = false;
    load_.start(engine_, loadSeconds_, [this] {
        loaded_ = true;
        onAdLoaded.invoke();
    });
}

void HouseInterstitialAd::destroy() {
    destroyed_ = true;
    loaded_ = false;
    load_.cancel();
    // Destroying an open advert takes it off the screen without raising onAdClosed.
    HouseAdCanvas::remove(shown_);
}

void HouseInterstitialAd::show() {
    if (!loaded_) {
        engine_.log().info("house ads: no interstitial loaded, nothing to show");
        return;
    }
    loaded_ = false;  // an interstitial shows once
    // The button may outlive this advert by a frame: it reaches it only while it exists.
    const std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
    shown_ = HouseAdCanvas::buildInterstitial(engine_.scene(), catalogue_->next(), catalogue_->picture(engine_.video()),
                                              [self] {
                                                  // The locked pointer keeps the advert alive through
                                                  // close(), even if a listener drops the last other
                                                  // owner.
                                                  if (const auto advert = self.lock()) advert->close();
                                              });
    onAdOpened.invoke();
}

void HouseInterstitialAd::close() {
    // The canvas lasts until the end of the frame but shown_ is cleared at once, so a second press
    // in that frame stops here.
    if (!shown_) return;
    HouseAdCanvas::remove(shown_);
    onAdClosed.invoke();
}

}  // namespace ss
