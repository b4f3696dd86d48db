/*
 * Holds the car bodies as plain sets of numbers, one function for each, gathered into a single
 * list that all() hands out. A function sets what makes its body distinct and leaves the other
 * fields as CarBodyDesign initialises them. Larger z is further forward, so a closed cabin's four
 * z values fall from windscreenBase through roofFront and roofRear to rearWindowBase. The cabin
 * builder reads side windows as fractions of the way from the first of these to the last.
 */
#include "content/cars/CarBodyDesign.h"

#include <algorithm>
#include <array>

namespace ss {

namespace {

using Slot = CarModel::Slot;
using Spoiler = CarBodyDesign::Spoiler;

// A small, upright city car: short bonnet, tall glasshouse, near-vertical tailgate, black bumpers.
CarBodyDesign hatchback() {
    // Wheelbase and overhangs add up to 3.90, the shortest of the set. The rear window covers only
    // 0.18 in z, from -1.62 to -1.8, which makes the tailgate steep.
    CarBodyDesign d;
    d.name = "hatchback";
    d.wheelbase = 2.50f, d.frontOverhang = 0.78f, d.rearOverhang = 0.62f, d.width = 1.76f;
    d.wheelRadius = 0.31f, d.wheelWidth = 0.205f, d.spokes = 8;
    d.sill = 0.2f, d.frontLip = 0.26f, d.rearLip = 0.3f;
    d.noseHeight = 0.72f, d.cowlHeight = 0.93f, d.deckHeight = 0.96f, d.tailHeight = 0.92f;
    d.bonnetCrown = 0.025f, d.deckCrown = 0.0f, d.tumblehome = 0.05f, d.bonnetTaper = 0.04f, d.tailTaper = 0.02f;
    d.noseRound = 0.22f, d.noseInset = 0.1f, d.tailRound = 0.15f, d.tailInset = 0.06f;
    d.windscreenBase = 0.78f, d.roofFront = 0.05f, d.roofRear = -1.62f, d.rearWindowBase = -1.8f;
    d.roofHeight = 1.41f, d.roofCrown = 0.03f, d.roofInset = 0.14f;
    // The side is 0.78 + 1.8 = 2.58 long, so the first window runs from z = 0.70 to -0.25, and the
    // gap from 0.40 to 0.44 leaves a pillar about 0.10 wide.
    d.sideWindows = {{0.03f, 0.40f}, {0.44f, 0.75f}};
    d.bumperSlot = Slot::Trim, d.spoiler = Spoiler::Roof;
    d.lampWidth = 0.26f, d.lampHeight = 0.12f, d.exhaustSpread = 0.42f;
    d.mass = 1100.0f, d.suspensionTravel = 0.2f, d.centreOfMassForward = 0.1f;
    return d;
}

// A sleek two-door: long bonnet between raised front wings, a fastback down to a lip on the tail.
CarBodyDesign coupe() {
    // The fastback comes from the rear window's 0.90 run in z, from -0.95 to -1.85, against a roof
    // only 0.57 long.
    CarBodyDesign d;
    d.name = "coupe";
    d.wheelbase = 2.62f, d.frontOverhang = 0.92f, d.rearOverhang = 0.76f, d.width = 1.82f, d.flare = 0.015f;
    d.wheelRadius = 0.325f, d.wheelWidth = 0.225f, d.spokes = 5;
    d.sill = 0.17f, d.frontLip = 0.2f, d.rearLip = 0.28f;
    d.noseHeight = 0.6f, d.cowlHeight = 0.84f, d.deckHeight = 0.88f, d.tailHeight = 0.86f, d.fenderHeight = 0.8f;
    d.tumblehome = 0.07f, d.bonnetTaper = 0.06f, d.noseRound = 0.3f, d.noseInset = 0.12f;
    d.windscreenBase = 0.42f, d.roofFront = -0.38f, d.roofRear = -0.95f, d.rearWindowBase = -1.85f;
    d.roofHeight = 1.31f, d.roofInset = 0.2f;
    // Each pair must rise and stay within 0 to 1, and pairs must not overlap, for the painted
    // strips between them to remain as pillars.
    d.sideWindows = {{0.03f, 0.5f}, {0.53f, 0.68f}};
    d.spoiler = Spoiler::Lip;
    d.lampWidth = 0.32f, d.lampHeight = 0.09f, d.exhaustSpread = 0.5f;
    d.mass = 1300.0f, d.suspensionTravel = 0.17f, d.centreOfMassForward = 0.05f;
    return d;
}

// A low open two-seater: short screen, no roof, roll hoops behind the seats.
CarBodyDesign roadster() {
    // roofRear, rearWindowBase and sideWindows are not set: with openTop the cabin has neither
    // roof panels nor sides, and roofFront and roofHeight place the top of the screen instead.
    CarBodyDesign d;
    d.name = "roadster";
    d.wheelbase = 2.40f, d.frontOverhang = 0.86f, d.rearOverhang = 0.74f, d.width = 1.76f, d.flare = 0.02f;
    d.wheelRadius = 0.315f, d.wheelWidth = 0.215f, d.spokes = 6;
    d.sill = 0.15f, d.frontLip = 0.18f, d.rearLip = 0.25f;
    d.noseHeight = 0.58f, d.cowlHeight = 0.8f, d.deckHeight = 0.82f, d.tailHeight = 0.8f;
    d.fenderHeight = 0.78f, d.haunchHeight = 0.86f;
    d.tumblehome = 0.06f, d.bonnetTaper = 0.06f, d.noseRound = 0.3f, d.noseInset = 0.12f;
    d.openTop = true, d.windscreenBase = 0.2f, d.roofFront = -0.22f, d.roofHeight = 1.14f;
    // The small inset keeps the screen's top wide: 0.88 - 0.02 - 0.06 - 0.05 = 0.75 to each side,
    // against 0.625 for the coupe's roof.
    d.roofCrown = 0.02f, d.roofInset = 0.05f;
    d.lampWidth = 0.28f, d.lampHeight = 0.08f, d.exhaustSpread = 0.4f;
    d.mass = 1050.0f, d.suspensionTravel = 0.15f, d.centreOfMassForward = 0.0f;
    return d;
}

// A wide, heavy car with a very long bonnet: blunt grille, chrome bumpers, bonnet scoop, ducktail.
CarBodyDesign muscle() {
    // The widest body, with the largest flare but one. Flare counts against the roof, whose half
    // width is 0.995 - 0.045 - 0.07 - 0.22 = 0.66.
    CarBodyDesign d;
    d.name = "muscle";
    d.wheelbase = 2.78f, d.frontOverhang = 0.98f, d.rearOverhang = 0.92f, d.width = 1.99f, d.flare = 0.045f;
    d.wheelRadius = 0.345f, d.wheelWidth = 0.265f, d.spokes = 5;
    d.sill = 0.2f, d.frontLip = 0.24f, d.rearLip = 0.28f;
    d.noseHeight = 0.82f, d.cowlHeight = 0.95f, d.deckHeight = 0.95f, d.tailHeight = 0.93f;
    d.haunchHeight = 0.99f;
    d.bonnetCrown = 0.04f, d.characterLine = 0.5f, d.tumblehome = 0.07f, d.bonnetTaper = 0.02f;
    d.tailTaper = 0.02f, d.noseRound = 0.15f, d.noseInset = 0.06f, d.tailRound = 0.15f, d.tailInset = 0.05f;
    d.windscreenBase = 0.2f, d.roofFront = -0.5f, d.roofRear = -1.15f, d.rearWindowBase = -1.65f;
    d.roofHeight = 1.36f, d.roofCrown = 0.025f, d.roofInset = 0.22f;
    // The side is 1.85 long and the last window ends at 0.78, so 0.22 * 1.85 = 0.41 of paint
    // remains as a broad rear pillar.
    d.sideWindows = {{0.03f, 0.58f}, {0.61f, 0.78f}};
    d.bumperSlot = Slot::Chrome, d.fullGrille = true, d.bonnetScoop = true, d.spoiler = Spoiler::Ducktail;
    d.lampWidth = 0.22f, d.lampHeight = 0.14f, d.exhaustSpread = 0.55f;
    d.mass = 1550.0f, d.suspensionTravel = 0.2f, d.centreOfMassForward = 0.15f;
    return d;
}

// A long, elegant two-door: long bonnet behind a full-width grille, a formal roof and a long
// flat boot, no spoiler.
CarBodyDesign grandTourer() {
    // The longest wheelbase here, 4.70 with the overhangs. The cabin's z values match the muscle
    // car's but for windscreenBase and rearWindowBase, which lie 0.1 further forward.
    CarBodyDesign d;
    d.name = "grandtourer";
    d.wheelbase = 2.85f, d.frontOverhang = 0.98f, d.rearOverhang = 0.87f, d.width = 1.92f, d.flare = 0.02f;
    d.wheelRadius = 0.35f, d.wheelWidth = 0.245f, d.spokes = 10;
    d.sill = 0.17f, d.frontLip = 0.2f, d.rearLip = 0.27f;
    d.noseHeight = 0.64f, d.cowlHeight = 0.86f, d.deckHeight = 0.9f, d.tailHeight = 0.88f, d.fenderHeight = 0.86f;
    d.tumblehome = 0.07f, d.bonnetTaper = 0.07f, d.noseRound = 0.32f, d.noseInset = 0.13f;
    d.windscreenBase = 0.3f, d.roofFront = -0.5f, d.roofRear = -1.15f, d.rearWindowBase = -1.55f;
    d.roofHeight = 1.33f, d.roofInset = 0.2f;
    d.sideWindows = {{0.03f, 0.55f}, {0.58f, 0.8f}};
    d.fullGrille = true;
    d.lampWidth = 0.36f, d.lampHeight = 0.08f, d.exhaustSpread = 0.5f;
    d.mass = 1650.0f, d.suspensionTravel = 0.18f, d.centreOfMassForward = 0.1f;
    return d;
}

// A very low mid-engined wedge: bubble canopy far forward, wide haunches, side intakes, rear wing.
CarBodyDesign hypercar() {
    // The windscreen base lies at 0.65 and the roof is just 0.47 long, so the long slope behind
    // it, from -0.62 to -1.55, takes up most of the cabin's length behind the screen.
    CarBodyDesign d;
    d.name = "hypercar";
    d.wheelbase = 2.70f, d.frontOverhang = 1.0f, d.rearOverhang = 0.85f, d.width = 1.95f, d.flare = 0.05f;
    d.wheelRadius = 0.35f, d.wheelWidth = 0.27f, d.spokes = 7;
    d.sill = 0.11f, d.frontLip = 0.12f, d.rearLip = 0.22f;
    d.noseHeight = 0.46f, d.cowlHeight = 0.76f, d.deckHeight = 0.93f, d.tailHeight = 0.92f;
    d.fenderHeight = 0.86f, d.haunchHeight = 0.96f;
    d.bonnetCrown = -0.02f, d.deckCrown = 0.0f, d.characterLine = 0.4f, d.tumblehome = 0.09f;
    d.bonnetTaper = 0.08f, d.tailTaper = 0.0f, d.noseRound = 0.35f, d.noseInset = 0.12f;
    d.tailRound = 0.12f, d.tailInset = 0.04f;
    d.windscreenBase = 0.65f, d.roofFront = -0.15f, d.roofRear = -0.62f, d.rearWindowBase = -1.55f;
    // The large inset narrows the canopy to 0.975 - 0.05 - 0.09 - 0.3 = 0.535 on each side.
    d.roofHeight = 1.12f, d.roofCrown = 0.02f, d.roofInset = 0.3f;
    d.sideWindows = {{0.02f, 0.45f}, {0.48f, 0.62f}};
    d.bumperSlot = Slot::Trim, d.sideIntakes = true, d.aeroKit = true, d.spoiler = Spoiler::Wing;
    d.lampWidth = 0.36f, d.lampHeight = 0.055f, d.exhaustSpread = 0.12f;
    // The one negative centreOfMassForward in the set, putting the weight towards the rear.
    d.mass = 1350.0f, d.suspensionTravel = 0.12f, d.centreOfMassForward = -0.1f;
    return d;
}

// Built once, on the first call, and kept until the program ends. A new body needs its function,
// an entry here and a larger array size; a larger size without the entry would add a design with
// nothing but initial values.
const std::array<CarBodyDesign, 6>& designs() {
    static const std::array<CarBodyDesign, 6> list = {hatchback(), coupe(),       roadster(),
                                                      muscle(),    grandTourer(), hypercar()};
    return list;
}

}  // namespace

float CarBodyDesign::tubRear() const {
    const float clearOfArch = rearAxle() + archRadius() + 0.06f;
    return openTop ? clearOfArch : std::max(clearOfArch, rearWindowBase + 0.1f);
}

// The span points into the static list, so it stays valid after the call and callers need no copy.
std::span<const CarBodyDesign> CarBodyDesign::all() { return designs(); }

}  // namespace ss
