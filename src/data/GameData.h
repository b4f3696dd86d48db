#pragma once

#include "data/AdsSettings.h"
#include "data/AudioData.h"
#include "data/CarColorData.h"
#include "data/GarageSettings.h"
#include "data/InputData.h"
#include "data/OpponentVehicles.h"
#include "data/PlayableVehicles.h"
#include "data/RaceData.h"

namespace ss {

// The game's content: the one shared instance of every data asset and the scene settings. It is
// made once at start from the content file and handed to the scenes by reference; what they
// change stays changed for the rest of the run (the garage hands the racer count to the race
// this way) and is never written back to the file. It can be neither copied nor moved, so every
// reference to an asset stays valid and refers to the one instance.
class GameData {
public:
    GameData(PlayableVehicles playableVehicles, OpponentVehicles opponentVehicles, RaceData raceData,
             CarColorData carColorData, AudioData audioData, InputData inputData, GarageSettings garageSettings,
             AdsSettings adsSettings);

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    PlayableVehicles playableVehicles;
    OpponentVehicles opponentVehicles;
    RaceData raceData;
    CarColorData carColorData;
    AudioData audioData;
    InputData inputData;
    GarageSettings garageSettings;
    AdsSettings adsSettings;
};

}  // namespace ss
