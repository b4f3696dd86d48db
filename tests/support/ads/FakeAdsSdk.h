#pragma once

#include "platform/ads/AdsSdk.h"
#include "support/ads/FakeAdLoad.h"
#include "support/ads/FakeBannerView.h"
#include "support/ads/FakeInterstitialAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ss {

// An advertising SDK for tests. It records every call in order ("initialise",
// "createBanner <unit> 320x100 top", "banner.loadAd", "interstitial.show" …) and keeps the views
// it made; loads wait until finishLoads(), then load or fail as the outcome set when they were
// requested says, or never complete. The SDK must outlive its views.
class FakeAdsSdk : public AdsSdk {
public:
    using Outcome = FakeAdOutcome;

    Outcome bannerOutcome = Outcome::Loads;
    Outcome interstitialOutcome = Outcome::Loads;
    std::string failureMessage = "No fill.";

    void initialise(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

    // The test's side.
    void completeInitialisation();
    // Finishes every load that is waiting, banners first, in the order they were requested.
    void finishLoads();
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const std::vector<std::shared_ptr<FakeBannerView>>& banners() const { return banners_; }
    const std::vector<std::shared_ptr<FakeInterstitialAd>>& interstitials() const { return interstitials_; }

    // The views' side.
    void record(std::string call) { calls_.push_back(std::move(call)); }

private:
    std::vector<std::string> calls_;
    std::vector<std::function<void()>> initialisationCallbacks_;
    std::vector<std::shared_ptr<FakeBannerView>> banners_;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials_;
};

}  // namespace ss
