#pragma once

#include "content/garage/GarageUiContext.h"
#include "content/garage/GarageUiWidgets.h"

#include <string>

namespace ss {

// The race selection window (`racesWindow`): the race's name, its picture between the paging
// arrows (`raceImage` entries, one per race, the circuit drawn from its centre line), over the
// picture of a locked race the lock sign with the unlock button (`raceLockedIcon`,
// `unlockRaceButton`, so the button is there only while a locked race is shown), the laps and
// racers with their buttons (`raceDetailsWindow`), the prize money of the first three places
// (`raceDetails`), and the way back, to free drive and into the race. Also the race unlock
// confirmation.
class GarageUiRaces {
public:
    static constexpr glm::vec2 kWindowSize{940.0f, 520.0f};
    static constexpr float kPictureSize = 340.0f;

    static std::string imageName(int race);  // "raceImage0"

    static void build(const GarageUiContext& context, GameObject& view);

private:
    // A count with a minus button at its left and a plus button at its right.
    struct Counter {
        std::string rowName;
        std::string labelName;
        Ref<Text> GarageSceneReference::*label;
        GarageUiWidgets::Action decrease;
        GarageUiWidgets::Action increase;
    };

    static void buildPicture(const GarageUiContext& context, GameObject& window);
    static void buildLock(const GarageUiContext& context, GameObject& frame);
    static void buildDetails(const GarageUiContext& context, GameObject& window);
    static void buildCounter(const GarageUiContext& context, GameObject& parent, float top, const Counter& counter);
};

}  // namespace ss
