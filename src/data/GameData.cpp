/*
 * Assembles the loaded assets into the single GameData object.
 */
#include "data/GameData.h"

#include <utility>

namespace ss {

// Each asset arrives by value and is moved into place. Parameters share the members' names; inside
// the parentheses the name means the parameter.
GameData::GameData(PlayableVehicles playableVehicles, OpponentVehicles opponentVehicles, RaceData raceData,
                   CarColorData carColorData, AudioData audioData, InputData inputData, GarageSettings garageSettings,
                   AdsSettings adsSettings)
    : playableVehicles(std::move(playableVehicles)),
      opponentVehicles(std::move(opponentVehicles)),
      raceData(std::move(raceData)),
      carColorData(std::move(carColorData)),
      audioData(std::move(audioData)),
      inputData(std::move(inputData)),
      garageSettings(std::move(garageSettings)),
      adsSettings(std::move(adsSettings)) {}

}  // namespace ss
