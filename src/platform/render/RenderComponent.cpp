/*
 * Enters the component in the scene renderer's live set and takes it out again, doing nothing when
 * the engine has no such service.
 */
#include "platform/render/RenderComponent.h"

#include "platform/core/Engine.h"
#include "platform/render/SceneRenderer.h"

namespace ss {

void RenderComponent::joinSystems() {
    if (SceneRenderer* renderer = engine().findService<SceneRenderer>()) renderer->parts_.add(*this);
}

void RenderComponent::leaveSystems() {
    if (SceneRenderer* renderer = engine().findService<SceneRenderer>()) renderer->parts_.remove(*this);
}

}  // namespace ss
