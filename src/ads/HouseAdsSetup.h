#pragma once

#include "platform/ads/HouseAdvert.h"

#include <vector>

namespace ss {

class Engine;
class GameData;

// The house ads of the desktop build: adverts for the game's own cars and races.
class HouseAdsSetup {
public:
    // One advert per car, then one per race, in content order; a car's is wanted only while the
    // player does not own it (the data lives for the run and is read when the advert comes round).
    static std::vector<HouseAdvert> adverts(const GameData& data);
    // Installs a HouseAdsSdk with those adverts as the engine's advertising SDK.
    static void install(Engine& engine, const GameData& data);
};

}  // namespace ss
