#pragma once

#include <functional>
#include <string_view>

namespace ss {

// The names a content file may use for things the game builds in code: synthesized sounds,
// car bodies and key names. The loader refuses any other, so a typo stops the start instead of
// silencing the music. An empty check accepts everything (data-only tests).
struct ContentNames {
    std::function<bool(std::string_view)> isSound;
    std::function<bool(std::string_view)> isCarModel;
    std::function<bool(std::string_view)> isKeyName;
};

}  // namespace ss
