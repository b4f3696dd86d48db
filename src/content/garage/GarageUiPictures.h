#pragma once

#include <memory>
#include <string_view>

namespace ss {

class Engine;
class Image;
class Texture;

// The pictures of the garage's interface, drawn once a run and kept among the engine's
// resources: each circuit as the HUD's map draws its centre line, shown for every race run on it,
// and the padlock of a locked race.
class GarageUiPictures {
public:
    static constexpr int kRacePictureSize = 320;
    static constexpr int kPadlockSize = 128;

    // Null when the game has no circuit of that id.
    static std::shared_ptr<Texture> circuitPicture(Engine& engine, std::string_view circuitId);
    // White on transparent, to be tinted.
    static std::shared_ptr<Texture> padlock(Engine& engine);

    static Image drawPadlock(int size);
};

}  // namespace ss
