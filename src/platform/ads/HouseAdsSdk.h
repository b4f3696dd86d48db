#pragma once

#include "platform/ads/AdsSdk.h"
#include "platform/ads/HouseAdvert.h"

#include <memory>
#include <vector>

namespace ss {

class Engine;
class HouseAdCatalogue;

// The offline advertising SDK of the desktop build: it shows the game's own adverts (its cars
// and races), drawn by the game as UI canvases of the current scene ("Ad Banner",
// "Ad Interstitial"). It never touches the network, keeps nothing about the player and ignores
// the ad unit identifiers; a load just takes `loadSeconds` of game time, as a real one would
// take a while. It needs the engine's render device for the adverts' picture.
class HouseAdsSdk : public AdsSdk {
public:
    static constexpr float kDefaultLoadSeconds = 1.0f;

    HouseAdsSdk(Engine& engine, std::vector<HouseAdvert> adverts, float loadSeconds = kDefaultLoadSeconds);
    ~HouseAdsSdk() override;

    // Nothing to set up offline: `onComplete` runs at once.
    void initialise(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

private:
    Engine& engine_;
    std::shared_ptr<HouseAdCatalogue> catalogue_;
    float loadSeconds_;
};

}  // namespace ss
