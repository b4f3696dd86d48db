/*
 * Loads a content file through one shared function and, for the check command, reports the outcome
 * as a single line and an exit code. Because the check uses the same loader and name tables as the
 * game's start-up, a file that passes here is read the same way there.
 */
#include "app/ContentCommand.h"

#include "content/GameContentNames.h"
#include "data/ContentError.h"
#include "data/ContentLoader.h"

#include <fmt/format.h>

#include <cstddef>
#include <string_view>

namespace ss {
namespace {

constexpr int kExitContentError = 2;

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    // Only a count of exactly 1 takes the singular, so zero reads "0 cars".
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

}  // namespace

GameData loadGameDataOrThrow(const std::filesystem::path& file) {
    return ContentLoader::loadFile(file, gameContentNames());
}

int runContentCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    try {
        const GameData data = loadGameDataOrThrow(file);
        out << fmt::format("{}: ok: {}, {}, {}\n", file.string(),
                           counted(static_cast<std::size_t>(data.playableVehicles.numberOfCars), "car", "cars"),
                           counted(data.opponentVehicles.opponentNames.size(), "opponent", "opponents"),
                           counted(static_cast<std::size_t>(data.raceData.numberOfRaces), "race", "races"));
        return 0;
    } catch (const ContentError& error) {
        err << error.what() << '\n';
        return kExitContentError;
    }
}

}  // namespace ss
