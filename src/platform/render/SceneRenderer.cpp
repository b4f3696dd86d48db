#include "platform/render/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/SceneWalk.h"

#include <algorithm>

namespace ss {

SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device) {}

void SceneRenderer::draw(Engine& engine) {
    collect(engine.scene());
    RenderFrame& frame = collector_.frame();
    const glm::ivec2 screenSize = device_.drawableSize();
    for (OverlayProducer* producer : overlayProducers_) producer->appendOverlay(engine, screenSize, frame.overlay);
    device_.render(frame);
}

void SceneRenderer::collect(const Scene& scene) {
    collector_.begin();
    SceneWalk::activeObjects(scene, [this](const GameObject& object) {
        return SceneWalk::runningComponents<RenderComponent>(object, [this](RenderComponent& part) {
            part.collect(collector_);
            return true;
        });
    });
    collector_.finish();
}

void SceneRenderer::addOverlayProducer(OverlayProducer& producer) {
    if (std::find(overlayProducers_.begin(), overlayProducers_.end(), &producer) == overlayProducers_.end()) {
        overlayProducers_.push_back(&producer);
    }
}

void SceneRenderer::removeOverlayProducer(OverlayProducer& producer) { std::erase(overlayProducers_, &producer); }

ScreenshotResult SceneRenderer::screenshot(const std::filesystem::path& file) { return device_.screenshot(file); }

}  // namespace ss
