#pragma once

#include "data/ContentNames.h"

namespace ss {

// The names a content file may use: the game's synthesized sounds, car bodies and the input
// layer's keys.
ContentNames gameContentNames();

}  // namespace ss
