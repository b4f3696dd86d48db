/*
 * Turns plain values into objects of one scene, which is held by reference and so must outlive the
 * kit. Mesh data goes through the engine's video device to become a mesh, which is paired with a
 * material on a new object's renderer. The camera, sun and environment follow the same pattern:
 * create an object, place or aim it if needed, add the component, then fill in its fields. The
 * references returned are to what the scene created, so callers can adjust it further.
 */
#include "content/kit/SceneKit.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/video/RenderDevice.h"

namespace ss {

SceneKit::SceneKit(Scene& scene) : scene_(scene) {}

std::shared_ptr<Mesh> SceneKit::mesh(const MeshData& data) const { return scene_.engine().video().createMesh(data); }

// Each call allocates a new material, so two calls with equal values still give materials that
// change independently.
std::shared_ptr<Material> SceneKit::material(const glm::vec4& colour, float smoothness, float specular) {
    auto made = std::make_shared<Material>();
    made->colour = colour;
    made->smoothness = smoothness;
    made->specular = specular;
    return made;
}

GameObject& SceneKit::meshObject(std::string name, std::shared_ptr<Mesh> shownMesh, std::shared_ptr<Material> material,
                                 const Vec3& localPosition, Transform* parent) {
    GameObject& object = scene_.createObject(std::move(name), parent);
    object.transform().setLocalPosition(localPosition);
    object.addComponent<MeshRenderer>(std::move(shownMesh), std::move(material));
    return object;
}

// Creates a new mesh on every call; to draw one shape many times, call mesh() once and pass the
// result to the other overload.
GameObject& SceneKit::meshObject(std::string name, const MeshData& data, std::shared_ptr<Material> material,
                                 const Vec3& localPosition, Transform* parent) {
    return meshObject(std::move(name), mesh(data), std::move(material), localPosition, parent);
}

Camera& SceneKit::mainCamera(const Vec3& position, const Vec3& target, float fieldOfView) {
    GameObject& object = scene_.createObject(std::string(kMainCameraName));
    object.setTag(std::string(Camera::kMainCameraTag));
    object.transform().setPosition(position);
    // The position has to be set first, because the direction to the target depends on where the
    // camera stands.
    object.transform().lookAt(target);
    Camera& camera = object.addComponent<Camera>();
    camera.fieldOfView = fieldOfView;
    object.addComponent<AudioListener>();
    return camera;
}

Light& SceneKit::sun(const Vec3& direction, float intensity, const glm::vec3& colour) {
    GameObject& object = scene_.createObject(std::string(kSunName));
    // Only the facing is set: a directional light shines the same way everywhere, so its position
    // does not matter.
    object.transform().setForward(direction);
    Light& light = object.addComponent<Light>();
    light.intensity = intensity;
    light.colour = colour;
    return light;
}

RenderEnvironment& SceneKit::environment(const AmbientLight& ambient, const Fog& fog, const Sky& sky) {
    RenderEnvironment& environment =
        scene_.createObject(std::string(kEnvironmentName)).addComponent<RenderEnvironment>();
    environment.ambient = ambient;
    environment.fog = fog;
    environment.sky = sky;
    return environment;
}

}  // namespace ss
