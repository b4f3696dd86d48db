#pragma once

#include "platform/ads/AdView.h"

namespace ss {

// A full-screen advert of the advertising SDK: loaded in the background, shown on request. Each
// one shows once; after that it reads as not loaded and further show() calls do nothing.
class InterstitialAd : public AdView {
public:
    virtual bool isLoaded() const = 0;
    // Shows it when it is loaded; otherwise does nothing.
    virtual void show() = 0;

    Event<> onAdOpened;  // it is on the screen
    Event<> onAdClosed;  // the player closed it
};

}  // namespace ss
