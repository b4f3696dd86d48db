#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ui/Event.h"

#include <string>

namespace ss {

// What banners and interstitials have in common: they load in the background and say when they
// are ready or could not be filled. Events are raised on the main thread, in the frame the SDK
// learns the outcome.
class AdView {
public:
    virtual ~AdView() = default;
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    virtual void loadAd(const AdRequest& request) = 0;
    // Takes the advert off the screen and ends it: afterwards it neither loads nor shows, and
    // raises no more events.
    virtual void destroy() = 0;

    Event<> onAdLoaded;
    Event<const std::string&> onAdFailedToLoad;  // with the SDK's reason

protected:
    AdView() = default;
};

}  // namespace ss
