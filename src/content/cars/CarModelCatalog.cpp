/*
 * Turns a body name into a complete CarModel: meshes, wheel positions, collider, mass and camera
 * points. The name picks a CarBodyDesign, from which the shell is made; cabin, interior and
 * details are fitted to that shell and add their geometry to one shared mesh. The wheels get
 * meshes of their own, and the remaining figures are worked out from the design and the shell.
 * Between builds only the list of names is kept.
 */
#include "content/cars/CarModelCatalog.h"

#include "content/cars/CarBodyCabin.h"
#include "content/cars/CarBodyDesign.h"
#include "content/cars/CarBodyDetails.h"
#include "content/cars/CarBodyInterior.h"
#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarBodyShell.h"
#include "content/cars/CarModelWheel.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace ss {

namespace {

using Slot = CarModel::Slot;

// Indexed by the slot's numeric value, not by the order of the calls below; a slot given no name
// here keeps an empty one.
std::array<std::string_view, CarModel::kSlotCount> bodyPartNames() {
    std::array<std::string_view, CarModel::kSlotCount> names{};
    const auto name = [&](Slot slot, std::string_view text) { names[static_cast<std::size_t>(slot)] = text; };
    name(Slot::Paint, "Body");
    name(Slot::Stripe, "Stripe");
    name(Slot::Glass, "Glass");
    name(Slot::Rim, "Rim");
    name(Slot::BrakeCalliper, "Brake Calliper");
    name(Slot::Tyre, "Tyre");
    name(Slot::Trim, "Trim");
    name(Slot::Chrome, "Chrome");
    name(Slot::TailLight, "Tail Lights");
    name(Slot::BrakeLight, "Brake Lights");
    name(Slot::ReverseLight, "Reverse Lights");
    name(Slot::HeadLight, "Head Lights");
    name(Slot::Interior, "Interior");
    return names;
}

// Filled on the first call and kept for the rest of the run. The views own no text, so the
// designs' names must outlive the list.
const std::vector<std::string_view>& bodyNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const CarBodyDesign& design : CarBodyDesign::all()) list.push_back(design.name);
        return list;
    }();
    return names;
}

const CarBodyDesign& designFor(std::string_view body) {
    for (const CarBodyDesign& design : CarBodyDesign::all()) {
        if (design.name == body) return design;
    }
    throw std::invalid_argument(
        fmt::format("Unknown car body \"{}\" (known bodies: {})", body, fmt::join(bodyNames(), ", ")));
}

void buildWheels(const CarBodyDesign& design, const CarBodyShell& shell, CarModel& model) {
    const CarModelWheel::Size size{design.wheelRadius, design.wheelWidth, design.spokes};
    for (std::size_t i = 0; i < CarModel::kWheelCount; ++i) {
        CarModel::Wheel& wheel = model.wheels[i];
        wheel.front = i == CarModel::kFrontLeft || i == CarModel::kFrontRight;
        wheel.left = i == CarModel::kFrontLeft || i == CarModel::kRearLeft;
        const float axle = wheel.front ? design.frontAxle() : design.rearAxle();
        // Left is -x. The half track is asked for at the axle's own z, so front and rear wheels
        // can stand at different widths.
        const float x = (wheel.left ? -1.0f : 1.0f) * shell.trackHalf(axle);
        // The axle stands one radius above y = 0, so the tyre's lowest point just touches the
        // ground plane.
        wheel.position = {x, design.wheelRadius, axle};
        // Forward is +z, so this point lies behind the axle, 2 cm beyond the arch's radius.
        wheel.mudguard = {x, design.wheelRadius, axle - design.archRadius() - 0.02f};
        CarModelWheel::build(size, wheel.left, wheel);
    }
    model.wheelRadius = design.wheelRadius;
    model.wheelWidth = design.wheelWidth;
}

void layOut(const CarBodyDesign& design, const CarBodyShell& shell, CarModel& model) {
    model.suspensionTravel = design.suspensionTravel;
    // The box stays clear of the ground even with the suspension fully compressed, so only the
    // wheels touch the road; it reaches part way up the cabin for roll-overs and collisions.
    const float bottom = design.sill + 0.05f;
    // 60 % of the way from cowl to roof: with a cowl at 0.9 and a roof at 1.4 the top is at 1.2.
    const float top = design.cowlHeight + 0.6f * (design.roofHeight - design.cowlHeight);
    model.colliderCentre = {0.0f, (bottom + top) * 0.5f, (design.frontEnd() + design.rearEnd()) * 0.5f};
    model.colliderSize = {design.width - 0.04f, top - bottom, design.length()};
    model.mass = design.mass;
    // At axle height: lower than a real car's, which keeps the car on its wheels at full lock.
    model.centreOfMass = {0.0f, design.wheelRadius, design.centreOfMassForward};
    model.glowPosition = {0.0f, design.sill * 0.5f, 0.0f};
    model.glowArea = {2.0f * shell.trackHalf(design.frontAxle()), design.wheelbase};
    model.chaseTargetHeight = 0.75f * design.roofHeight;
}

}  // namespace

std::span<const std::string_view> CarModelCatalog::knownBodies() { return bodyNames(); }

bool CarModelCatalog::isKnownBody(std::string_view name) {
    const auto& names = bodyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

CarModel CarModelCatalog::build(std::string_view body) {
    const CarBodyDesign& design = designFor(body);
    const CarBodyShell shell(design);
    const CarBodyCabin cabin(design, shell);
    const CarBodyInterior interior(design, shell);
    const CarBodyDetails details(design, shell, cabin);

    CarBodyMesh mesh;
    shell.build(mesh);
    cabin.build(mesh);
    interior.build(mesh);
    const CarBodyDetails::Fittings fittings = details.build(mesh);

    CarModel model;
    model.body = std::string(design.name);
    // Taken only after all four builders have added to the mesh; geometry added later would miss
    // the model.
    model.parts = mesh.takeParts(bodyPartNames());
    buildWheels(design, shell, model);
    layOut(design, shell, model);
    model.exhausts = fittings.exhausts;
    model.brakeLights = fittings.brakeLights;
    model.reverseLights = fittings.reverseLights;
    model.headLights = fittings.headLights;
    model.helmetCamera = interior.driverEyes();
    // The stations' widest points lie on the -x side, hence the minus sign: a station at x = -0.9
    // gives a half width of 0.9, and so a full width of 1.8 below.
    float widest = 0.0f;
    for (const CarBodyShell::Station& s : shell.stations()) widest = std::max(widest, -s.half[CarBodyShell::kWidest].x);
    model.size = {2.0f * widest, model.bodyBounds().max.y, design.length()};
    return model;
}

}  // namespace ss
