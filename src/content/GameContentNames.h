#pragma once

#include "data/ContentNames.h"

namespace ss {

// The names a content file may use: the game's synthesized sounds, car bodies, the input layer's
// keys, the circuits races run on and the scenes free drive may open.
ContentNames gameContentNames();

}  // namespace ss
