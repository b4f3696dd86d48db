#pragma once

#include "platform/ads/BannerView.h"
#include "platform/ads/SimulatedLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace ss {

class Engine;
class HouseAdCatalogue;

// A house banner: a load takes `loadSeconds` of game time, then the next house advert shows as
// the "Ad Banner" canvas of the current scene. Loading again puts a fresh advert in its place.
class HouseBannerView : public BannerView {
public:
    HouseBannerView(Engine& engine, std::shared_ptr<HouseAdCatalogue> catalogue, float loadSeconds, AdSize size,
                    AdPosition position);
    ~HouseBannerView() override;

    void loadAd(const AdRequest& request) override;
    void destroy() override;

    // The banner's canvas while it is on the screen.
    GameObject* shown() const { return shown_.get(); }

private:
    void showNextAdvert();

    Engine& engine_;
    std::shared_ptr<HouseAdCatalogue> catalogue_;
    float loadSeconds_;
    AdSize size_;
    AdPosition position_;
    SimulatedLoad load_;
    Ref<GameObject> shown_;
    bool destroyed_ = false;
};

}  // namespace ss
