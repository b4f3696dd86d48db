#pragma once

#include "platform/ads/InterstitialAd.h"
#include "support/ads/FakeAdLoad.h"

#include <string>

namespace ss {

class FakeAdsSdk;

// An interstitial of FakeAdsSdk: it records what is asked of it, loads when the test says so,
// shows once per load and closes when the test says so.
class FakeInterstitialAd : public InterstitialAd {
public:
    FakeInterstitialAd(FakeAdsSdk& sdk, std::string adUnitId);

    void loadAd(const AdRequest& request) override;
    void destroy() override;
    bool isLoaded() const override { return load_.loaded(); }
    void show() override;

    const std::string& adUnitId() const { return adUnitId_; }
    int timesShown() const { return timesShown_; }
    bool destroyed() const { return load_.ended(); }

    // The test's side.
    void finishLoad(const std::string& failure) { load_.finish(*this, failure); }
    void close() { onAdClosed.invoke(); }

private:
    FakeAdsSdk& sdk_;
    std::string adUnitId_;
    FakeAdLoad load_;
    int timesShown_ = 0;
};

}  // namespace ss
