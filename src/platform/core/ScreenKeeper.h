#pragma once

#include <functional>
#include <utility>

namespace ss {

// Keeps the device's screen from dimming and locking while the game asks, for what a player
// watches without touching it (a race). The application provides it as the engine's service with
// what the device does to keep its screen on (a browser page's wake lock); where that is nothing
// (the desktop, headless) the requests are only counted.
class ScreenKeeper {
public:
    // Called with true when the first request comes, with false when the last one goes.
    using Keep = std::function<void(bool on)>;

    explicit ScreenKeeper(Keep keep = {}) : keep_(std::move(keep)) {}

    void request();
    void release();
    bool keptOn() const { return requests_ > 0; }

private:
    Keep keep_;
    int requests_ = 0;
};

}  // namespace ss
