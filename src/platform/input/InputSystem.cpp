/*
 * Runs one frame of input in the order Input needs: clear, feed, then smooth.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"

namespace ss {

void InputSystem::beginFrame(Engine& engine) {
    input_.beginFrame();
    std::vector<Injection> injections;
    // Emptying the queue first means an injection that calls inject() again lands in the next
    // frame and cannot disturb this loop.
    injections.swap(injections_);
    for (const Injection& injection : injections) injection(input_);
    if (pump_) pump_(input_);
    input_.update(engine.time().unscaledDeltaTime());
}

}  // namespace ss
