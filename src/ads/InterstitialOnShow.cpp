/*
 * Requests an interstitial on every enable; an empty link skips it.
 */
#include "ads/InterstitialOnShow.h"

namespace ss {

void InterstitialOnShow::onEnable() {
    if (Google_mobile_ads* scenesAds = ads.get()) scenesAds->showInterstitial();
}

}  // namespace ss
