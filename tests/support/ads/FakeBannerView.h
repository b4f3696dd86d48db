#pragma once

#include "platform/ads/BannerView.h"
#include "support/ads/FakeAdLoad.h"

#include <string>

namespace ss {

class FakeAdsSdk;

// A banner of FakeAdsSdk: it records what is asked of it and loads when the test says so.
class FakeBannerView : public BannerView {
public:
    FakeBannerView(FakeAdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);

    void loadAd(const AdRequest& request) override;
    void destroy() override;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Loaded and not destroyed: what a real SDK would have on the screen.
    bool onScreen() const { return load_.loaded(); }
    bool destroyed() const { return load_.ended(); }

    // The test's side: finishes a waiting load with the outcome it was requested with.
    void finishLoad(const std::string& failure) { load_.finish(*this, failure); }

private:
    FakeAdsSdk& sdk_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    FakeAdLoad load_;
};

}  // namespace ss
