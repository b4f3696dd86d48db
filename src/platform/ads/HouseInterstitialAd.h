#pragma once

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace ss {

class Engine;
class HouseAdCatalogue;

// A house interstitial: a load takes `loadSeconds` of game time; show() then puts the next house
// advert over the whole screen as the "Ad Interstitial" canvas of the current scene, until the
// player presses its close button. Made by HouseAdsSdk (it must be held by a shared pointer).
class HouseInterstitialAd : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitialAd> {
public:
    HouseInterstitialAd(Engine& engine, std::shared_ptr<HouseAdCatalogue> catalogue, float loadSeconds);
    ~HouseInterstitialAd() override;

    void loadAd(const AdRequest& request) override;
    void destroy() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // The interstitial's canvas while it is on the screen.
    GameObject* shown() const { return shown_.get(); }

private:
    void close();

    Engine& engine_;
    std::shared_ptr<HouseAdCatalogue> catalogue_;
    float loadSeconds_;
    SimulatedLoad load_;
    Ref<GameObject> shown_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace ss
