#pragma once

#include "platform/video/Bounds.h"
#include "platform/video/MeshData.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// One car body as meshes and layout, before anything becomes a scene object: the code that makes
// the car templates adds renderers, the rigid body, wheel colliders and the drive model to it.
//
// Car-local coordinates, in metres: x to the car's right, y up, z forward (left-handed). The
// origin is on the ground, on the centre line, half-way between the axles, with the suspension at
// rest; so every wheel centre is at y = wheelRadius.
struct CarModel {
    // Which material a part is drawn with. The garage recolours Paint, Rim, BrakeCalliper and
    // Glass per car; the lights are unlit; Glass is transparent.
    enum class Slot : std::uint8_t {
        Paint,          // body shell, pillars, roof, spoilers, mirror caps
        Stripe,         // centre band over bonnet, roof and boot: a livery's second colour
        Glass,          // windscreen, side and rear windows (faces point out of the car)
        Rim,            // wheel rims
        BrakeCalliper,  // brake callipers (do not spin)
        Tyre,           // black rubber
        Trim,           // black or grey plastic: bumpers, grille, underbody, wheel wells, mirror stalks
        Chrome,         // bright metal: exhaust tips, brake discs, roll hoops, chrome bumpers
        TailLight,      // dark red lens at the back, always shown
        BrakeLight,     // red glow over the tail lenses, shown while braking
        ReverseLight,   // white glow, shown while reversing
        HeadLight,      // front lamps, always shown
        Interior,       // seats, dashboard, cabin lining and the inside of the body
    };
    static constexpr std::size_t kSlotCount = 13;
    static std::string_view slotName(Slot slot);

    struct Part {
        std::string name;
        Slot slot = Slot::Paint;
        MeshData mesh;  // faceted or smooth normals on every vertex, no uvs or colours
    };

    // Wheel order of the drive model's wheel arrays; left is the driver's left (negative x).
    enum WheelIndex : std::size_t { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };
    static constexpr std::size_t kWheelCount = 4;

    struct Wheel {
        glm::vec3 position{0.0f};  // axle centre, suspension at rest
        bool front = false;
        bool left = false;
        // Wheel-local meshes: origin at the axle centre, axle along x, the rim's face towards the
        // outside of the car (negative x on a left wheel). "Tyre", "Rim" and "Brake Disc" turn
        // with the wheel about x; "Brake Calliper" follows steering and suspension but never spins.
        std::vector<Part> spinning;
        std::vector<Part> fixed;
        // Where a mud flap hangs, car-local: just behind the wheel, at the bottom of its arch.
        glm::vec3 mudguard{0.0f};
    };

    struct Emitter {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit; where the smoke or flame goes
    };

    std::string body;
    // Overall size: across the widest line (mirrors not counted), up to the highest point, and
    // from nose to tail (lamp lenses and exhaust tips stand a few centimetres proud of it).
    glm::vec3 size{0.0f};
    std::vector<Part> parts;  // everything but the wheels; at most one part per slot
    std::array<Wheel, kWheelCount> wheels;
    float wheelRadius = 0.0f;
    float wheelWidth = 0.0f;
    float suspensionTravel = 0.0f;  // metres the wheels may move up or down from rest

    // Physics suggestions: one box for the body (the wheels carry the car, so it stays clear of
    // the ground), a mass in kilograms and a low centre of mass that keeps the car on its wheels.
    glm::vec3 colliderCentre{0.0f};
    glm::vec3 colliderSize{0.0f};
    float mass = 0.0f;
    glm::vec3 centreOfMass{0.0f};

    // Neon glow: the emitter's centre under the car and the floor area it lights (x by z).
    glm::vec3 glowPosition{0.0f};
    glm::vec2 glowArea{0.0f};
    std::array<Emitter, 2> exhausts;           // smoke and nitro flame; left tip first
    std::array<glm::vec3, 2> brakeLights{};    // lamp centres, left first
    std::array<glm::vec3, 2> reverseLights{};  // lamp centres, left first
    std::array<glm::vec3, 2> headLights{};     // lamp centres, left first
    glm::vec3 helmetCamera{0.0f};              // the driver's eyes (the driver sits on the left)
    float chaseTargetHeight = 0.0f;            // height above the car's origin the chase camera looks at

    const Part* findPart(std::string_view name) const;
    // Every triangle of the body and its four wheels.
    std::size_t triangleCount() const;
    // Box round the body parts (no wheels), car-local.
    Bounds bodyBounds() const;
    // Box round the parts of one slot; empty bounds when the car has none.
    Bounds slotBounds(Slot slot) const;
    // Empty when every part is drawable; otherwise which part of which body is broken and how.
    std::string validate() const;
};

}  // namespace ss
