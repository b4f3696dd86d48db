/*
 * Builds the start gantry as two separate scene objects. One carries the steel posts, beam and
 * hangers, the other the housing, lamps, lamp covers, startLights component and speaker. Both take
 * the same pose, whose position is the middle of the beam's underside, so heights are measured
 * down from there. The build hands startLights its covers and sounds, and the light sequence
 * itself runs in that component.
 */
#include "content/tracks/StartLightsGantry.h"

#include "content/kit/SceneKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/MeshBuilder.h"
#include "race/startLights.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace ss {

namespace {

constexpr float kPostWidth = 0.45f;
constexpr float kBeamHeight = 0.5f;
constexpr glm::vec3 kHousingSize{3.6f, 1.3f, 0.5f};
// Covers are 0.42 in radius, so at 1.15 apart they don't overlap, and the outer ones end at 1.57,
// inside the housing's half width of 1.8.
constexpr float kLampSpacing = 1.15f;
constexpr float kLampRadius = 0.4f;
constexpr float kLampDepth = 0.06f;
// The display hangs this far under the beam, low enough for the chase view from the grid to see
// it under the HUD along the top of the screen.
constexpr float kDisplayDrop = 3.0f;
constexpr float kHangerWidth = 0.12f;

const glm::vec4 kSteel{0.30f, 0.31f, 0.34f, 1.0f};
const glm::vec4 kHousing{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kCover{0.14f, 0.14f, 0.15f, 1.0f};

// A round lamp face looking along +z.
MeshData lampFace(float radius) {
    MeshData disc = MeshBuilder::cylinder(radius, kLampDepth, 20);
    MeshData turned;
    // The quarter turn about x swings the cylinder's y axis onto +z.
    turned.append(disc, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    return turned;
}

std::shared_ptr<Material> glowing(const glm::vec4& colour) {
    std::shared_ptr<Material> material = SceneKit::material(colour);
    // Unlit, so a lamp shows its full colour whatever light falls on it.
    material->unlit = true;
    return material;
}

}  // namespace

float StartLightsGantry::greenLightAt() {
    // Summed from startLights' own waits, so the result follows when those constants change.
    return startLights::kFirstWait + startLights::kRedWait + startLights::kYellowWait;
}

void StartLightsGantry::build(Scene& scene, const TrackPlacements::Pose& pose, float span) {
    SceneKit kit(scene);
    const std::shared_ptr<Material> steel = SceneKit::material(kSteel, 0.4f, 0.2f);
    // The gantry's object sits on the beam; its posts reach down to the road.
    GameObject& gantry = scene.createObject(std::string(kGantryName));
    gantry.transform().setPositionAndRotation(pose.position, pose.rotation);
    const float height = TrackPlacements::kGantryHeight;  // the beam is this far above the road
    const float postHeight = height + kBeamHeight;
    for (const float side : {-0.5f, 0.5f}) {
        // Centred so that the foot lies at -height, on the road, and the top at kBeamHeight, level
        // with the beam's top.
        kit.meshObject("Gantry Post", MeshBuilder::box({kPostWidth, postHeight, kPostWidth}), steel,
                       {side * span, 0.5f * postHeight - height, -0.4f}, &gantry.transform());
    }
    // Posts are centred on the ends of the span, so one extra post width brings the beam flush
    // with their outer faces.
    kit.meshObject("Gantry Beam", MeshBuilder::box({span + kPostWidth, kBeamHeight, kPostWidth}), steel,
                   {0.0f, 0.5f * kBeamHeight, -0.4f}, &gantry.transform());

    // Length from the beam's underside to the housing's top: 3.0 - 0.65 = 2.35.
    const float hanger = kDisplayDrop - 0.5f * kHousingSize.y;
    for (const float side : {-1.0f, 1.0f}) {
        kit.meshObject("Gantry Hanger", MeshBuilder::box({kHangerWidth, hanger, kHangerWidth}), steel,
                       {side * kLampSpacing, -0.5f * hanger, 0.0f}, &gantry.transform());
    }

    GameObject& display = scene.createObject(std::string(kDisplayName));
    // Not a child of the gantry, so the steelwork stays when the display is taken down. The drop
    // is along world up.
    display.transform().setPositionAndRotation(pose.position - math::kUp * kDisplayDrop, pose.rotation);
    kit.meshObject("Housing", MeshBuilder::box(kHousingSize), SceneKit::material(kHousing, 0.3f, 0.1f), glm::vec3(0.0f),
                   &display.transform());
    const std::shared_ptr<Mesh> lamp = kit.mesh(lampFace(kLampRadius));
    const std::shared_ptr<Mesh> cover = kit.mesh(lampFace(kLampRadius * 1.05f));
    const std::shared_ptr<Material> coverMaterial = SceneKit::material(kCover, 0.5f, 0.3f);
    startLights& lights = display.addComponent<startLights>();
    struct Lamp {
        const char* name;
        glm::vec4 colour;
        Ref<GameObject>* cover;
    };
    // Each entry points at the startLights field that receives its cover in the loop below.
    const Lamp lamps[] = {{"red", {1.0f, 0.12f, 0.08f, 1.0f}, &lights.red},
                          {"yellow", {1.0f, 0.78f, 0.10f, 1.0f}, &lights.yellow},
                          {"green", {0.15f, 1.0f, 0.30f, 1.0f}, &lights.green}};
    // The display looks back at the grid, so its +x is the drivers' left: red on their left.
    float x = kLampSpacing;
    const float front = 0.5f * kHousingSize.z;
    for (const Lamp& entry : lamps) {
        GameObject& glow = kit.meshObject(std::string(entry.name) + " Lamp", lamp, glowing(entry.colour),
                                          {x, 0.0f, front + 0.5f * kLampDepth}, &display.transform());
        glow.getComponent<MeshRenderer>()->castShadows = false;
        // Lamp and cover are stacked along z: the lamp fills 0.25 to 0.31 and the cover 0.31 to
        // 0.37, so their faces never share a depth and flicker.
        GameObject& shade = kit.meshObject(entry.name, cover, coverMaterial, {x, 0.0f, front + 1.5f * kLampDepth},
                                           &display.transform());
        shade.getComponent<MeshRenderer>()->castShadows = false;
        *entry.cover = shade;
        // Lamps run from +1.15 through 0 to -1.15, in the table's order.
        x -= kLampSpacing;
    }
    const Resources& clips = scene.engine().resources();
    lights.redSound = clips.find<const AudioClip>(kRedSoundName);
    lights.yellowSound = clips.find<const AudioClip>(kYellowSoundName);
    lights.greenSound = clips.find<const AudioClip>(kGreenSoundName);
    AudioSource& speaker = display.addComponent<AudioSource>();
    // The speaker must stay silent until a lamp comes on.
    speaker.setPlayOnAwake(false);
}

}  // namespace ss
