#pragma once

#include "platform/core/Math.h"
#include "platform/video/Material.h"
#include "platform/video/Mesh.h"
#include "platform/video/MeshData.h"
#include "platform/video/SceneEnvironment.h"

#include <memory>
#include <string>
#include <string_view>

namespace ss {

class Camera;
class GameObject;
class Light;
class RenderEnvironment;
class Scene;
class Transform;

// The scene builders' way of making the 3D side of a scene: meshes on the scene's render device,
// materials, shown mesh objects, the main camera, the sun and the sky. Object names are the ones
// below unless the caller gives its own.
class SceneKit {
public:
    static constexpr std::string_view kMainCameraName = "Main Camera";
    static constexpr std::string_view kSunName = "Sun";
    static constexpr std::string_view kEnvironmentName = "Environment";

    explicit SceneKit(Scene& scene);

    Scene& scene() const { return scene_; }

    // A mesh on the engine's render device, to share between objects.
    std::shared_ptr<Mesh> mesh(const MeshData& data) const;
    // A lit opaque surface; share it between renderers that should change together.
    static std::shared_ptr<Material> material(const glm::vec4& colour, float smoothness = 0.2f, float specular = 0.1f);

    // A new object at `localPosition` (in its parent, or the world) drawing the mesh in the material.
    GameObject& meshObject(std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           const Vec3& localPosition = Vec3(0.0f), Transform* parent = nullptr);
    GameObject& meshObject(std::string name, const MeshData& data, std::shared_ptr<Material> material,
                           const Vec3& localPosition = Vec3(0.0f), Transform* parent = nullptr);

    // The camera the scene is seen through: tagged "MainCamera", with the scene's audio listener,
    // at `position` looking at `target`.
    Camera& mainCamera(const Vec3& position, const Vec3& target, float fieldOfView = 60.0f);
    // The directional sun, its light travelling along `direction`.
    Light& sun(const Vec3& direction, float intensity = 1.0f, const glm::vec3& colour = SunLight{}.colour);
    // Ambient light, fog and sky.
    RenderEnvironment& environment(const AmbientLight& ambient = {}, const Fog& fog = {}, const Sky& sky = {});

private:
    Scene& scene_;
};

}  // namespace ss
