#pragma once

#include "ads/Google_mobile_ads.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

// Shows the scene's interstitial each time its object is shown: put on a window (a race's result
// window), the advert comes up as the window does. A button that loads a scene would be the wrong
// place for it, since the scene change ends the ads component, and its advert with it, at once.
class InterstitialOnShow : public Behaviour<InterstitialOnShow> {
public:
    Ref<Google_mobile_ads> ads;

protected:
    void onEnable() override;
};

}  // namespace ss
