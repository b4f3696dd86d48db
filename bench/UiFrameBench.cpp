// What one frame of a busy menu costs the CPU: 200 widgets holding 2,000 glyphs laid out by the UI
// system, turned into overlay quads for the scene renderer, and batched as the OpenGL device
// batches them, on the null device. Steady state: nothing changes between frames, so the glyph
// atlas is never rebuilt, no label is laid out again and nothing should be allocated.
#include "content/kit/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/NullRenderDevice.h"
#include "platform/video/OverlayBatcher.h"

// The tests' heap counter (it replaces the global operator new), shared rather than copied.
#include "support/AllocationCounter.cpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>

namespace ss {
namespace {

constexpr int kColumns = 5;
constexpr int kRows = 10;  // 50 cells of four widgets: a panel, a label, a button and a toggle
constexpr glm::vec2 kCell{256.0f, 72.0f};

// 41 glyphs a cell (blanks draw nothing): 21 in the label, 10 in the button's caption and 10 in
// the toggle's, so 2,050 in all.
void buildCell(UiKit& ui, GameObject& canvas, int column, int row) {
    using Place = UiKit::Place;
    GameObject& panel = ui.panel(fmt::format("Cell {} {}", column, row), canvas,
                                 Place::at({0.0f, 1.0f}, {kCell.x * column, -kCell.y * row}, kCell));
    ui.label("Label", panel, Place::at({0.0f, 1.0f}, {4.0f, -2.0f}, {248.0f, 22.0f}),
             fmt::format("Best lap time: {:02}:{:02}.123", row, column),
             {14.0f, {}, TextAnchor::MiddleLeft, FontStyle::Normal});
    ui.button("Button", panel, Place::at({0.0f, 0.0f}, {4.0f, 4.0f}, {120.0f, 44.0f}),
              fmt::format("Buy car {:04}", row * 10 + column));
    ui.toggle("Toggle", panel, Place::at({1.0f, 0.0f}, {-4.0f, 4.0f}, {120.0f, 32.0f}), "Nitro boost", true);
}

class UiFrame {
public:
    UiFrame()
        : input_(std::make_shared<Input>(log_)),
          inputSystem_(*input_),
          device_(
              std::make_shared<NullRenderDevice>(log_, glm::ivec2(1920, 1080), NullRenderDevice::Frames::Inspected)),
          renderer_(*device_),
          engine_(log_, 1, Engine::Services{nullptr, input_, nullptr, nullptr, device_}) {
        log_.setLevel(Log::Level::Warning);
        engine_.addSystem(inputSystem_);
        engine_.addSystem(renderer_);
        UiSystem::install(engine_, renderer_, FontLibrary::loadDefault());
        engine_.scenes().add("Menu", [](Scene& scene) {
            UiKit ui(scene);
            GameObject& canvas = ui.canvas("Canvas");
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) buildCell(ui, canvas, column, row);
            }
        });
        engine_.loadScene("Menu");
        for (int warmUp = 0; warmUp < 3; ++warmUp) run();
    }

    void run() {
        engine_.frame(1.0f / 60.0f);
        batcher_.build(renderer_.frame().overlay, device_->drawableSize());
    }
    std::size_t quads() const { return renderer_.frame().overlay.size(); }
    std::size_t batches() const { return batcher_.batches().size(); }

private:
    Log log_;
    std::shared_ptr<Input> input_;
    InputSystem inputSystem_;
    std::shared_ptr<NullRenderDevice> device_;
    SceneRenderer renderer_;
    Engine engine_;
    OverlayBatcher batcher_;
};

void BM_UiFrame200Widgets2000Glyphs(benchmark::State& state) {
    UiFrame frame;
    std::size_t allocations = 0;
    for (auto _ : state) {
        test::AllocationCounter counter;
        frame.run();
        allocations += counter.count();
    }
    state.counters["glyphs+images"] = static_cast<double>(frame.quads());
    state.counters["batches"] = static_cast<double>(frame.batches());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrame200Widgets2000Glyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
