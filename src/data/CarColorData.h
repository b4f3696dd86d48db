#pragma once

#include <vector>

namespace ss {

// The colours of every car as the garage loaded or sold them; each channel is in 0..1 and each
// list holds one entry per car. Channels are declared red, blue, green; colours built from them
// are composed red, green, blue, opacity.
class CarColorData {
public:
    std::vector<float> redValues;
    std::vector<float> blueValues;
    std::vector<float> greenValues;
    std::vector<float> redGlowValues;
    std::vector<float> blueGlowValues;
    std::vector<float> greenGlowValues;
    std::vector<float> redGlassValues;
    std::vector<float> blueGlassValues;
    std::vector<float> greenGlassValues;
    std::vector<float> alphaGlassValues;
    std::vector<float> redBrakeValues;
    std::vector<float> blueBrakeValues;
    std::vector<float> greenBrakeValues;
    std::vector<float> redRimValues;
    std::vector<float> blueRimValues;
    std::vector<float> greenRimValues;
};

}  // namespace ss
