#pragma once

#include <functional>
#include <string_view>

namespace ss {

// The names a content file may use for things the game builds in code: synthesized sounds,
// car bodies, key names, circuits and the scenes the garage's free drive may open. The loader
// refuses any other, so a typo stops the start instead of silencing the music or leaving a race
// without a scene. An empty check accepts everything (data-only tests).
struct ContentNames {
    std::function<bool(std::string_view)> isSound;
    std::function<bool(std::string_view)> isCarModel;
    std::function<bool(std::string_view)> isKeyName;
    std::function<bool(std::string_view)> isCircuit;
    std::function<bool(std::string_view)> isFreeDriveScene;
};

}  // namespace ss
