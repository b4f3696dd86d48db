#pragma once

#include "content/tracks/TrackPlacements.h"

#include <string_view>

namespace ss {

class Scene;

// The start-light gantry over the grid: posts either side of the road and a beam between them
// ("Start Gantry"), and hung a couple of metres under the beam the light display ("Start Lights") with the
// `startLights` component, facing the grid. The display's red, yellow and green lamps glow behind
// dark covers (the objects `red`, `yellow` and `green`): the display lights a lamp by hiding its
// cover, so its sequence reads as red, then yellow, then green, and it takes itself down
// startLights' run time after the scene starts, sounding "Start Light Red", "Start Light Yellow"
// and "Start Light Green" as each lamp comes on.
class StartLightsGantry {
public:
    static constexpr std::string_view kGantryName = "Start Gantry";
    static constexpr std::string_view kDisplayName = "Start Lights";
    static constexpr std::string_view kRedSoundName = "Start Light Red";
    static constexpr std::string_view kYellowSoundName = "Start Light Yellow";
    static constexpr std::string_view kGreenSoundName = "Start Light Green";

    // Seconds after the scene starts at which the green lamp comes on.
    static float greenLightAt();

    // `pose` is the gantry's (from TrackPlacements::startLights), `span` the beam's length.
    static void build(Scene& scene, const TrackPlacements::Pose& pose, float span);
};

}  // namespace ss
