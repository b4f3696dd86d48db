#pragma once

#include "data/GameData.h"

#include <filesystem>
#include <ostream>

namespace ss {

// `slipstream content check FILE`: loads the content file as the game would and prints a
// one-line summary ("content/game.toml: ok: 6 cars, 12 opponents, 5 races") on `out`, exit 0;
// or the fault ("content/game.toml:42: RaceData.raceLaps: ...") on `err`, exit 2.
int runContentCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// The game's start-up load: the content file's data, or ContentError naming the fault.
GameData loadGameDataOrThrow(const std::filesystem::path& file);

}  // namespace ss
