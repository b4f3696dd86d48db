#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/video/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class GameData;
class RG_RotateAround;
class Scene;

// The garage's showroom: a seamless studio floor that fades into a soft backdrop, a turntable
// with a lit rim, a warm key light high in front of the car, and on the turntable the display
// model of every player car (all hidden; the garage manager shows the car on display). A display
// model draws with its car's shared materials (CarMaterials), so a colour put on it is the colour
// of the car in the next race; its neon glow is an emitter of its own, which the garage colours
// with the template's.
//
// The main camera orbits the car (RG_RotateAround): the player drags to turn it and pinches to
// move it nearer or further, and while nobody drags it turns slowly on its own. A press that
// starts on a widget (a slider being dragged, say) leaves the camera where it is.
class Showroom {
public:
    static constexpr std::string_view kTurntableName = "Turntable";
    static constexpr std::string_view kCameraTargetName = "Camera Target";
    static constexpr Vec3 kCameraTarget{0.0f, 0.6f, 0.0f};
    static constexpr float kCameraDistance = 7.0f;
    static constexpr float kCameraPitch = 10.0f;   // degrees above the horizon at the start
    static constexpr float kCameraYaw = 215.0f;    // front three-quarter view of the car
    static constexpr float kAutoTurnSpeed = 0.6f;  // RG_RotateAround::rotationSpeed: 3 degrees a second

    // "sceneCarModel0", "sceneCarGlowLight0", ... as the garage manager's fields name them.
    static std::string modelName(int car);
    static std::string glowName(int car);

    // What the garage is given, per car, entry for entry with PlayableVehicles: the display models
    // and their glows for the garage manager, the shared materials and the templates' glows for
    // PlayableVehicles' lists.
    struct Built {
        std::vector<Ref<GameObject>> models;             // sceneCarModel
        std::vector<Ref<ParticleSystem>> glows;          // sceneCarGlowLight
        std::vector<std::shared_ptr<Material>> paint;    // carMaterial
        std::vector<std::shared_ptr<Material>> brake;    // brakeMaterial
        std::vector<std::shared_ptr<Material>> rim;      // rimMaterial
        std::vector<std::shared_ptr<Material>> glass;    // glassMaterial
        std::vector<Ref<ParticleSystem>> templateGlows;  // carGlowLight; empty entries without templates
        Ref<RG_RotateAround> camera;
    };

    // Throws std::invalid_argument naming the car when its body is unknown (the content loader
    // refuses such a file first).
    static Built build(Scene& scene, const GameData& data);

private:
    static void buildStudio(Scene& scene);
    static GameObject& buildTurntable(Scene& scene);
    static void buildDisplayModels(Scene& scene, const GameData& data, GameObject& turntable, Built& built);
    static Ref<RG_RotateAround> buildCamera(Scene& scene);
};

}  // namespace ss
