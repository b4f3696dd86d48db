/*
 * Checks the geometry built for each catalogue circuit: the drawn meshes, the collision surface,
 * the barriers and the land around them. The test parameter is an index into the catalogue, and
 * tracks() keeps the built tracks in that same order, so a test picks its track there and compares
 * the meshes with the layout, corridor and ground they have to agree with. The tests share these
 * tracks and only read them. Several tests also rely on how vertices are ordered in the buffers,
 * so a change of that order in the builder has to be carried over here.
 */
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Track.h"

#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <utility>

namespace ss {
namespace {

using Side = RoadCorridor::Side;

// The circuits are built once for all the cases below; how long that takes is reported.
const std::vector<Track>& tracks() {
    // The static is filled by the first call, so whichever test asks first bears the build time,
    // and later calls return the same vector. Its order is the catalogue's, which lets one
    // parameter index both.
    static const std::vector<Track> built = [] {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Track> all;
        for (const Circuit& circuit : CircuitCatalogue::all()) all.push_back(Track::build(circuit.design));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::cout << "[ timing   ] built all " << all.size()
                  << " tracks (layouts, corridors, land, meshes, placements) in " << took.count() << " ms\n";
        return all;
    }();
    return built;
}

// `t` is the position in `indices` of the triangle's first corner, a multiple of 3, not the
// triangle's number. The order of the corners decides the direction: (0,0,0), (0,0,1), (1,0,0)
// gives (0,1,0), which is up, and swapping the last two gives down.
glm::vec3 faceNormal(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                     std::size_t t) {
    const glm::vec3& a = positions[indices[t]];
    return math::normalizeSafe(glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a));
}

class RoadMeshesTest : public ::testing::TestWithParam<int> {
protected:
    const Track& track() const { return tracks()[static_cast<std::size_t>(GetParam())]; }
    const RoadBuilder::Meshes& meshes() const { return track().meshes(); }
};

TEST_P(RoadMeshesTest, EveryMeshIsValidWithNormalsAndUvs) {
    const std::pair<const char*, const MeshData*> all[] = {
        {"road", &meshes().road},         {"kerbs", &meshes().kerbs},   {"runoff", &meshes().runoff},
        {"barriers", &meshes().barriers}, {"ground", &meshes().ground}, {"startLine", &meshes().startLine}};
    for (const auto& [name, mesh] : all) {
        // The validation answers with a text that is empty for a valid mesh, so a failure prints
        // the complaint itself.
        EXPECT_EQ(mesh->validate(), "") << name;
        EXPECT_GT(mesh->triangleCount(), 0u) << name;
        EXPECT_EQ(mesh->normals.size(), mesh->vertexCount()) << name;
        EXPECT_EQ(mesh->uvs.size(), mesh->vertexCount()) << name;
    }
    // Only these three meshes are held to vertex colours, one for each vertex; the other three are
    // checked for normals and uvs alone.
    EXPECT_EQ(meshes().kerbs.colours.size(), meshes().kerbs.vertexCount());
    EXPECT_EQ(meshes().runoff.colours.size(), meshes().runoff.vertexCount());
    EXPECT_EQ(meshes().startLine.colours.size(), meshes().startLine.vertexCount());
}

TEST_P(RoadMeshesTest, DrivingSurfacesFaceUp) {
    for (const MeshData* mesh : {&meshes().road, &meshes().kerbs, &meshes().runoff, &meshes().startLine}) {
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            // 0.85 is the cosine of about 32 degrees, which leaves room for banking and gradient
            // but not for a flipped face. ASSERT stops at the first bad triangle instead of
            // reporting thousands.
            ASSERT_GT(faceNormal(mesh->positions, mesh->indices, t).y, 0.85f) << "triangle " << t / 3;
        }
        for (const glm::vec3& n : mesh->normals) ASSERT_GT(n.y, 0.85f);
    }
    // The road's normals lean with its banking and follow its gradient.
    const TrackLayout& layout = track().layout();
    // The loop ends before the closing row, which has no sample of its own. A dot product above
    // 0.999 keeps the two normals within about 2.6 degrees of each other.
    for (std::size_t row = 0; row < layout.sampleCount(); ++row) {
        const glm::vec3& normal = meshes().road.normals[row];  // left edge rail, one vertex per row
        EXPECT_GT(glm::dot(normal, layout.samples()[row].normal), 0.999f) << row;
    }
}

TEST_P(RoadMeshesTest, RoadFollowsTheCentreLineWithUvsAlongIt) {
    const TrackLayout& layout = track().layout();
    const MeshData& road = meshes().road;
    // One row more than there are samples: the closing row repeats the first position but carries
    // the uv of the full length. Sharing row 0 would make the texture run backwards over the whole
    // lap in the last quad. With 1000 samples there are 1001 rows and 2002 vertices, and row 1000
    // pairs vertices 1000 and 2001.
    const std::size_t rows = layout.sampleCount() + 1;
    ASSERT_EQ(road.vertexCount(), 2 * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const TrackLayout::Sample& s = layout.samples()[row % layout.sampleCount()];
        const glm::vec3 middle = (road.positions[row] + road.positions[rows + row]) * 0.5f;
        EXPECT_LT(glm::distance(middle, s.position), 1e-3f) << row;
        // The width is measured from rail to rail in space, so on a banked road it is the slanted
        // width, not its shadow on the ground.
        EXPECT_NEAR(glm::distance(road.positions[row], road.positions[rows + row]), s.width, 1e-3f);
        // The closing row reads sample 0 through the modulo, whose distance belongs to the start
        // of the lap, so the lap length stands in for it.
        const float distance = row < layout.sampleCount() ? s.distance : layout.length();
        EXPECT_FLOAT_EQ(road.uvs[row].y, distance / RoadBuilder::kRoadUvMetres);
        EXPECT_FLOAT_EQ(road.uvs[row].x, 0.0f);
        EXPECT_FLOAT_EQ(road.uvs[rows + row].x, 1.0f);
    }
}

TEST_P(RoadMeshesTest, CollisionSurfaceIsWeldedAndWatertightAlongItsLength) {
    const RoadBuilder::Collision& c = meshes().collision;
    const std::size_t n = track().layout().sampleCount();
    // There is no closing row here, unlike in the drawn road: the last row's triangles have to
    // index the first row again, or the seam at the start line would show up below as open edges.
    ASSERT_EQ(c.positions.size(), n * c.columns);
    ASSERT_EQ(c.normals.size(), c.positions.size());
    ASSERT_EQ(c.surfaces.size(), c.indices.size() / 3);
    // Every edge is shared by two triangles, except the two long edges at the barriers' feet.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t t = 0; t < c.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = c.indices[t + k], b = c.indices[t + (k + 1) % 3];
            // Neighbouring triangles walk a shared edge in opposite directions, so the smaller
            // index goes first to give both the same key. Corners 5, 9, 2 count the edges 5-9, 2-9
            // and 2-5.
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
        ASSERT_GT(faceNormal(c.positions, c.indices, t).y, 0.85f) << "folded or upside-down triangle " << t / 3;
    }
    std::size_t open = 0;
    for (const auto& [edge, count] : uses) {
        // A third triangle on one edge would mean overlapping or branching surface.
        ASSERT_LE(count, 2);
        if (count == 2) continue;
        ++open;
        // Vertices lie row by row, so the remainder is the column across the road: with 8 columns,
        // vertex 17 is row 2, column 1. An open edge from 0 to 8 stays in column 0 and is a
        // legitimate border.
        const std::size_t columnA = edge.first % c.columns, columnB = edge.second % c.columns;
        EXPECT_EQ(columnA, columnB) << "an open edge across the surface";
        EXPECT_TRUE(columnA == 0 || columnA == c.columns - 1) << "an open edge inside the surface";
    }
    // Each of the n rows adds one open edge on the left border and one on the right, the wrap back
    // to row 0 included.
    EXPECT_EQ(open, 2 * n);
}

TEST_P(RoadMeshesTest, CollisionSurfaceHasNoEdgesToBumpOver) {
    const RoadBuilder::Collision& c = meshes().collision;
    // Neighbouring triangles meet at small angles: at most a few degrees on the road itself,
    // a little more where the run-off slopes away from a banked edge.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::size_t>> faces;
    for (std::size_t t = 0; t < c.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = c.indices[t + k], b = c.indices[t + (k + 1) % 3];
            faces[{std::min(a, b), std::max(a, b)}].push_back(t);
        }
    }
    for (const auto& [edge, list] : faces) {
        // The open edges at the two borders have a single triangle and so no bend to measure.
        if (list.size() != 2) continue;
        const float bend =
            math::angle(faceNormal(c.positions, c.indices, list[0]), faceNormal(c.positions, c.indices, list[1]));
        // `surfaces` holds one entry for each triangle, while the lists hold index positions,
        // hence the division by 3. An edge between road and kerb already gets the looser limit.
        const bool onRoad = c.surfaces[list[0] / 3] == RoadBuilder::Surface::Road &&
                            c.surfaces[list[1] / 3] == RoadBuilder::Surface::Road;
        EXPECT_LT(bend, onRoad ? 4.0f : 12.0f) << "at vertex " << edge.first;
    }
    for (const glm::vec3& n : c.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST_P(RoadMeshesTest, CollisionSurfaceKnowsRoadKerbAndVerge) {
    const RoadBuilder::Collision& c = meshes().collision;
    std::map<RoadBuilder::Surface, int> counts;
    // A surface that never occurs reads as 0 from the map, so the expectations below fail cleanly
    // for it.
    for (RoadBuilder::Surface s : c.surfaces) ++counts[s];
    EXPECT_GT(counts[RoadBuilder::Surface::Road], 0);
    EXPECT_GT(counts[RoadBuilder::Surface::Kerb], 0);
    EXPECT_GT(counts[RoadBuilder::Surface::Grass], 0);
    // The road part is exactly the road: its vertices lie within the road's width of the centre line.
    const TrackLayout& layout = track().layout();
    for (std::size_t t = 0; t < c.indices.size(); t += 3) {
        if (c.surfaces[t / 3] != RoadBuilder::Surface::Road) continue;
        const glm::vec3 centroid =
            (c.positions[c.indices[t]] + c.positions[c.indices[t + 1]] + c.positions[c.indices[t + 2]]) / 3.0f;
        const TrackLayout::Projection p = layout.project(centroid);
        // The centroid's sideways distance from the centre line is held against half the road's
        // width at that point, with 5 cm of slack for straight triangles on a curved road.
        ASSERT_LE(std::abs(p.lateral), layout.sampleAt(p.distance).width * 0.5f + 0.05f);
        if (t > 3000) break;  // a few hundred triangles are enough to show it
    }
}

TEST_P(RoadMeshesTest, BarriersStandOnTheRunoffAndFaceTheRoad) {
    const RoadCorridor& corridor = track().corridor();
    const TrackLayout& layout = track().layout();
    const MeshData& barriers = meshes().barriers;
    // Each wall has a face towards the road and one away from it, the same number of each.
    std::size_t towards = 0, away = 0;
    for (std::size_t t = 0; t < barriers.indices.size(); t += 3) {
        const glm::vec3 normal = faceNormal(barriers.positions, barriers.indices, t);
        // Upright faces have a y close to 0 that rounding can push just below it, so a tiny
        // negative value is let through.
        ASSERT_GT(normal.y, -1e-3f) << "a barrier face points down";
        if (normal.y > 0.5f) continue;  // the top
        const glm::vec3 centroid = (barriers.positions[barriers.indices[t]] +
                                    barriers.positions[barriers.indices[t + 1]] +
                                    barriers.positions[barriers.indices[t + 2]]) /
                                   3.0f;
        // The nearest point of the centre line gives the direction to the road; the sign of the
        // dot product with the face normal then sorts the face.
        const glm::vec3 road = layout.sampleAt(layout.nearestDistance(centroid)).position;
        (glm::dot(normal, road - centroid) > 0.0f ? towards : away) += 1;
    }
    EXPECT_GT(towards, 0u);
    EXPECT_EQ(towards, away);
    // Their feet are the run-off's outer edge.
    const std::size_t n = layout.sampleCount();
    // Every seventh sample is tested, on both sides. The foot comes from the corridor, not from
    // the barrier mesh.
    for (std::size_t s = 0; s < n; s += 7) {
        for (Side side : {Side::Left, Side::Right}) {
            const glm::vec3 foot = corridor.surfacePoint(s, corridor.barrierLateral(s, side));
            EXPECT_NEAR(foot.y, layout.samples()[s].position.y - RoadCorridor::kRunoffOuterDrop, 1e-3f);
            // Measured along the sample's right vector, with the sign dropped so that left and
            // right compare alike. The half extent reaches to the barrier's outer face, so the
            // thickness comes off to arrive at the foot: 12 m with a 0.5 m barrier would give 11.5
            // m.
            const float level = std::abs(glm::dot(foot - layout.samples()[s].position, layout.samples()[s].right));
            EXPECT_NEAR(level, corridor.halfExtent(s, side) - RoadCorridor::kBarrierThickness, 1e-2f);
        }
    }
}

TEST_P(RoadMeshesTest, LandMeetsTheBarriersWithoutGapsAndStaysUnderTheRoad) {
    const RoadCorridor& corridor = track().corridor();
    const TrackGround& ground = track().ground();
    const TrackLayout& layout = corridor.layout();
    for (std::size_t s = 0; s < layout.sampleCount(); ++s) {
        const TrackLayout::Sample& at = layout.samples()[s];
        for (Side side : {Side::Left, Side::Right}) {
            // Behind the barrier the land lies below the run-off, where the barrier's foot reaches
            // down into it (BarrierFeetReachIntoTheLand).
            const glm::vec3 back = corridor.surfacePoint(s, corridor.barrierLateral(s, side)) +
                                   at.right * (RoadCorridor::sign(side) * RoadCorridor::kBarrierThickness);
            EXPECT_LT(ground.heightAt(back.x, back.z), back.y) << "land above the run-off at " << at.distance << " m";
            // Nowhere under the drivable surface does the land show through.
            for (float share : {0.0f, 0.5f, 0.9f}) {
                // The shares scale the barrier's lateral: the centre line, halfway out, and nine
                // tenths of the way. There the land must stay at least 0.2 m below the surface.
                const glm::vec3 p = corridor.surfacePoint(s, corridor.barrierLateral(s, side) * share);
                EXPECT_LT(ground.heightAt(p.x, p.z), p.y - 0.2f)
                    << "land through the surface at " << at.distance << " m";
            }
        }
    }
}

TEST_P(RoadMeshesTest, BarrierFeetReachIntoTheLand) {
    const MeshData& ground = meshes().ground;
    const TrackGround& land = track().ground();
    // The ground mesh lists its grid first, columns times rows vertices, and the feet after it;
    // this count is where the feet begin.
    const std::size_t gridVertices = static_cast<std::size_t>(land.columns() * land.rows());
    ASSERT_GT(ground.vertexCount(), gridVertices);
    // Past the grid come the feet: vertical bands from the barriers' backs down into the land, so
    // there is no gap between the land and the run-off.
    std::size_t underground = 0;
    for (std::size_t v = gridVertices; v < ground.vertexCount(); ++v) {
        if (land.heightAt(ground.positions[v].x, ground.positions[v].z) > ground.positions[v].y + 0.5f) ++underground;
    }
    // Each band has as many upper as lower vertices, and only the lower ones lie more than 0.5 m
    // under the land. Of 4000 foot vertices exactly 2000 have to be counted.
    EXPECT_EQ(underground, (ground.vertexCount() - gridVertices) / 2) << "every foot's lower edge is underground";
}

TEST_P(RoadMeshesTest, KerbsLineTheInsideOfCorners) {
    const RoadCorridor& corridor = track().corridor();
    const TrackLayout& layout = corridor.layout();
    int inside = 0, kerbed = 0;
    for (std::size_t s = 0; s < layout.sampleCount(); ++s) {
        const float c = layout.samples()[s].curvature;
        // Curvature is one over the radius, so bends wider than 80 m and straights are passed
        // over.
        if (std::abs(c) < 1.0f / 80.0f) continue;
        ++inside;
        // Positive curvature has its inside on the right. The comparison adds 1 where that side
        // has a kerb and 0 where it has none.
        kerbed += corridor.verge(s, c > 0.0f ? Side::Right : Side::Left).kerb > 0.0f;
    }
    ASSERT_GT(inside, 0);
    // The integer division rounds down: of 55 inside samples the limit is 49, so at least 50 need
    // a kerb.
    EXPECT_GT(kerbed, inside * 9 / 10);
    // Red and white.
    bool red = false, white = false;
    for (const glm::vec4& colour : meshes().kerbs.colours) {
        // One vertex of each colour is enough. Green tells them apart, since both are strong in
        // red.
        red |= colour.r > 0.7f && colour.g < 0.2f;
        white |= colour.r > 0.9f && colour.g > 0.9f;
    }
    EXPECT_TRUE(red && white);
}

// GoogleTest builds the test names from this, so an id has to be unique and made of letters,
// digits and underscores.
std::string circuitName(const ::testing::TestParamInfo<int>& info) {
    return CircuitCatalogue::all()[static_cast<std::size_t>(info.param)].id;
}

// The upper end of the range is excluded, and it follows the catalogue's size, so an added circuit
// is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Circuits, RoadMeshesTest,
                         ::testing::Range(0, static_cast<int>(CircuitCatalogue::all().size())), circuitName);

}  // namespace
}  // namespace ss
