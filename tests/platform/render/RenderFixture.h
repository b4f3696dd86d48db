#pragma once

#include "platform/core/EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/NullRenderDevice.h"

#include <memory>
#include <string>

namespace ss::testing {

// An engine drawing through a headless device, with helpers for the objects most tests need.
class RenderFixture : public EngineFixture {
protected:
    RenderFixture() { engine.addSystem(renderer); }

    static std::shared_ptr<Material> makeMaterial(const glm::vec4& colour) {
        auto material = std::make_shared<Material>();
        material->colour = colour;
        return material;
    }

    GameObject& meshObject(std::string name, std::shared_ptr<Material> material, const Vec3& position = Vec3(0.0f),
                           Transform* parent = nullptr) {
        GameObject& object = scene().createObject(std::move(name), parent);
        object.transform().setPosition(position);
        object.addComponent<MeshRenderer>(box, std::move(material));
        return object;
    }

    Camera& cameraObject(std::string name, const Vec3& position = Vec3(0.0f), const Vec3& euler = Vec3(0.0f)) {
        GameObject& object = scene().createObject(std::move(name));
        object.transform().setPositionAndRotation(position, math::euler(euler));
        return object.addComponent<Camera>();
    }

    // A component configured before it wakes, as a scene or template would have it.
    template <typename T, typename Configure>
    T& configured(std::string objectName, Configure configure) {
        Scene::BuildScope build(scene());
        T& component = scene().createObject(std::move(objectName)).template addComponent<T>();
        configure(component);
        return component;
    }

    // Draws one frame of 1/60 s and returns what was drawn.
    const RenderFrame& drawFrame() {
        frames(1);
        return renderer.frame();
    }

    NullRenderDevice device{log, {1280, 720}, NullRenderDevice::Frames::Inspected};
    SceneRenderer renderer{device};
    std::shared_ptr<Mesh> box = device.createMesh(MeshBuilder::box({1.0f, 1.0f, 1.0f}));
};

}  // namespace ss::testing
