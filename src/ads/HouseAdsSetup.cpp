#include "ads/HouseAdsSetup.h"

#include "data/GameData.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/core/Engine.h"

#include <memory>

namespace ss {

std::vector<HouseAdvert> HouseAdsSetup::adverts(const GameData& data) {
    std::vector<HouseAdvert> adverts;
    const PlayableVehicles& cars = data.playableVehicles;
    for (std::size_t car = 0; car < cars.vehicleNames.size(); ++car) {
        // A car the player owns is no longer for sale: its advert gives way to the others.
        adverts.push_back({cars.vehicleNames[car], "Waiting in the garage: buy it, paint it, tune it.",
                           [&cars, car] { return car >= cars.carUnlocked.size() || !cars.carUnlocked[car]; }});
    }
    for (const std::string& race : data.raceData.raceNames) {
        adverts.push_back({race, "Line up, take the lead, win the prize.", {}});
    }
    return adverts;
}

void HouseAdsSetup::install(Engine& engine, const GameData& data) {
    engine.provide<AdsSdk>(std::make_shared<HouseAdsSdk>(engine, adverts(data)));
}

}  // namespace ss
