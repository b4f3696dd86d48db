#pragma once

#include "content/cars/CarModel.h"

#include <glm/glm.hpp>

#include <span>
#include <string_view>
#include <vector>

namespace ss {

// The proportions and features of one car body, from which its meshes and layout are built.
// Lengths in metres; z positions are car-local (0 half-way between the axles, front positive);
// heights are above the ground with the suspension at rest.
struct CarBodyDesign {
    enum class Spoiler { None, Roof, Lip, Ducktail, Wing };

    std::string_view name;

    // Footprint and wheels.
    float wheelbase = 2.5f;
    float frontOverhang = 0.8f;
    float rearOverhang = 0.7f;
    float width = 1.8f;  // widest point, flares included
    float flare = 0.0f;  // extra half width over each axle
    float wheelRadius = 0.32f;
    float wheelWidth = 0.22f;
    float wheelInset = 0.03f;  // tyre's outer face inside the body side at the axle
    int spokes = 5;

    // Side view: the underside, the shoulder line (top of the body side) and the bonnet/boot crown.
    float sill = 0.2f;          // underside between the wheels
    float frontLip = 0.25f;     // underside at the very front
    float rearLip = 0.3f;       // underside at the very back
    float noseHeight = 0.7f;    // shoulder at the front end
    float cowlHeight = 0.9f;    // shoulder at the foot of the windscreen
    float deckHeight = 0.9f;    // shoulder at the foot of the rear window (open cars: behind the seats)
    float tailHeight = 0.9f;    // shoulder at the back end
    float fenderHeight = 0.0f;  // shoulder over the front axle when the wings stand above the bonnet (0: none)
    float haunchHeight = 0.0f;  // the same over the rear axle
    float bonnetCrown = 0.03f;  // bonnet centre above the shoulder line at the windscreen
    float deckCrown = 0.02f;
    float characterLine = 0.45f;  // crease on the side, as a fraction from the underside to the shoulder
    float tumblehome = 0.06f;     // how far the shoulder sits inside the widest line
    float bonnetTaper = 0.05f;    // half width lost from the windscreen to the nose
    float tailTaper = 0.03f;      // half width lost from the rear window to the tail
    float noseRound = 0.3f;       // length over which the nose corners round off (plan view)
    float noseInset = 0.12f;
    float tailRound = 0.25f;
    float tailInset = 0.08f;

    // Cabin. Closed cars: windscreen foot, roof front and rear edges, rear window foot. Open cars
    // use windscreenBase and roofFront for the screen and ignore the rest.
    bool openTop = false;
    float windscreenBase = 0.6f;
    float roofFront = -0.1f;
    float roofRear = -0.9f;
    float rearWindowBase = -1.4f;
    float roofHeight = 1.4f;  // roof edge (open cars: top of the windscreen)
    float roofCrown = 0.03f;
    float roofInset = 0.16f;  // roof half width inside the shoulder half width
    // Side windows along the cabin side, as fractions from the windscreen (0) to the rear window (1).
    std::vector<glm::vec2> sideWindows;

    // Details.
    CarModel::Slot bumperSlot = CarModel::Slot::Paint;  // lower bumper band
    bool fullGrille = false;                            // black band between the headlights
    bool bonnetScoop = false;
    bool sideIntakes = false;  // black intakes ahead of the rear wheels
    bool aeroKit = false;      // front splitter and rear diffuser fins
    bool stripeBand = true;    // the centre band of the Stripe slot
    Spoiler spoiler = Spoiler::None;
    float lampWidth = 0.3f;  // each head and tail lamp
    float lampHeight = 0.1f;
    float exhaustSpread = 0.45f;  // tips' distance from the centre line

    // Suggestions for the physics.
    float mass = 1200.0f;
    float suspensionTravel = 0.18f;
    float centreOfMassForward = 0.05f;

    float frontAxle() const { return wheelbase * 0.5f; }
    float rearAxle() const { return -wheelbase * 0.5f; }
    float frontEnd() const { return frontAxle() + frontOverhang; }
    float rearEnd() const { return rearAxle() - rearOverhang; }
    float length() const { return frontOverhang + wheelbase + rearOverhang; }
    // Radius of the wheel arch round the axle.
    float archRadius() const { return wheelRadius + 0.045f; }
    // Where the open cabin or the seat tub ends behind the seats: clear of the rear arch.
    float tubRear() const;
    // Rear end of the cabin on the body: the rear window's foot, or the tub's end on an open car.
    float cabinRear() const { return openTop ? tubRear() : rearWindowBase; }

    // The six bodies of the game, in the order of knownBodies().
    static std::span<const CarBodyDesign> all();
};

}  // namespace ss
