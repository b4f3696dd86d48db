#pragma once

#include "data/ContentNames.h"
#include "data/GameData.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace ss {

// Builds the game's data assets from the content file (TOML). There is one table per asset
// ([PlayableVehicles], [OpponentVehicles], [RaceData], [AudioData], [InputData]) with keys named
// after the asset's fields and per-car or per-race values as arrays, plus the scene settings
// [Garage] and [Ads]. Values the game fills in at run time (upgrade levels, colours, the race
// scene's copy of the saved progress) are not in the file; their lists are sized per car here.
// A broken or inconsistent file raises ContentError at the first fault found.
class ContentLoader {
public:
    static GameData loadFile(const std::filesystem::path& file, const ContentNames& names = {});

    // `fileName` is the name the messages give the text.
    static GameData loadText(std::string_view text, const std::string& fileName, const ContentNames& names = {});
};

}  // namespace ss
