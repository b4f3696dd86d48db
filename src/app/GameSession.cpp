#include "app/GameSession.h"

#include "data/GameData.h"
#include "platform/core/Engine.h"
#include "platform/store/ProfileDirectory.h"
#include "platform/store/ProfileStore.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ss {

GameSession::GameSession(const LaunchOptions& options, Log& log, std::shared_ptr<GameData> data, Culture culture,
                         std::ostream& out, std::ostream& err)
    : options_(options), log_(log), data_(std::move(data)), culture_(std::move(culture)), out_(out), err_(err) {}

GameSession::~GameSession() {
    if (!temporaryProfile_) return;
    std::error_code ignored;
    std::filesystem::remove_all(*temporaryProfile_, ignored);
}

std::filesystem::path GameSession::chooseProfile() {
    if (options_.profileDir || !options_.script) {
        return ProfileDirectory::prepare(ProfileEnvironment::fromProcess(options_.profileDir));
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "slipstream-script-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary profile in " + pattern);
    temporaryProfile_ = pattern;
    return *temporaryProfile_;
}

int GameSession::run() {
    const std::filesystem::path profile = chooseProfile();
    Engine::Services services;
    services.store = openProfileStore(profile, log_);
    Engine engine(log_, options_.seed, std::move(services));
    if (!options_.headless) {
        err_ << "slipstream: no window backend is built in yet; run with --headless\n";
        return 1;
    }
    const float frameSeconds = 1.0f / static_cast<float>(options_.fps);
    for (std::int64_t frame = 0; !engine.quitRequested() && (!options_.frames || frame < *options_.frames); ++frame) {
        engine.frame(frameSeconds);
    }
    return 0;
}

}  // namespace ss
