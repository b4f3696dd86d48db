/*
 * Waits on the engine's scheduler through a throwaway owner object; replacing or resetting that
 * object drops the waiting call.
 */
#include "platform/ads/SimulatedLoad.h"

#include "platform/core/Engine.h"

#include <utility>

namespace ss {

void SimulatedLoad::start(Engine& engine, float seconds, std::function<void()> done) {
    timer_ = std::make_unique<Object>();
    engine.scheduler().after(*timer_, seconds, [this, done = std::move(done)] {
        // Cleared before `done` runs, so pending() is already false there.
        timer_.reset();
        done();
    });
}

}  // namespace ss
