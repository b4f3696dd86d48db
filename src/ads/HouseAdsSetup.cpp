#include "ads/HouseAdsSetup.h"

#include "data/GameData.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/core/Engine.h"

#include <memory>

namespace ss {

std::vector<HouseAdvert> HouseAdsSetup::adverts(const GameData& data) {
    std::vector<HouseAdvert> adverts;
    for (const std::string& car : data.playableVehicles.vehicleNames) {
        adverts.push_back({car, "Waiting in the garage: buy it, paint it, tune it."});
    }
    for (const std::string& race : data.raceData.raceNames) {
        adverts.push_back({race, "Line up, take the lead, win the prize."});
    }
    return adverts;
}

void HouseAdsSetup::install(Engine& engine, const GameData& data) {
    engine.provide<AdsSdk>(std::make_shared<HouseAdsSdk>(engine, adverts(data)));
}

}  // namespace ss
