#pragma once

#include "content/cars/CarMaterials.h"
#include "content/cars/CarModel.h"
#include "platform/video/Mesh.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace ss {

class GameObject;
class ParticleSystem;
class RenderDevice;
class Scene;
class Transform;

// The visible side of a car, built under an object whose origin is the model's (on the ground,
// between the axles): the body parts, the four wheels, brake callipers, lamps, and the particle
// emitters of the neon glow, exhaust smoke, nitro flame, tyre smoke and fence sparks. The car
// templates add physics and behaviour to it; the garage's display model can use it as it is.
class CarVisuals {
public:
    static constexpr std::string_view kBodyName = "Body";
    static constexpr std::string_view kBrakeLightsName = "Brake Lights";
    static constexpr std::string_view kReverseLightsName = "Reverse Lights";
    static constexpr std::string_view kGlowName = "Neon Glow";
    static constexpr std::string_view kTyreSmokeName = "Tyre Smoke";
    static constexpr std::string_view kExhaustName = "Exhaust Smoke";
    static constexpr std::string_view kNitroFlameName = "Nitro Flame";
    static constexpr std::string_view kFlameJetName = "Flame Jet";  // one at each exhaust tip
    static constexpr std::string_view kSparksName = "Sparks";
    static constexpr std::string_view kWheelNamePrefix = "Wheel ";        // + index, the spinning wheel
    static constexpr std::string_view kCalliperNamePrefix = "Calliper ";  // + index
    static constexpr std::string_view kRimBlurName = "Rim Blur";          // the rim as it looks at speed
    static constexpr std::string_view kShadowCasterName = "Shadow Caster";
    static constexpr std::string_view kFarTyreName = "Far Tyre";  // a wheel's stand-in beyond the detail distance
    static constexpr float kGlowOpacity = 0.1f;                   // the neon glow's particle opacity

    // A body's meshes on the render device, made once and shared by every car with that body.
    struct Meshes {
        std::vector<std::shared_ptr<Mesh>> parts;  // one per model part, same order
        std::array<std::vector<std::shared_ptr<Mesh>>, CarModel::kWheelCount> spinning;
        std::array<std::vector<std::shared_ptr<Mesh>>, CarModel::kWheelCount> fixed;
        std::shared_ptr<Mesh> rimBlur;
        std::shared_ptr<Mesh> shadowCaster;  // the whole car's silhouette in one mesh
        std::shared_ptr<Mesh> farTyre;       // a plain drum that stands for a wheel seen from afar
    };
    static Meshes upload(RenderDevice& device, const CarModel& model);

    // What the car's behaviour needs to reach.
    struct Parts {
        GameObject* body = nullptr;
        std::array<GameObject*, CarModel::kWheelCount> wheels{};     // posed by the drive model
        std::array<GameObject*, CarModel::kWheelCount> callipers{};  // follow the wheels, never spin
        std::array<GameObject*, CarModel::kWheelCount> rims{};       // the detailed rims
        std::array<GameObject*, CarModel::kWheelCount> rimBlurs{};   // shown instead at speed
        GameObject* brakeLights = nullptr;                           // hidden until the car brakes
        GameObject* reverseLights = nullptr;                         // hidden until the car reverses
        ParticleSystem* glow = nullptr;
        ParticleSystem* tyreSmoke = nullptr;  // emits only when told
        GameObject* nitroFlame = nullptr;     // hidden until nitro burns
        GameObject* sparks = nullptr;         // hidden until the car scrapes a fence
    };

    static Parts build(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                       const CarMaterials& materials, const CarMaterials::Colours& colours);

private:
    static void buildBody(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                          const CarMaterials& materials, const CarMaterials::Colours& colours, Parts& parts);
    static void buildWheels(Scene& scene, Transform& root, const CarModel& model, const Meshes& meshes,
                            const CarMaterials& materials, const CarMaterials::Colours& colours, Parts& parts);
    static void buildEmitters(Scene& scene, Transform& root, const CarModel& model, Parts& parts);
};

}  // namespace ss
