#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

#include <functional>
#include <memory>
#include <string>

namespace ss {

// The advertising SDK as the game uses it: initialise, create and load banners and
// interstitials. The application picks one (the offline house ads on the desktop, a scripted
// fake in tests) and provides it as the engine's service; scene code reaches it with
// findService<AdsSdk>(), which is null when the build has no SDK: the game then runs without ads.
//
// Views belong to whoever created them and end when the last holder lets go (destroying them).
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Starts the SDK; `onComplete` runs once it is ready (adverts may be requested before then).
    virtual void initialise(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace ss
