#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>

namespace ss {

class Engine;

// A load that takes a while in game time: the house ads' stand-in for a network round trip. It
// halts while the game is paused, is dropped when the scene changes (its requester belongs to
// the scene that ends), and ends without a word when cancelled or when its holder ends.
class SimulatedLoad {
public:
    SimulatedLoad() = default;
    // The scheduled call refers to this instance: it stays where it was made.
    SimulatedLoad(const SimulatedLoad&) = delete;
    SimulatedLoad& operator=(const SimulatedLoad&) = delete;

    // Runs `done` after `seconds` of game time; a load already waiting is cancelled first.
    void start(Engine& engine, float seconds, std::function<void()> done);
    void cancel() { timer_.reset(); }
    bool pending() const { return timer_ != nullptr; }

private:
    // The owner of the scheduled call: while it lives the call stands, once it is gone the
    // scheduler skips the call, so `done` never runs for a load that was cancelled.
    std::unique_ptr<Object> timer_;
};

}  // namespace ss
