#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"

#include <functional>
#include <vector>

namespace ss {

// Brings the frame's input into `Input` at the start of every frame: first what was injected
// since the last frame (the scenario runner presses keys this way), then the device events the
// pump delivers (the window's event queue; nothing in headless runs), then the axis smoothing.
class InputSystem : public EngineSystem {
public:
    using Pump = std::function<void(Input&)>;
    using Injection = std::function<void(Input&)>;

    explicit InputSystem(Input& input) : input_(input) {}

    void setPump(Pump pump) { pump_ = std::move(pump); }
    // Runs at the start of the next frame, after the previous frame's edges are cleared.
    void inject(Injection injection) { injections_.push_back(std::move(injection)); }

    void beginFrame(Engine& engine) override;

private:
    Input& input_;
    Pump pump_;
    std::vector<Injection> injections_;
};

}  // namespace ss
