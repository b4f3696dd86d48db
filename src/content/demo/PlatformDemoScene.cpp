/*
 * Assembles the demo scene in code: sky and light, the turning centre piece, the fountain, sound,
 * and two panels of interface. The pieces meet in one PlatformDemo component, which is created
 * after the objects it turns and switches, and before the sound and panels, whose builders take it
 * as an argument and store their own widgets in it. The widgets call back into that component, so
 * the scene has no behaviour of its own here. The ring's mesh is generated locally.
 */
#include "content/demo/PlatformDemoScene.h"

#include "content/demo/PlatformDemo.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/GameSounds.h"
#include "content/kit/SceneKit.h"
#include "content/kit/UiKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/MeshBuilder.h"

#include <cmath>

namespace ss {
namespace {

using Place = UiKit::Place;

constexpr float kPanelMargin = 24.0f;

// A ring about the y axis: `major` from the centre to the middle of the tube, `minor` the tube's radius.
MeshData torus(float major, float minor, int rings = 48, int sides = 20) {
    // The loops run to and including the last ring and side, so the vertices on both seams are
    // doubled: they share a position and normal but need u or v of 1 instead of 0 for the texture
    // to close. With the default 48 rings and 20 sides that makes 49 * 21 = 1029 vertices.
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float u = 2.0f * math::kPi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int side = 0; side <= sides; ++side) {
            const float v = 2.0f * math::kPi * static_cast<float>(side) / static_cast<float>(sides);
            const glm::vec3 normal{std::cos(u) * std::cos(v), std::sin(v), std::sin(u) * std::cos(v)};
            mesh.positions.push_back(glm::vec3(std::cos(u) * major, 0.0f, std::sin(u) * major) + minor * normal);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(static_cast<float>(ring) / static_cast<float>(rings),
                                  static_cast<float>(side) / static_cast<float>(sides));
        }
    }
    // A ring takes sides + 1 vertices because of the doubled seam: with 20 sides, ring 1, side 2
    // is vertex 1 * 21 + 2 = 23.
    const auto index = [sides](int ring, int side) { return static_cast<std::uint32_t>(ring * (sides + 1) + side); };
    for (int ring = 0; ring < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            const std::uint32_t a = index(ring, side), b = index(ring + 1, side);
            const std::uint32_t c = index(ring + 1, side + 1), d = index(ring, side + 1);
            // Two triangles fill the quad a, b, c, d. Their order makes (c - a) x (b - a) point
            // out of the tube, the same way as the vertex normals; swapping two indices would turn
            // the face inside out.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
        }
    }
    return mesh;
}

void buildSkyAndLight(SceneKit& world) {
    Fog fog;
    fog.mode = FogMode::Linear;
    // The same colour as the sky's horizon below, so that distant ground fades into the sky
    // without a visible edge. Change the two together.
    fog.colour = {0.80f, 0.86f, 0.93f};
    fog.start = 25.0f;
    fog.end = 140.0f;
    Sky sky;
    sky.zenithColour = {0.24f, 0.45f, 0.82f};
    sky.horizonColour = {0.80f, 0.86f, 0.93f};
    world.environment(AmbientLight{}, fog, sky);
    world.sun({-0.45f, -0.7f, 0.55f}, 1.1f);
    // Looking a little to the left of the centre piece keeps it clear of the panel on the left.
    world.mainCamera({0.0f, 2.6f, -7.5f}, {-1.4f, 1.1f, 0.0f}, 55.0f);
}

GameObject& buildCentrePiece(SceneKit& world, const std::shared_ptr<Material>& paint) {
    world.meshObject("Ground", MeshBuilder::plane({120.0f, 120.0f}),
                     SceneKit::material({0.36f, 0.47f, 0.33f, 1.0f}, 0.05f, 0.02f));
    world.meshObject("Pedestal", MeshBuilder::cylinder(1.3f, 0.5f, 48),
                     SceneKit::material({0.30f, 0.32f, 0.37f, 1.0f}, 0.4f, 0.2f), {0.0f, 0.25f, 0.0f});
    GameObject& spinner = world.scene().createObject("Spinner");
    // Ring, core and orbiting ball are children of this object, so turning it carries all three.
    // The upright ring reaches 0.95 + 0.24 = 1.19 from the centre, which puts its lowest point at
    // 1.75 - 1.19 = 0.56, just above the pedestal. The ball's inner edge, at 1.55 - 0.16 = 1.39,
    // clears the ring.
    spinner.transform().setPosition({0.0f, 1.75f, 0.0f});
    GameObject& ring = world.meshObject("Ring", torus(0.95f, 0.24f), paint, Vec3(0.0f), &spinner.transform());
    ring.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // stand the ring up
    world.meshObject("Core", MeshBuilder::sphere(0.38f, 16, 32),
                     SceneKit::material({0.86f, 0.88f, 0.92f, 1.0f}, 0.85f, 0.6f), Vec3(0.0f), &spinner.transform());
    world.meshObject("Orbit", MeshBuilder::sphere(0.16f), paint, {1.55f, 0.0f, 0.0f}, &spinner.transform());
    return spinner;
}

ParticleSystem& buildFountain(SceneKit& world) {
    world.meshObject("Basin", MeshBuilder::cylinder(0.7f, 0.25f, 32), SceneKit::material({0.55f, 0.57f, 0.6f, 1.0f}),
                     {2.9f, 0.125f, 1.8f});
    GameObject& jet = world.scene().createObject("Fountain");
    jet.transform().setPosition({2.9f, 0.3f, 1.8f});
    jet.transform().setForward(math::kUp);
    ParticleSystem& particles = jet.addComponent<ParticleSystem>();
    particles.startColour = {0.62f, 0.84f, 1.0f, 0.9f};
    particles.startSize = {0.18f, 0.32f};
    particles.startSpeed = {5.0f, 6.2f};
    particles.startLifetime = {1.5f, 1.9f};
    // At 90 particles a second living at most 1.9 seconds, about 171 are alive at once, well under
    // the limit of 400 set below. Raising the rate or the lifetime may call for a higher limit.
    particles.emissionRate = 90.0f;
    particles.shapeAngle = 9.0f;
    particles.shapeRadius = 0.08f;
    particles.gravityModifier = 0.85f;
    particles.simulationSpace = ParticleSystem::SimulationSpace::World;
    // The alpha of 0 lets a drop fade out as its life ends instead of vanishing at full strength.
    particles.colourAtDeath = {1.0f, 1.0f, 1.0f, 0.0f};
    particles.sizeAtDeath = 0.6f;
    particles.maxParticles = 400;
    return particles;
}

void buildSound(Scene& scene, PlatformDemo& demo) {
    const Resources& clips = scene.engine().resources();
    AudioSource& music = scene.createObject("Music").addComponent<AudioSource>();
    music.setClip(clips.find<const AudioClip>(GameSounds::kMusicNeonDrive));
    music.setLoop(true);
    music.setVolume(0.35f);
    music.setPlayOnAwake(true);
    AudioSource& menu = demo.gameObject().addComponent<AudioSource>();
    // This source stays silent until PlatformDemo plays its clip as a one-shot, and a missing clip
    // is tested for there.
    menu.setClip(clips.find<const AudioClip>(GameSounds::kMenuSelect));
    menu.setPlayOnAwake(false);
    demo.menuSound = menu;
}

// The controls and, below them, what they did; one panel, so nothing covers the controls on a
// screen of any shape.
void buildControlPanel(UiKit& ui, GameObject& canvas, PlatformDemo& demo) {
    constexpr float kRow = 56.0f;
    constexpr float kStatusHeight = 96.0f;
    const float margin = UiKit::kSpacing * 1.5f;
    float top = UiKit::kWindowContentTop;
    // Returns the top of the next row and moves `top` past that row and its spacing. Since each
    // call advances `top`, the order of the calls below is the order of the rows on the panel.
    const auto nextRow = [&top](float height) {
        const float rowTop = top;
        top += height + UiKit::kSpacing;
        return rowTop;
    };
    // The panel starts with no height, as that depends on the rows; it is set from `top` once they
    // have all been placed.
    GameObject& panel = ui.window(
        "Demo Panel", canvas, Place::at({0.0f, 1.0f}, {kPanelMargin, -kPanelMargin}, {420.0f, 0.0f}), "Platform demo");
    ui.label("Turning Speed Label", panel, Place::row(top, 32.0f, margin), "Turning speed");
    // Advances by the label's height alone, without the usual spacing, so the caption sits right
    // above its slider.
    top += 32.0f;
    Slider& speed = ui.slider("turnSpeedSlider", panel, Place::row(nextRow(kRow), kRow, margin),
                              {0.0f, PlatformDemoScene::kMaxTurnSpeed, PlatformDemoScene::kStartTurnSpeed, true});
    // The starting speed doesn't depend on this event: PlatformDemo::awake reads the slider's
    // value itself.
    speed.onValueChanged.addListener(Ref<PlatformDemo>(demo), &PlatformDemo::setTurnSpeed);
    demo.turnSpeedSlider = speed;
    Toggle& particles = ui.toggle("particlesToggle", panel, Place::row(nextRow(kRow), kRow, margin), "Particles", true);
    particles.onValueChanged.addListener(Ref<PlatformDemo>(demo), &PlatformDemo::setParticles);
    demo.particlesToggle = particles;
    ui.button("Button_ChangeColour", panel, Place::row(nextRow(UiKit::kTouchTarget), UiKit::kTouchTarget, margin),
              "Change colour", demo, &PlatformDemo::Button_ChangeColour);
    ui.button("Button_Quit", panel, Place::row(nextRow(UiKit::kTouchTarget), UiKit::kTouchTarget, margin), "Quit", demo,
              &PlatformDemo::Button_Quit, UiKit::ButtonLook::Plain);
    // Tall enough for the three lines that showStatus writes; the label is empty until then.
    demo.statusText = ui.label("statusText", panel, Place::row(nextRow(kStatusHeight), kStatusHeight, margin), "",
                               {UiKit::kBodyTextSize, {}, TextAnchor::UpperLeft, FontStyle::Normal});
    RectTransform::of(panel).sizeDelta.y = top;
}

// The driving axes at the bottom, lifted clear of the on-screen pedals when they are shown.
void buildAxesPanel(UiKit& ui, GameObject& canvas, PlatformDemo& demo) {
    const float lift = ui.scene().engine().input().isTouchDevice() ? 180.0f : kPanelMargin;
    GameObject& axes = ui.panel("Axes Panel", canvas, Place::at({0.5f, 0.0f}, {0.0f, lift}, {300.0f, 120.0f}));
    const float margin = UiKit::kSpacing;
    demo.horizontalText = ui.label("horizontalText", axes, Place::row(margin, 30.0f, margin), "");
    demo.verticalText = ui.label("verticalText", axes, Place::row(margin + 30.0f, 30.0f, margin), "");
    ui.label("Hint", axes, Place::row(margin + 64.0f, 28.0f, margin), "Arrows or WASD \u00B7 F12: screenshot",
             {15.0f, ui.palette().mutedText, TextAnchor::MiddleLeft, FontStyle::Normal});
}

}  // namespace

void PlatformDemoScene::build(Scene& scene) {
    SceneKit world(scene);
    buildSkyAndLight(world);
    // One material shared by the ring and the orbiting ball, so changing its colour through the
    // demo repaints both. It starts as the first entry of the list below, which awake applies
    // again.
    const std::shared_ptr<Material> paint = SceneKit::material({0.96f, 0.42f, 0.35f, 1.0f}, 0.75f, 0.5f);
    GameObject& spinner = buildCentrePiece(world, paint);
    ParticleSystem& fountain = buildFountain(world);

    // The component's awake reads the slider and toggle and fills the labels, so its references
    // have to be in place before it runs. One set later would miss the starting values.
    PlatformDemo& demo = scene.createObject(std::string(kName)).addComponent<PlatformDemo>();
    demo.spinner = spinner;
    demo.fountain = fountain;
    demo.paint = paint;
    demo.paintColours = {{"Coral", {0.96f, 0.42f, 0.35f, 1.0f}},
                         {"Teal", {0.13f, 0.66f, 0.66f, 1.0f}},
                         {"Gold", {0.95f, 0.74f, 0.22f, 1.0f}},
                         {"Violet", {0.56f, 0.40f, 0.86f, 1.0f}}};
    buildSound(scene, demo);

    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    buildControlPanel(ui, canvas, demo);
    buildAxesPanel(ui, canvas, demo);
    CarInputControls::buildOnTouchDevice(ui);
}

}  // namespace ss
