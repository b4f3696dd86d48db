/*
 * Answers questions about a finished car model: part lookup, triangle totals, bounding boxes, and
 * whether its meshes can be drawn. The lookup and the boxes cover the body parts only, while the
 * triangle count and the validation also go through both mesh groups of each wheel.
 */
#include "content/cars/CarModel.h"

#include <fmt/format.h>

#include <optional>

namespace ss {

namespace {

// Indexed by the enum's value, so the order must match Slot exactly. Shared materials are
// registered under these names too, so renaming one changes its resource key.
constexpr std::array<std::string_view, CarModel::kSlotCount> kSlotNames = {
    "Paint",  "Stripe",    "Glass",      "Rim",          "BrakeCalliper", "Tyre",     "Trim",
    "Chrome", "TailLight", "BrakeLight", "ReverseLight", "HeadLight",     "Interior",
};

// The first mesh with vertices becomes the box itself, so a default Bounds is never merged in and
// cannot stretch the result; empty meshes are skipped for the same reason.
void grow(std::optional<Bounds>& box, const MeshData& mesh) {
    if (mesh.positions.empty()) return;
    const Bounds part = mesh.bounds();
    if (!box) {
        box = part;
        return;
    }
    box->min = glm::min(box->min, part.min);
    box->max = glm::max(box->max, part.max);
}

std::string partProblem(const CarModel::Part& part) {
    if (part.mesh.indices.empty()) return "has no triangles";
    // Normals pair with positions by index, so a partly filled array is refused as well as an
    // empty one.
    if (part.mesh.normals.size() != part.mesh.positions.size()) return "has no normals";
    return part.mesh.validate();
}

}  // namespace

std::string_view CarModel::slotName(Slot slot) { return kSlotNames.at(static_cast<std::size_t>(slot)); }

// Takes the first match among the body parts; the pointer goes stale once `parts` is resized or
// the model is destroyed.
const CarModel::Part* CarModel::findPart(std::string_view name) const {
    for (const Part& part : parts) {
        if (part.name == name) return &part;
    }
    return nullptr;
}

std::size_t CarModel::triangleCount() const {
    std::size_t count = 0;
    for (const Part& part : parts) count += part.mesh.triangleCount();
    for (const Wheel& wheel : wheels) {
        for (const Part& part : wheel.spinning) count += part.mesh.triangleCount();
        for (const Part& part : wheel.fixed) count += part.mesh.triangleCount();
    }
    return count;
}

Bounds CarModel::bodyBounds() const {
    std::optional<Bounds> box;
    for (const Part& part : parts) grow(box, part.mesh);
    return box.value_or(Bounds{});
}

Bounds CarModel::slotBounds(Slot slot) const {
    std::optional<Bounds> box;
    for (const Part& part : parts) {
        if (part.slot == slot) grow(box, part.mesh);
    }
    return box.value_or(Bounds{});
}

// Stops at the first problem, body before wheels, so one message may hide further faults.
std::string CarModel::validate() const {
    if (parts.empty()) return fmt::format("Car body \"{}\" has no parts", body);
    for (const Part& part : parts) {
        if (std::string problem = partProblem(part); !problem.empty()) {
            return fmt::format("Car body \"{}\", part \"{}\": {}", body, part.name, problem);
        }
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i].spinning.empty() || wheels[i].fixed.empty()) {
            return fmt::format("Car body \"{}\", wheel {}: missing its meshes", body, i);
        }
        for (const auto* group : {&wheels[i].spinning, &wheels[i].fixed}) {
            for (const Part& part : *group) {
                if (std::string problem = partProblem(part); !problem.empty()) {
                    return fmt::format("Car body \"{}\", wheel {}, part \"{}\": {}", body, i, part.name, problem);
                }
            }
        }
    }
    return {};
}

}  // namespace ss
