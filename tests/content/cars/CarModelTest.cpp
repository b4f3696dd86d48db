/*
 * Checks the built car models as geometry: that their surfaces face outwards, that their parts are
 * complete, and that wheels, lamps, exhausts, collider and cameras sit in sensible places. Ray and
 * triangle helpers at the top answer what can be seen from a point, and the visibility tests are
 * built on them. The main suite runs once for each body in the catalogue, with a freshly built
 * model for each test. In model space x runs from left to right, y upwards from the road and z
 * towards the front.
 */
#include "content/cars/CarModel.h"
#include "content/cars/CarModelCatalog.h"
#include "content/cars/CarModelWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ss {
namespace {

using Slot = CarModel::Slot;

// The corner order matters: the cross product of b - a and c - a points out of the front face, and
// the outside view test relies on it.
struct Triangle {
    glm::vec3 a, b, c;
};

// Every triangle of the car, the wheels moved to their places.
std::vector<Triangle> carTriangles(const CarModel& model) {
    std::vector<Triangle> triangles;
    // Wheel meshes are modelled around their own axle, so adding the wheel's position places them
    // on the car. Body parts are already in the car's space and get a zero offset.
    const auto add = [&](const MeshData& mesh, const glm::vec3& offset) {
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            triangles.push_back({mesh.positions[mesh.indices[t]] + offset, mesh.positions[mesh.indices[t + 1]] + offset,
                                 mesh.positions[mesh.indices[t + 2]] + offset});
        }
    };
    for (const CarModel::Part& part : model.parts) add(part.mesh, glm::vec3(0.0f));
    for (const CarModel::Wheel& wheel : model.wheels) {
        for (const CarModel::Part& part : wheel.spinning) add(part.mesh, wheel.position);
        for (const CarModel::Part& part : wheel.fixed) add(part.mesh, wheel.position);
    }
    return triangles;
}

// Distance along the ray to the triangle, if the ray passes through it.
std::optional<float> rayDistance(const Triangle& triangle, const glm::vec3& origin, const glm::vec3& direction) {
    // Solves for the hit point as a + u * e1 + v * e2. For the corners (0,0,0), (1,0,0), (0,1,0)
    // and a ray from (0.25,0.25,-1) along +z, det is -1, u and v come out as 0.25 and the distance
    // as 1.
    const glm::vec3 e1 = triangle.b - triangle.a;
    const glm::vec3 e2 = triangle.c - triangle.a;
    const glm::vec3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    // The determinant is near zero when the ray runs parallel to the triangle or the triangle has
    // no area, and the divisions below would then be meaningless. Its sign is not tested, so back
    // faces count as hits too.
    if (std::abs(det) < 1.0e-12f) return std::nullopt;
    const glm::vec3 s = origin - triangle.a;
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(direction, q) / det;
    const float distance = glm::dot(e2, q) / det;
    // A hair of tolerance, so a ray along an edge between two triangles meets both, not neither.
    constexpr float kEdge = 1.0e-5f;
    // Negative u or v, or a sum above one, puts the point outside the triangle; a distance of zero
    // or less puts it at or behind the origin. The distance is counted in lengths of direction, so
    // callers need a unit vector to get a true length.
    if (u < -kEdge || v < -kEdge || u + v > 1.0f + kEdge || distance <= 0.0f) return std::nullopt;
    return distance;
}

// Distance along a ray to the nearest triangle of `mesh` it passes through, if any.
std::optional<float> rayHit(const MeshData& mesh, const glm::vec3& origin, const glm::vec3& direction) {
    std::optional<float> nearest;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Triangle triangle{mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                                mesh.positions[mesh.indices[t + 2]]};
        const auto distance = rayDistance(triangle, origin, direction);
        // The whole mesh has to be searched, since triangles are not sorted by distance.
        if (distance && (!nearest || *distance < *nearest)) nearest = distance;
    }
    return nearest;
}

// The slot of the first body part a ray meets, or none.
std::optional<Slot> firstSlotHit(const CarModel& model, const glm::vec3& origin, const glm::vec3& direction) {
    std::optional<Slot> slot;
    float best = std::numeric_limits<float>::max();
    for (const CarModel::Part& part : model.parts) {
        // The comparison is strict, so when two parts lie at exactly the same distance the earlier
        // one in the list wins. Tests that meet coincident surfaces must accept either slot.
        if (const auto hit = rayHit(part.mesh, origin, direction); hit && *hit < best) {
            best = *hit;
            slot = part.slot;
        }
    }
    return slot;
}

// The pointers lead into the model's own vectors, so the model must outlive the list and its parts
// must not be added to or removed meanwhile.
std::vector<const CarModel::Part*> allParts(const CarModel& model) {
    std::vector<const CarModel::Part*> parts;
    for (const CarModel::Part& part : model.parts) parts.push_back(&part);
    for (const CarModel::Wheel& wheel : model.wheels) {
        for (const CarModel::Part& part : wheel.spinning) parts.push_back(&part);
        for (const CarModel::Part& part : wheel.fixed) parts.push_back(&part);
    }
    return parts;
}

// Returns null when no part has the name. The pointer is into the given vector and lives no longer
// than its elements do.
const CarModel::Part* findIn(const std::vector<CarModel::Part>& parts, std::string_view name) {
    for (const CarModel::Part& part : parts) {
        if (part.name == name) return &part;
    }
    return nullptr;
}

class CarModelBodyTest : public ::testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override { model_ = CarModelCatalog::build(GetParam()); }

    // The body need not be centred on z = 0, so wheel positions are measured from this middle when
    // they are compared with half the length.
    float bodyCentreZ() const { return (model_.bodyBounds().min.z + model_.bodyBounds().max.z) * 0.5f; }

    CarModel model_;
};

TEST_P(CarModelBodyTest, EveryPartIsDrawableWithUnitNormalsOnItsFrontFaces) {
    EXPECT_EQ(model_.validate(), "");
    EXPECT_EQ(model_.body, GetParam());
    EXPECT_GE(model_.triangleCount(), 300u);
    EXPECT_LE(model_.triangleCount(), 3000u);
    for (const CarModel::Part* part : allParts(model_)) {
        SCOPED_TRACE(part->name);
        const MeshData& mesh = part->mesh;
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1.0e-4f);
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 face =
                glm::cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a);
            // Tested before the winding, because a triangle without area has a zero cross product
            // and would otherwise be reported as wound the wrong way.
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
            for (std::size_t k = 0; k < 3; ++k) {
                // All three corner normals must lean to the front side of the flat triangle.
                // Smoothed normals may tilt away from the face, but never by 90 degrees or more.
                ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t + k]]), 0.0f)
                    << "triangle " << t / 3 << " is wound against its normal";
            }
        }
    }
}

TEST_P(CarModelBodyTest, EverySurfaceSeenFromOutsideFacesOutwards) {
    // Rays from all round the car: the first surface each one meets must show its front face, or
    // the renderer would cull it and leave a hole. (Panels lined inside have two coincident
    // faces; one of those facing the ray is enough.)
    const std::vector<Triangle> triangles = carTriangles(model_);
    const Bounds box = model_.bodyBounds();
    const glm::vec3 centre = box.centre();
    // The diagonal of the box. Starting each ray a full diagonal back from the centre puts it
    // outside the box, whose corners are only half a diagonal away.
    const float reach = glm::length(box.max - box.min);
    // These are the directions the rays travel, so {0, -1, 0} looks down from above. The four
    // slanted ones all look down from a corner.
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1},   {0, 0, -1},  {0, -1, 0},
                                    {0, 1, 0}, {1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
    constexpr int kGrid = 17;
    int seen = 0;
    for (glm::vec3 direction : directions) {
        direction = glm::normalize(direction);
        // The hint must not be parallel to the ray, or the cross product would be zero and could
        // not be normalised; for the vertical rays it changes from y to x.
        const glm::vec3 hint = std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 across = glm::normalize(glm::cross(hint, direction));
        const glm::vec3 up = glm::cross(direction, across);
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                // With 17 steps, i = 0 gives -0.45 of the diagonal, i = 8 gives 0 and i = 16 gives
                // +0.45. The v offset spans 0.3 either way, as a car is lower than it is long.
                const float u = (static_cast<float>(i) / (kGrid - 1) - 0.5f) * reach * 0.9f;
                const float v = (static_cast<float>(j) / (kGrid - 1) - 0.5f) * reach * 0.6f;
                const glm::vec3 origin = centre - direction * reach + across * u + up * v;
                float nearest = std::numeric_limits<float>::max();
                bool facesRay = false;
                for (const Triangle& t : triangles) {
                    const auto distance = rayDistance(t, origin, direction);
                    if (!distance || *distance > nearest + 1.0e-4f) continue;
                    const bool front = glm::dot(glm::cross(t.b - t.a, t.c - t.a), direction) < 0.0f;
                    // A clearly nearer surface replaces the earlier answer, while one within
                    // 0.0001 of it is merged. For instance, a back face at 5.0 followed by a front
                    // face at 5.00005 still counts as facing the ray.
                    facesRay = (*distance < nearest - 1.0e-4f) ? front : (facesRay || front);
                    nearest = std::min(nearest, *distance);
                }
                // The ray missed the car altogether, which is expected near the edges of the grid.
                if (nearest == std::numeric_limits<float>::max()) continue;
                ++seen;
                EXPECT_TRUE(facesRay) << "back face seen from " << direction.x << "," << direction.y << ","
                                      << direction.z << " at " << (origin + direction * nearest).x << ","
                                      << (origin + direction * nearest).y << "," << (origin + direction * nearest).z;
            }
        }
    }
    // Of the 2890 rays more than 500 must have met the car; otherwise the test could pass by
    // looking past it.
    EXPECT_GT(seen, 500);
}

TEST_P(CarModelBodyTest, BodyPartsHaveOnePartPerSlotAndSeparateGlass) {
    std::set<Slot> slots;
    std::set<std::string> names;
    for (const CarModel::Part& part : model_.parts) {
        // insert() reports false for a value already in the set, which catches a slot or name used
        // twice.
        EXPECT_TRUE(slots.insert(part.slot).second) << CarModel::slotName(part.slot) << " twice";
        EXPECT_TRUE(names.insert(part.name).second) << part.name << " twice";
    }
    const std::pair<std::string_view, Slot> expected[] = {
        {"Body", Slot::Paint},
        {"Glass", Slot::Glass},
        {"Trim", Slot::Trim},
        {"Interior", Slot::Interior},
        {"Tail Lights", Slot::TailLight},
        {"Brake Lights", Slot::BrakeLight},
        {"Reverse Lights", Slot::ReverseLight},
        {"Head Lights", Slot::HeadLight},
        {"Stripe", Slot::Stripe},
    };
    // The loop above only rules out repeats; this one makes sure that each expected part is
    // present and filed under its own slot.
    for (const auto& [name, slot] : expected) {
        const CarModel::Part* part = model_.findPart(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->slot, slot) << name;
    }
    // The windows sit above the wheels, in the upper half of the car.
    EXPECT_GT(model_.slotBounds(Slot::Glass).min.y, 2.0f * model_.wheelRadius);
}

TEST_P(CarModelBodyTest, SizeIsThatOfARealCar) {
    EXPECT_GE(model_.size.z, 3.8f);
    EXPECT_LE(model_.size.z, 4.8f);
    EXPECT_GE(model_.size.x, 1.7f);
    EXPECT_LE(model_.size.x, 2.0f);
    EXPECT_GE(model_.size.y, 1.1f);
    EXPECT_LE(model_.size.y, 1.5f);
    EXPECT_GE(model_.wheelRadius, 0.3f);
    EXPECT_LE(model_.wheelRadius, 0.36f);
    // Nothing but the mirrors stands far out of that size, and only lenses and tips beyond the ends.
    const Bounds box = model_.bodyBounds();
    // A quarter of a unit is allowed on each side for the mirrors, since size.x describes the body
    // without them.
    EXPECT_LE(box.max.x, model_.size.x * 0.5f + 0.25f);
    EXPECT_GE(box.min.x, -model_.size.x * 0.5f - 0.25f);
    EXPECT_LE(box.max.z - box.min.z, model_.size.z + 0.15f);
    const Bounds shell = model_.findPart("Trim")->mesh.bounds();
    EXPECT_LE(shell.max.x, model_.size.x * 0.5f + 0.25f);
}

TEST_P(CarModelBodyTest, StandsOnItsFourWheelsWithTheBodyClearOfTheGround) {
    for (const CarModel::Wheel& wheel : model_.wheels) {
        EXPECT_FLOAT_EQ(wheel.position.y, model_.wheelRadius);
        const Bounds tyre = findIn(wheel.spinning, "Tyre")->mesh.bounds();
        // The tyre's bounds are relative to the axle, so adding the axle's height gives the height
        // above the road: 0.33 - 0.33 = 0.
        EXPECT_NEAR(wheel.position.y + tyre.min.y, 0.0f, 1.0e-4f);
    }
    EXPECT_GT(model_.bodyBounds().min.y, 0.04f);
    // Fully compressed, the suspension still keeps the body's collider off the road.
    const float colliderBottom = model_.colliderCentre.y - model_.colliderSize.y * 0.5f;
    EXPECT_GT(colliderBottom, model_.suspensionTravel);
}

TEST_P(CarModelBodyTest, WheelsAreMirroredPairsInsideTheBody) {
    using W = CarModel::WheelIndex;
    const auto& w = model_.wheels;
    for (const auto& [left, right] :
         {std::pair{W::kFrontLeft, W::kFrontRight}, std::pair{W::kRearLeft, W::kRearRight}}) {
        EXPECT_TRUE(w[left].left);
        EXPECT_FALSE(w[right].left);
        // Left is negative x, and the pair must mirror across x = 0 for the car to stand evenly.
        EXPECT_LT(w[left].position.x, 0.0f);
        EXPECT_FLOAT_EQ(w[left].position.x, -w[right].position.x);
        EXPECT_FLOAT_EQ(w[left].position.z, w[right].position.z);
        EXPECT_FLOAT_EQ(w[left].position.y, w[right].position.y);
    }
    EXPECT_TRUE(w[W::kFrontLeft].front && w[W::kFrontRight].front);
    EXPECT_FALSE(w[W::kRearLeft].front || w[W::kRearRight].front);
    EXPECT_GT(w[W::kFrontLeft].position.z, w[W::kRearLeft].position.z);
    const float centre = bodyCentreZ();
    for (const CarModel::Wheel& wheel : model_.wheels) {
        // The outer face of the wheel lies half its width beyond the wheel's centre and must not
        // pass the side of the body.
        EXPECT_LE(std::abs(wheel.position.x) + model_.wheelWidth * 0.5f, model_.size.x * 0.5f);
        // Adding the radius takes in the whole tyre, so no wheel sticks out past the nose or the
        // tail.
        EXPECT_LE(std::abs(wheel.position.z - centre) + model_.wheelRadius, model_.size.z * 0.5f);
    }
}

TEST_P(CarModelBodyTest, WheelMeshesFitTheWheelWithTheRimFacingOut) {
    for (const CarModel::Wheel& wheel : model_.wheels) {
        const CarModel::Part* tyre = findIn(wheel.spinning, "Tyre");
        const CarModel::Part* rim = findIn(wheel.spinning, "Rim");
        const CarModel::Part* calliper = findIn(wheel.fixed, "Brake Calliper");
        // Later lines follow these pointers, so a missing part has to end the test here.
        ASSERT_TRUE(tyre && rim && calliper && findIn(wheel.spinning, "Brake Disc"));
        EXPECT_EQ(tyre->slot, Slot::Tyre);
        EXPECT_EQ(rim->slot, Slot::Rim);
        EXPECT_EQ(calliper->slot, Slot::BrakeCalliper);
        for (const CarModel::Part* part : {tyre, rim, calliper}) {
            for (const glm::vec3& p : part->mesh.positions) {
                // The axle runs along x, so the distance from it uses y and z alone, while x
                // measures how far a point lies across the wheel's width.
                ASSERT_LE(std::hypot(p.y, p.z), model_.wheelRadius + 1.0e-4f) << part->name;
                ASSERT_LE(std::abs(p.x), model_.wheelWidth * 0.5f + 1.0e-4f) << part->name;
            }
        }
        // The calliper hides inside the rim, clear of the tyre.
        for (const glm::vec3& p : calliper->mesh.positions) ASSERT_LT(std::hypot(p.y, p.z), 0.66f * model_.wheelRadius);
        // The sum of x tells which side holds more of the rim's vertices. For a left wheel the
        // outside is negative x, so the sum must be negative exactly when the wheel is a left one.
        float rimX = 0.0f;
        for (const glm::vec3& p : rim->mesh.positions) rimX += p.x;
        EXPECT_EQ(rimX < 0.0f, wheel.left) << "the rim's face is on the inside of the car";
    }
}

TEST_P(CarModelBodyTest, LampsExhaustsAndGlowSitWhereTheEffectsExpectThem) {
    const Bounds box = model_.bodyBounds();
    const float rearAxle = model_.wheels[CarModel::kRearLeft].position.z;
    const float frontAxle = model_.wheels[CarModel::kFrontLeft].position.z;
    for (std::size_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // Index 0 is the left side. Multiplying x by the sign makes it positive on the proper
        // side, so one check serves both.
        const float sign = side == 0 ? -1.0f : 1.0f;
        const CarModel::Emitter& exhaust = model_.exhausts[side];
        EXPECT_NEAR(glm::length(exhaust.direction), 1.0f, 1.0e-5f);
        // For a unit vector this keeps the exhaust within about 26 degrees of straight back.
        EXPECT_LT(exhaust.direction.z, -0.9f);
        EXPECT_LE(exhaust.position.z, box.min.z + 0.02f);
        EXPECT_LT(exhaust.position.y, model_.wheelRadius * 2.0f);
        EXPECT_EQ(exhaust.position.x * sign > 0.0f, true);
        for (const glm::vec3& lamp : {model_.brakeLights[side], model_.reverseLights[side]}) {
            EXPECT_LT(lamp.z, rearAxle);
            // The lamp must lie within 0.1 of the rearmost point of the body; a lamp sunk deeper
            // would leave its effect inside the car.
            EXPECT_LT(lamp.z, box.min.z + 0.1f);
            EXPECT_GT(lamp.y, exhaust.position.y);
            EXPECT_GT(lamp.x * sign, 0.0f);
        }
        EXPECT_GT(model_.headLights[side].z, frontAxle);
        EXPECT_GT(model_.headLights[side].z, box.max.z - 0.1f);
        EXPECT_GT(model_.headLights[side].x * sign, 0.0f);
    }
    EXPECT_FLOAT_EQ(model_.brakeLights[0].x, -model_.brakeLights[1].x);
    // The lamps' glows lie on their lamp centres.
    EXPECT_TRUE(model_.findPart("Brake Lights")->mesh.bounds().min.z <= model_.brakeLights[0].z);

    // The glow lies below the underside of the collider, between the body and the road.
    EXPECT_LT(model_.glowPosition.y, model_.colliderCentre.y - model_.colliderSize.y * 0.5f);
    EXPECT_GT(model_.glowArea.x, 1.0f);
    EXPECT_LE(model_.glowArea.x, model_.size.x);
    EXPECT_GT(model_.glowArea.y, 2.0f);
    for (const CarModel::Wheel& wheel : model_.wheels) {
        EXPECT_FLOAT_EQ(wheel.mudguard.x, wheel.position.x);
        // The mudguard point is more than a radius behind the axle, which puts it clear of the
        // tyre.
        EXPECT_LT(wheel.mudguard.z, wheel.position.z - model_.wheelRadius);
    }
}

TEST_P(CarModelBodyTest, PhysicsSuggestionsKeepTheCarOnItsWheels) {
    EXPECT_GE(model_.mass, 900.0f);
    EXPECT_LE(model_.mass, 2000.0f);
    EXPECT_GT(model_.suspensionTravel, 0.08f);
    EXPECT_LT(model_.suspensionTravel, 0.3f);
    // A low centre of mass resists rolling over in bends. The two checks below keep it between the
    // axles, since a car with its weight outside them would tip onto its nose or tail.
    EXPECT_LT(model_.centreOfMass.y, model_.colliderCentre.y);
    EXPECT_GT(model_.centreOfMass.z, model_.wheels[CarModel::kRearLeft].position.z);
    EXPECT_LT(model_.centreOfMass.z, model_.wheels[CarModel::kFrontLeft].position.z);
    EXPECT_LE(model_.colliderSize.x, model_.size.x);
    // The small tolerance absorbs rounding where the collider is exactly as long as the car.
    EXPECT_LE(model_.colliderSize.z, model_.size.z + 1.0e-4f);
    EXPECT_LE(model_.colliderCentre.y + model_.colliderSize.y * 0.5f, model_.size.y);
    EXPECT_GT(model_.chaseTargetHeight, 0.5f);
    EXPECT_LT(model_.chaseTargetHeight, model_.size.y);
}

TEST_P(CarModelBodyTest, DriverLooksOutThroughTheWindscreenFromTheLeftSeat) {
    const glm::vec3 eyes = model_.helmetCamera;
    // Negative x is the left seat; the margin of 0.2 keeps the eyes clearly off the middle line.
    EXPECT_LT(eyes.x, -0.2f);
    EXPECT_GT(eyes.z, model_.wheels[CarModel::kRearLeft].position.z);
    EXPECT_LT(eyes.z, model_.wheels[CarModel::kFrontLeft].position.z);
    // The view is tilted down by about 3 degrees. The glass must be the first thing met, so
    // neither the roof edge nor the interior may block the way ahead.
    EXPECT_EQ(firstSlotHit(model_, eyes, glm::normalize(glm::vec3(0.0f, -0.05f, 1.0f))), Slot::Glass);
    EXPECT_EQ(firstSlotHit(model_, eyes, {0.0f, -1.0f, 0.0f}), Slot::Interior) << "no seat under the driver";
}

// The callipers a player pays to colour show through the spokes from the garage's showroom view,
// a little above the car and turning round it: every calliper is seen from most of the views on
// its side of the car (a view sees it when a tenth of its corners have a clear line to the eye).
TEST_P(CarModelBodyTest, TheCallipersShowThroughTheWheelsFromTheShowroomView) {
    // With a pitch of 10 degrees and a distance of 7, the eye circles at a height of about 1.8 and
    // roughly 6.9 from the car's upright axis.
    const glm::vec3 target{0.0f, 0.6f, 0.0f};
    constexpr float kDistance = 7.0f;
    const float pitch = glm::radians(10.0f);
    for (std::size_t w = 0; w < model_.wheels.size(); ++w) {
        SCOPED_TRACE("wheel " + std::to_string(w));
        const CarModel::Wheel& wheel = model_.wheels[w];
        const CarModel::Part* calliper = findIn(wheel.fixed, "Brake Calliper");
        ASSERT_NE(calliper, nullptr);
        // Works on a copy without this wheel's fixed parts, so the calliper cannot hide itself.
        // The tyre, rim and disc of the same wheel stay in, as they are what it has to show
        // through.
        CarModel others = model_;
        others.wheels[w].fixed.clear();
        const std::vector<Triangle> occluders = carTriangles(others);
        int views = 0, seen = 0;
        for (int yaw = 0; yaw < 360; yaw += 30) {
            const float angle = glm::radians(static_cast<float>(yaw));
            const glm::vec3 eye = target + kDistance * glm::vec3(std::sin(angle) * std::cos(pitch), std::sin(pitch),
                                                                 std::cos(angle) * std::cos(pitch));
            // The product is positive when eye and wheel are on the same side. For a wheel at x =
            // 0.8 it is about 5.5 at yaw 90, 4.8 at 60 and 2.8 at 30, so the views at 60, 90 and
            // 120 degrees count.
            if (eye.x * wheel.position.x < 4.0f) continue;  // a view of the other side, or end on
            ++views;
            std::size_t clear = 0, samples = 0;
            // Every third vertex is tested to save time. The sample counter moves with the loop,
            // so the share below is taken of the vertices really tested.
            for (std::size_t v = 0; v < calliper->mesh.positions.size(); v += 3, ++samples) {
                const glm::vec3 corner = calliper->mesh.positions[v] + wheel.position;
                const glm::vec3 towards = glm::normalize(eye - corner);
                // Starts slightly away from the corner, so that a surface touching it does not
                // count as blocking the view.
                const glm::vec3 from = corner + towards * 0.004f;
                const float reach = glm::length(eye - from);
                const bool blocked = std::any_of(occluders.begin(), occluders.end(), [&](const Triangle& triangle) {
                    const auto hit = rayDistance(triangle, from, towards);
                    // A triangle behind the eye lies on the same line but hides nothing.
                    return hit && *hit < reach;
                });
                if (!blocked) ++clear;
            }
            // Multiplying avoids rounding in an integer division: of 24 samples, 3 clear ones are
            // enough and 2 are not.
            if (clear * 10 >= samples) ++seen;
        }
        // Without any counted view the check below would read 0 >= 0 and pass.
        ASSERT_GT(views, 0);
        // At least half of the views must show the calliper: 2 of 3 pass, 1 of 3 does not.
        EXPECT_GE(seen * 2, views) << "seen from " << seen << " of " << views << " views on its side";
    }
}

// Names each run after its body. Test names may hold only letters and digits here, so a body name
// with a space or a dash would need converting.
std::string bodyName(const ::testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); }

INSTANTIATE_TEST_SUITE_P(Bodies, CarModelBodyTest, ::testing::ValuesIn(CarModelCatalog::knownBodies()), bodyName);

TEST(CarModelRoof, ClosedCarsHaveARoofOverTheDriverAndTheRoadsterHasNone) {
    for (std::string_view body : CarModelCatalog::knownBodies()) {
        SCOPED_TRACE(body);
        const CarModel model = CarModelCatalog::build(body);
        // Looks straight up from the driver's eyes. The open car must give no hit at all, so even
        // a stray piece of trim overhead would fail.
        const std::optional<Slot> above = firstSlotHit(model, model.helmetCamera, {0.0f, 1.0f, 0.0f});
        if (body == "roadster") {
            EXPECT_FALSE(above.has_value());
        } else {
            // The roof and its lining lie in one place; either may be met first.
            EXPECT_TRUE(above == Slot::Paint || above == Slot::Stripe || above == Slot::Interior);
        }
    }
}

TEST(CarModelWheelMesh, LowestPointIsExactlyOneRadiusBelowTheAxle) {
    // A segment count divisible by four lets a ring with a corner on the z axis also have one
    // exactly at the bottom. With six segments the lowest corners would sit at 60 degrees, only
    // 0.286 below the axle for a radius of 0.33, and the car would seem to float.
    static_assert(CarModelWheel::kSegments % 4 == 0);
    for (const bool left : {true, false}) {
        CarModel::Wheel wheel;
        CarModelWheel::build({0.33f, 0.24f, 5}, left, wheel);
        const CarModel::Part* tyre = findIn(wheel.spinning, "Tyre");
        ASSERT_NE(tyre, nullptr);
        // The mesh is measured around its own axle, so the bottom is at minus the radius. The
        // front is checked as well, to show that the ring is as long as it is high.
        EXPECT_NEAR(tyre->mesh.bounds().min.y, -0.33f, 1.0e-5f);
        EXPECT_NEAR(tyre->mesh.bounds().max.z, 0.33f, 1.0e-5f);
    }
}

}  // namespace
}  // namespace ss
