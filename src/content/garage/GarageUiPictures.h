#pragma once

#include <memory>
#include <string_view>

namespace ss {

class Engine;
class Image;
class Texture;

// The pictures of the garage's interface, drawn once a run and kept among the engine's
// resources: each race's circuit as the HUD's map draws its centre line, and the padlock of a
// locked race.
class GarageUiPictures {
public:
    static constexpr int kRacePictureSize = 320;
    static constexpr int kPadlockSize = 128;

    // Null when the game has no circuit for a race of that name.
    static std::shared_ptr<Texture> racePicture(Engine& engine, std::string_view raceName);
    // White on transparent, to be tinted.
    static std::shared_ptr<Texture> padlock(Engine& engine);

    static Image drawPadlock(int size);
};

}  // namespace ss
