/*
 * Builds the drawn meshes and the collision surface of a circuit from its corridor's
 * cross-sections. The long strips are made of rails, lines of points at a chosen lateral position,
 * which appendBand() joins in pairs; the order of the two rails decides which way the faces look.
 * Drawn strips repeat the first cross-section at the end so texture coordinates can run on, while
 * the collision grid wraps its indices instead. Points, texture coordinates and colours must be
 * complete on a rail before it is appended, and normals are computed once the triangles exist.
 */
#include "content/tracks/RoadBuilder.h"

#include "platform/core/Math.h"

#include <cmath>
#include <functional>

namespace ss {

namespace {

using Side = RoadCorridor::Side;

const glm::vec4 kGrass{0.30f, 0.50f, 0.21f, 1.0f};
const glm::vec4 kGravel{0.72f, 0.64f, 0.48f, 1.0f};
const glm::vec4 kKerbRed{0.80f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kKerbWhite{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kChequerDark{0.05f, 0.05f, 0.05f, 1.0f};
const glm::vec4 kChequerLight{0.95f, 0.95f, 0.95f, 1.0f};
// One barrier texture repeat per this many metres of lap distance.
constexpr float kBarrierUvMetres = 4.0f;
constexpr float kChequerSize = 0.75f;
// Raises the start line off the road, since two surfaces in the same plane would flicker through
// each other.
constexpr float kDecalLift = 0.02f;
constexpr float kFootBelowLand = 1.0f;

// A line of points running along the circuit (or a piece of it), with what each point carries.
struct Rail {
    std::vector<glm::vec3> points;
    // One per point by the time the rail is appended, because the mesh's arrays run in parallel.
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;  // empty, or one per point
};

// Triangles between two rails of equal length. With `second` to the right of `first` when
// looking along the rails the front faces point up; in general they face cross(along, second - first).
void appendBand(MeshData& mesh, const Rail& first, const Rail& second) {
    // Taken before the insertions, so a band added to a mesh that already has vertices indexes its
    // own.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const std::size_t rows = first.points.size();
    for (const Rail* rail : {&first, &second}) {
        mesh.positions.insert(mesh.positions.end(), rail->points.begin(), rail->points.end());
        mesh.uvs.insert(mesh.uvs.end(), rail->uvs.begin(), rail->uvs.end());
        mesh.colours.insert(mesh.colours.end(), rail->colours.begin(), rail->colours.end());
    }
    const auto secondBase = base + static_cast<std::uint32_t>(rows);
    // Written as i + 1 < rows because rows - 1 would wrap round for empty rails. With three rows
    // in an empty mesh, secondBase is 3 and the first pair of triangles is 0, 1, 4 and 0, 4, 3.
    for (std::uint32_t i = 0; i + 1 < rows; ++i) {
        mesh.indices.insert(mesh.indices.end(),
                            {base + i, base + i + 1, secondBase + i + 1, base + i, secondBase + i + 1, secondBase + i});
    }
}

// Rows of the drawn meshes: one per cross-section and the first again at the lap's length, so
// that texture coordinates run on without jumping back at the start/finish line.
std::size_t rowCount(const RoadCorridor& corridor) { return corridor.layout().sampleCount() + 1; }
// The extra last row maps back to sample 0, so it lies exactly on the first row.
std::size_t sampleOfRow(const RoadCorridor& corridor, std::size_t row) { return row % corridor.layout().sampleCount(); }
// The extra row gets the full lap length, not 0. With 0 the closing band would squeeze the whole
// lap's texture, backwards, into one step.
float distanceOfRow(const RoadCorridor& corridor, std::size_t row) {
    const TrackLayout& layout = corridor.layout();
    return row < layout.sampleCount() ? layout.samples()[row].distance : layout.length();
}

// A rail at a lateral position (as RoadCorridor::surfacePoint takes it) chosen per cross-section.
Rail railAt(const RoadCorridor& corridor, const std::function<float(std::size_t)>& lateral,
            const glm::vec3& lift = {}) {
    Rail rail;
    for (std::size_t row = 0; row < rowCount(corridor); ++row) {
        // The callback receives the wrapped sample index, so it can index the samples directly.
        const std::size_t s = sampleOfRow(corridor, row);
        rail.points.push_back(corridor.surfacePoint(s, lateral(s)) + lift);
    }
    return rail;
}

// Half the road width to the given side: a 12 m road has its edges 6 m from the centre line. The
// width is read per sample, so edges follow a road that widens or narrows.
float edgeLateral(const RoadCorridor& corridor, std::size_t s, Side side) {
    return RoadCorridor::sign(side) * corridor.layout().samples()[s].width * 0.5f;
}
float kerbLateral(const RoadCorridor& corridor, std::size_t s, Side side) {
    return edgeLateral(corridor, s, side) + RoadCorridor::sign(side) * RoadCorridor::kKerbWidth;
}

// Coordinates come from world x and z, so bands that meet at the same points continue one
// another's texture.
void setWorldUvs(Rail& rail) {
    for (const glm::vec3& p : rail.points)
        rail.uvs.emplace_back(p.x / RoadBuilder::kVergeUvMetres, p.z / RoadBuilder::kVergeUvMetres);
}

void setVergeColours(const RoadCorridor& corridor, Rail& rail, Side side) {
    for (std::size_t row = 0; row < rail.points.size(); ++row) {
        const float gravel = corridor.verge(sampleOfRow(corridor, row), side).gravel;
        rail.colours.push_back(kGrass + (kGravel - kGrass) * gravel);
    }
}

// Moves every point of a rail by the same offset along each cross-section's level outward direction.
Rail shifted(const RoadCorridor& corridor, const Rail& rail, Side side, float outward, float up) {
    // The copy takes texture coordinates and colours along with the points. Shift a rail before
    // setting them, since the setters append and would leave two sets on the copy.
    Rail out = rail;
    for (std::size_t row = 0; row < out.points.size(); ++row) {
        const glm::vec3& right = corridor.layout().samples()[sampleOfRow(corridor, row)].right;
        out.points[row] += right * (RoadCorridor::sign(side) * outward) + math::kUp * up;
    }
    return out;
}

// Only v is chosen by the caller; u follows the lap distance, so 1000 m of barrier spans 250
// repeats.
void setBarrierUvs(const RoadCorridor& corridor, Rail& rail, float v) {
    for (std::size_t row = 0; row < rail.points.size(); ++row) {
        rail.uvs.emplace_back(distanceOfRow(corridor, row) / kBarrierUvMetres, v);
    }
}

Rail barrierFoot(const RoadCorridor& corridor, Side side) {
    return railAt(corridor, [&](std::size_t s) { return corridor.barrierLateral(s, side); });
}

// A single quad as a band of two rows: corners along `first` then along `second`.
void appendQuad(MeshData& mesh, const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1,
                const glm::vec4& colour) {
    // The quad has four vertices of its own, so its colour does not blend into the next quad's.
    appendBand(mesh, {{a0, a1}, {{0, 0}, {0, 1}}, {colour, colour}}, {{b0, b1}, {{1, 0}, {1, 1}}, {colour, colour}});
}

// The drawn verge fades gradually, but a collision triangle has one kind, so the share is cut at
// one half, with exactly 0.5 counting as gravel.
RoadBuilder::Surface vergeSurface(const RoadCorridor& corridor, std::size_t s, Side side) {
    return corridor.verge(s, side).gravel >= 0.5f ? RoadBuilder::Surface::Gravel : RoadBuilder::Surface::Grass;
}

}  // namespace

RoadBuilder::Meshes RoadBuilder::build(const RoadCorridor& corridor, const TrackGround& ground) {
    Meshes meshes;
    meshes.road = roadSurface(corridor);
    meshes.kerbs = kerbs(corridor);
    meshes.runoff = runoff(corridor);
    meshes.barriers = barriers(corridor);
    meshes.ground = groundWithFeet(corridor, ground);
    meshes.startLine = startLine(corridor);
    meshes.collision = collision(corridor);
    return meshes;
}

// u runs from 0 at the left edge to 1 at the right whatever the width, so the texture stretches
// across where the road widens; v counts metres along the lap.
MeshData RoadBuilder::roadSurface(const RoadCorridor& corridor) {
    Rail left = railAt(corridor, [&](std::size_t s) { return edgeLateral(corridor, s, Side::Left); });
    Rail right = railAt(corridor, [&](std::size_t s) { return edgeLateral(corridor, s, Side::Right); });
    for (std::size_t row = 0; row < rowCount(corridor); ++row) {
        const float v = distanceOfRow(corridor, row) / kRoadUvMetres;
        left.uvs.emplace_back(0.0f, v);
        right.uvs.emplace_back(1.0f, v);
    }
    MeshData mesh;
    appendBand(mesh, left, right);
    mesh.recalculateNormals();
    return mesh;
}

MeshData RoadBuilder::kerbs(const RoadCorridor& corridor) {
    MeshData mesh;
    const std::size_t n = corridor.layout().sampleCount();
    const glm::vec3 lift = math::kUp * RoadCorridor::kKerbLift;
    for (Side side : {Side::Left, Side::Right}) {
        for (std::size_t s = 0; s < n; ++s) {
            const std::size_t next = (s + 1) % n;
            // A piece is drawn only when both of its ends have a kerb. With kerbs at samples 10 to
            // 13, the pieces start at 10, 11 and 12.
            if (corridor.verge(s, side).kerb <= 0.0f || corridor.verge(next, side).kerb <= 0.0f) continue;
            const auto point = [&](std::size_t at, float lateral) { return corridor.surfacePoint(at, lateral) + lift; };
            const glm::vec3 edge0 = point(s, edgeLateral(corridor, s, side));
            const glm::vec3 edge1 = point(next, edgeLateral(corridor, next, side));
            const glm::vec3 outer0 = point(s, kerbLateral(corridor, s, side));
            const glm::vec3 outer1 = point(next, kerbLateral(corridor, next, side));
            // The stripes alternate by sample index, so each is as long as the gap between two
            // samples.
            const glm::vec4& colour = s % 2 == 0 ? kKerbRed : kKerbWhite;
            // On the left the outer edge is the left-hand one and must come first, or the quad
            // would face down.
            if (side == Side::Left) appendQuad(mesh, outer0, outer1, edge0, edge1, colour);
            else appendQuad(mesh, edge0, edge1, outer0, outer1, colour);
        }
    }
    mesh.recalculateNormals();
    return mesh;
}

// Lays two bands per side, road edge to kerb line and kerb line to barrier foot. The inner one is
// laid even where there is a kerb; the kerb mesh sits above it by kKerbLift.
MeshData RoadBuilder::runoff(const RoadCorridor& corridor) {
    MeshData mesh;
    for (Side side : {Side::Left, Side::Right}) {
        Rail edge = railAt(corridor, [&](std::size_t s) { return edgeLateral(corridor, s, side); });
        Rail kerb = railAt(corridor, [&](std::size_t s) { return kerbLateral(corridor, s, side); });
        Rail outer = barrierFoot(corridor, side);
        for (Rail* rail : {&edge, &kerb, &outer}) {
            setWorldUvs(*rail);
            setVergeColours(corridor, *rail, side);
        }
        // Bands run from the left rail to the right one so that they face up.
        if (side == Side::Left) {
            appendBand(mesh, outer, kerb);
            appendBand(mesh, kerb, edge);
        } else {
            appendBand(mesh, edge, kerb);
            appendBand(mesh, kerb, outer);
        }
    }
    mesh.recalculateNormals();
    return mesh;
}

MeshData RoadBuilder::barriers(const RoadCorridor& corridor) {
    MeshData mesh;
    for (Side side : {Side::Left, Side::Right}) {
        Rail innerFoot = barrierFoot(corridor, side);
        // The other rails are derived while innerFoot still has no texture coordinates, so the
        // setters below give each rail a single set.
        Rail innerTop = shifted(corridor, innerFoot, side, 0.0f, RoadCorridor::kBarrierHeight);
        Rail outerTop = shifted(corridor, innerTop, side, RoadCorridor::kBarrierThickness, 0.0f);
        Rail outerFoot = shifted(corridor, innerFoot, side, RoadCorridor::kBarrierThickness, 0.0f);
        setBarrierUvs(corridor, innerFoot, 0.0f);
        setBarrierUvs(corridor, innerTop, 1.0f);
        setBarrierUvs(corridor, outerTop, 1.0f);
        setBarrierUvs(corridor, outerFoot, 0.0f);
        // The face towards the road, the top, and the face away from it; each face keeps its own
        // vertices so the edges between them stay sharp.
        if (side == Side::Right) {
            // Along the lap with the second rail above the first, a face looks left, which on this
            // side is towards the road.
            appendBand(mesh, innerFoot, innerTop);
            appendBand(mesh, innerTop, outerTop);
            appendBand(mesh, outerTop, outerFoot);
        } else {
            // Mirrored side, so each pair is swapped to keep the inner face towards the road and
            // the top facing up.
            appendBand(mesh, innerTop, innerFoot);
            appendBand(mesh, outerTop, innerTop);
            appendBand(mesh, outerFoot, outerTop);
        }
    }
    mesh.recalculateNormals();
    return mesh;
}

// Hangs a skirt from the barrier's outer foot down into the land, so no gap shows under the
// barrier where the terrain falls away, and returns it joined to the land's mesh.
MeshData RoadBuilder::groundWithFeet(const RoadCorridor& corridor, const TrackGround& ground) {
    MeshData feet;
    for (Side side : {Side::Left, Side::Right}) {
        Rail top = shifted(corridor, barrierFoot(corridor, side), side, RoadCorridor::kBarrierThickness, 0.0f);
        // Down at least kBarrierFootDepth, and further where the land beyond lies lower still.
        Rail bottom = shifted(corridor, top, side, 0.0f, -kBarrierFootDepth);
        // The lower of the two depths wins. Where the land is at height 3, the skirt ends at 2 or
        // below. The height is sampled at each point's own x and z, which the drop does not
        // change.
        for (glm::vec3& p : bottom.points) p.y = std::min(p.y, ground.heightAt(p.x, p.z) - kFootBelowLand);
        setWorldUvs(top);
        setWorldUvs(bottom);
        // Facing away from the road, like the barrier's back that they continue.
        if (side == Side::Right) appendBand(feet, top, bottom);
        else appendBand(feet, bottom, top);
    }
    // Computed on the skirt alone, before merging, so the land keeps the normals it came with.
    feet.recalculateNormals();
    MeshData mesh = ground.mesh();
    mesh.append(feet, glm::mat4(1.0f));
    return mesh;
}

MeshData RoadBuilder::startLine(const RoadCorridor& corridor) {
    const TrackLayout::Sample& line = corridor.layout().samples().front();
    // Rounds to whole squares, then fits them to the width: a 10 m road gives 13.3, so 13 squares
    // of about 0.77 m. The minimum of 2 keeps both colours present on a narrow road.
    const int columns = std::max(2, static_cast<int>(std::lround(line.width / kChequerSize)));
    const float square = line.width / static_cast<float>(columns);
    const auto at = [&](float lateral, float along) {
        // Placed in the first sample's own frame, so the pattern tilts with the road there but
        // stays one flat patch along its length.
        return line.position + line.across * lateral + line.tangent * along + line.normal * kDecalLift;
    };
    MeshData mesh;
    for (int row = 0; row < 2; ++row) {
        // Row 0 covers -0.75 to 0 m and row 1 covers 0 to 0.75 m, so the pattern straddles the
        // line itself.
        const float a0 = (static_cast<float>(row) - 1.0f) * kChequerSize, a1 = a0 + kChequerSize;
        for (int column = 0; column < columns; ++column) {
            const float s0 = -line.width * 0.5f + static_cast<float>(column) * square, s1 = s0 + square;
            const glm::vec4& colour = (row + column) % 2 == 0 ? kChequerDark : kChequerLight;
            appendQuad(mesh, at(s0, a0), at(s0, a1), at(s1, a0), at(s1, a1), colour);
        }
    }
    mesh.recalculateNormals();
    return mesh;
}

// Makes one grid of shared vertices, with a row per sample and a column per lateral line, and a
// surface kind for each triangle. It needs no texture coordinates, so the lap closes without a
// repeated row.
RoadBuilder::Collision RoadBuilder::collision(const RoadCorridor& corridor) {
    const std::size_t n = corridor.layout().sampleCount();
    // Listed from left to right. The winding below and the sorting of bands by column number both
    // depend on this order and on its symmetry about the centre line.
    const std::function<float(std::size_t)> laterals[] = {
        [&](std::size_t s) { return corridor.barrierLateral(s, Side::Left); },
        [&](std::size_t s) { return kerbLateral(corridor, s, Side::Left); },
        [&](std::size_t s) { return edgeLateral(corridor, s, Side::Left); },
        [](std::size_t) { return 0.0f; },
        [&](std::size_t s) { return edgeLateral(corridor, s, Side::Right); },
        [&](std::size_t s) { return kerbLateral(corridor, s, Side::Right); },
        [&](std::size_t s) { return corridor.barrierLateral(s, Side::Right); },
    };
    const std::size_t columns = std::size(laterals);
    MeshData surface;
    for (std::size_t s = 0; s < n; ++s) {
        for (const auto& lateral : laterals) surface.positions.push_back(corridor.surfacePoint(s, lateral(s)));
    }
    Collision result;
    result.columns = columns;
    // The modulo joins the last row to the first: with 100 samples, at(100, c) is at(0, c).
    const auto at = [&](std::size_t s, std::size_t c) { return static_cast<std::uint32_t>((s % n) * columns + c); };
    for (std::size_t s = 0; s < n; ++s) {
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            surface.indices.insert(surface.indices.end(), {at(s, c), at(s + 1, c), at(s + 1, c + 1), at(s, c),
                                                           at(s + 1, c + 1), at(s, c + 1)});
            // Seven columns give six bands: 0 and 5 are verge, 1 and 4 kerb strips, 2 and 3 road.
            // Bands 0 to 2 belong to the left side.
            const Side side = c < columns / 2 ? Side::Left : Side::Right;
            const bool outerBand = c == 0 || c == columns - 2;
            const bool kerbBand = c == 1 || c == columns - 3;
            // A kerb at either end is enough here, while kerbs() asks for both, so the kerb
            // surface reaches one step past the drawn kerb at each end.
            const bool kerbHere = corridor.verge(s, side).kerb > 0.0f || corridor.verge((s + 1) % n, side).kerb > 0.0f;
            const Surface kind = outerBand  ? vergeSurface(corridor, s, side)
                                 : kerbBand ? (kerbHere ? Surface::Kerb : vergeSurface(corridor, s, side))
                                            : Surface::Road;
            // Two entries, one for each triangle just added, so a triangle's number also indexes
            // surfaces.
            result.surfaces.insert(result.surfaces.end(), {kind, kind});
        }
    }
    surface.recalculateNormals();
    // The arrays are moved out only after the normals have been computed from them.
    result.positions = std::move(surface.positions);
    result.normals = std::move(surface.normals);
    result.indices = std::move(surface.indices);
    return result;
}

}  // namespace ss
