/*
 * Adds the upper body to a mesh as strips of quads between five-point cross-sections. Rings taken
 * from the shell and rings computed for the roof list their points in the same order, so loft()
 * can join them index by index. A closed car gets windscreen, roof and rear window this way plus a
 * separate grid for the side; an open one gets a framed screen. One half is built, then mirrored.
 */
#include "content/cars/CarBodyCabin.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ss {

namespace {

using Slot = CarModel::Slot;

constexpr float kRoofEdgeInset = 0.07f;  // the roof's rounded edge
constexpr float kRoofEdgeRise = 0.035f;
// A fraction of the way up, not a height: the remaining 0.14 below the roof edge stays painted
// above the windows.
constexpr float kWindowTop = 0.86f;  // side windows end here between shoulder and roof edge

// How one band of a loft looks: its outer slot, and the slot that lines it inside the car.
struct Look {
    Slot outer;
    std::optional<Slot> inner;
};

// No lining, so closed-car glass is a single layer facing out.
const Look kGlass{Slot::Glass, std::nullopt};
const Look kLinedPaint{Slot::Paint, Slot::Interior};

void addBand(CarBodyMesh& mesh, const Look& look, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, const glm::vec3& outward) {
    if (look.inner) {
        mesh.panel(look.outer, *look.inner, a, b, c, d, outward);
    } else {
        mesh.quadFacing(look.outer, a, b, c, d, outward);
    }
}

}  // namespace

CarBodyCabin::CarBodyCabin(const CarBodyDesign& design, const CarBodyShell& shell) : design_(design), shell_(shell) {}

// For the coupe: 1.82 / 2 - 0.015 - 0.07 - 0.2 = 0.625.
float CarBodyCabin::roofHalfWidth() const {
    return design_.width * 0.5f - design_.flare - design_.tumblehome - design_.roofInset;
}

CarBodyCabin::Ring CarBodyCabin::roofRing(float z) const {
    const float edge = roofHalfWidth();
    const float top = edge - kRoofEdgeInset;
    // At most half of the flat part, so on a narrow roof the stripe's edge still lies inside the
    // roof's and the ring's points keep their order.
    const float stripe = std::min(CarBodyShell::kStripeHalfWidth, top * 0.5f);
    // The roof bows up a little more half-way along, as a real one does.
    const float along = (z - design_.roofRear) / (design_.roofFront - design_.roofRear);
    // The factor 4 scales along * (1 - along) to peak at 1, so the bow is 0.015 half-way and zero
    // at both ends of the roof.
    const float bow = design_.openTop ? 0.0f : 0.015f * 4.0f * along * (1.0f - along);
    const float crown = design_.roofCrown + std::max(0.0f, bow);
    // A parabola across the roof: the full crown at x = 0 and none at x = top, where it meets the
    // second point of the ring. The coupe's top is 0.625 - 0.07 = 0.555, at height 1.31 + 0.035 =
    // 1.345.
    const auto heightAt = [&](float x) {
        return design_.roofHeight + kRoofEdgeRise + crown * (1.0f - (x / top) * (x / top));
    };
    const float middle = (top + stripe) * 0.5f;
    return {glm::vec3(-edge, design_.roofHeight, z), glm::vec3(-top, design_.roofHeight + kRoofEdgeRise, z),
            glm::vec3(-middle, heightAt(middle), z), glm::vec3(-stripe, heightAt(stripe), z),
            glm::vec3(0.0f, heightAt(0.0f), z)};
}

// The order must match roofRing(), shoulder to roof edge and centre to centre, or loft() would
// twist the panels.
CarBodyCabin::Ring CarBodyCabin::bodyRing(float z) const {
    const CarBodyShell::Station s = shell_.at(z);
    return {s.point(CarBodyShell::kShoulder), s.point(CarBodyShell::kTopEdge), s.point(CarBodyShell::kTopMiddle),
            s.point(CarBodyShell::kStripeEdge), s.point(CarBodyShell::kCentre)};
}

// Gives a direction only; the result is not scaled to length one.
glm::vec3 CarBodyCabin::outwardFrom(const glm::vec3& point) const {
    // A point low in the middle of the cabin: every cabin panel faces away from it.
    const glm::vec3 middle{0.0f, design_.cowlHeight - 0.1f, (design_.windscreenBase + design_.cabinRear()) * 0.5f};
    return point - middle;
}

void CarBodyCabin::loft(CarBodyMesh& mesh, const Ring& from, const Ring& to, Slot centreSlot, Slot stripeSlot) const {
    const bool transparent = centreSlot == Slot::Glass;
    // An open car's screen is seen from behind as well: it gets a second, inward-facing pane, so
    // either side shows one layer of glass.
    const Look glass = design_.openTop ? Look{Slot::Glass, Slot::Glass} : kGlass;
    const Look pillar = design_.openTop ? Look{Slot::Trim, Slot::Trim} : kLinedPaint;
    const Look centre = transparent ? glass : Look{centreSlot, Slot::Interior};
    const Look stripe = transparent ? glass : Look{stripeSlot, Slot::Interior};
    for (std::size_t k = 0; k + 1 < from.size(); ++k) {
        // Five points make four segments: 0 is the pillar, 1 and 2 the centre, 3 the stripe beside
        // the centre line.
        const Look& look = k == 0 ? pillar : k + 2 == from.size() ? stripe : centre;
        // The middle of the quad's diagonal stands for the whole quad when choosing which way it
        // faces.
        const glm::vec3 outward = outwardFrom((from[k] + to[k + 1]) * 0.5f);
        addBand(mesh, look, from[k], from[k + 1], to[k + 1], to[k], outward);
    }
}

// Covers the side with a grid: u runs from the windscreen base (0) to the rear window base (1), v
// from the shoulder (0) to the roof edge (1). The edges at u = 0 and u = 1 run between the same
// points as the outer edges of the windscreen and rear window, which closes the corners.
void CarBodyCabin::buildSide(CarBodyMesh& mesh) const {
    const float front = design_.windscreenBase;
    const float rear = design_.rearWindowBase;
    const glm::vec3 roofFrontEdge = roofRing(design_.roofFront)[0];
    const glm::vec3 roofRearEdge = roofRing(design_.roofRear)[0];
    // Columns wherever the shell has a cross-section, so the bottom edge follows its shoulder
    // exactly, and wherever a window starts or ends.
    std::vector<float> columns = {0.0f, 1.0f};
    for (const glm::vec2& window : design_.sideWindows) columns.insert(columns.end(), {window.x, window.y});
    for (const CarBodyShell::Station& s : shell_.stations()) {
        // Turns a z into u. With the coupe's base points 0.42 and -1.85, a station at z = -0.715
        // gives 1.135 / 2.27 = 0.5. Stations at or beyond the ends are left out, as 0 and 1 are
        // already columns.
        if (s.z < front && s.z > rear) columns.push_back((front - s.z) / (front - rear));
    }
    std::sort(columns.begin(), columns.end());
    // A station that falls almost on a window's edge would leave a sliver of a panel, so columns
    // closer than 0.0001 become one. This needs the sorted order.
    columns.erase(std::unique(columns.begin(), columns.end(), [](float a, float b) { return b - a < 1.0e-4f; }),
                  columns.end());

    const auto point = [&](float u, float v) {
        const glm::vec3 bottom = shell_.at(glm::mix(front, rear, u)).point(CarBodyShell::kShoulder);
        // The roof edge is shorter than the bottom edge, so columns lean: equal u means an equal
        // share of each edge, not an equal z.
        return glm::mix(bottom, glm::mix(roofFrontEdge, roofRearEdge, u), v);
    };
    const auto isWindow = [&](float u) {
        return std::any_of(design_.sideWindows.begin(), design_.sideWindows.end(),
                           [u](const glm::vec2& w) { return u > w.x && u < w.y; });
    };
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        const float u0 = columns[i], u1 = columns[i + 1];
        for (const auto& [v0, v1] : {std::pair{0.0f, kWindowTop}, std::pair{kWindowTop, 1.0f}}) {
            // Window edges are columns, so a strip lies either inside a window or outside, and
            // testing its middle settles it for the whole strip.
            const Look& look = v0 == 0.0f && isWindow((u0 + u1) * 0.5f) ? kGlass : kLinedPaint;
            const glm::vec3 a = point(u0, v0), b = point(u0, v1), c = point(u1, v1), d = point(u1, v0);
            addBand(mesh, look, a, b, c, d, outwardFrom((a + c) * 0.5f));
        }
    }
}

// Neighbouring lofts share the same ring, so their edges coincide. The roof is split in two
// because the bow shows only at the middle ring.
void CarBodyCabin::buildClosed(CarBodyMesh& mesh) const {
    const Ring roofFront = roofRing(design_.roofFront);
    const Ring roofMiddle = roofRing((design_.roofFront + design_.roofRear) * 0.5f);
    const Ring roofRear = roofRing(design_.roofRear);
    const Slot stripe = design_.stripeBand ? Slot::Stripe : Slot::Paint;
    loft(mesh, bodyRing(design_.windscreenBase), roofFront, Slot::Glass, Slot::Glass);
    loft(mesh, roofFront, roofMiddle, Slot::Paint, stripe);
    loft(mesh, roofMiddle, roofRear, Slot::Paint, stripe);
    loft(mesh, roofRear, bodyRing(design_.rearWindowBase), Slot::Glass, Slot::Glass);
    buildSide(mesh);
}

void CarBodyCabin::buildOpen(CarBodyMesh& mesh) const {
    const Ring screenTop = roofRing(design_.roofFront);
    loft(mesh, bodyRing(design_.windscreenBase), screenTop, Slot::Glass, Slot::Glass);
    // A frame along the screen's top edge, leaning back with the glass.
    const glm::vec3 frame{0.0f, 0.035f, -0.012f};
    for (std::size_t k = 0; k + 1 < screenTop.size(); ++k) {
        const glm::vec3 a = screenTop[k], b = screenTop[k + 1];
        // The frame starts on the points where the glass ends, so no gap opens between them.
        mesh.panel(Slot::Trim, Slot::Trim, a, b, b + frame, a + frame, {0.0f, 0.3f, 1.0f});
    }
}

void CarBodyCabin::build(CarBodyMesh& mesh) const {
    // Marks where this cabin starts, so that mirrorSince() copies the cabin's half and not what
    // the mesh already held.
    const CarBodyMesh::Mark left = mesh.mark();
    if (design_.openTop) {
        buildOpen(mesh);
    } else {
        buildClosed(mesh);
    }
    mesh.mirrorSince(left);
}

}  // namespace ss
