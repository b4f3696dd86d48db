#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ss {
namespace {

using Point = std::pair<float, float>;  // x, z
using Edge = std::pair<Point, Point>;

// The edges of a mesh that only one triangle uses: its border, as positions.
std::vector<Edge> borderOf(const MeshData& mesh) {
    std::map<Edge, int> uses;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& a = mesh.positions[mesh.indices[t + static_cast<std::size_t>(k)]];
            const glm::vec3& b = mesh.positions[mesh.indices[t + static_cast<std::size_t>((k + 1) % 3)]];
            const Point p{a.x, a.z}, q{b.x, b.z};
            ++uses[std::minmax(p, q)];
        }
    }
    std::vector<Edge> border;
    for (const auto& [edge, count] : uses) {
        if (count == 1) border.push_back(edge);
    }
    return border;
}

// The full grid's triangles between two grid points, as mesh() makes them.
MeshData fullPart(const MeshData& full, const TrackGround& ground, glm::ivec2 first, glm::ivec2 last) {
    MeshData part;
    part.positions = full.positions;
    for (std::size_t t = 0; t + 2 < full.indices.size(); t += 3) {
        const std::uint32_t corner = full.indices[t];
        const int column = static_cast<int>(corner) % ground.columns(),
                  row = static_cast<int>(corner) / ground.columns();
        if (corner >= static_cast<std::uint32_t>(ground.columns() * ground.rows())) continue;  // the feet
        if (column < first.x || column >= last.x || row < first.y || row >= last.y) continue;
        part.indices.insert(part.indices.end(), {full.indices[t], full.indices[t + 1], full.indices[t + 2]});
    }
    return part;
}

class TrackLandTest : public ::testing::TestWithParam<int> {};

// A coarse square shares the full grid's border, edge for edge, so beside a full square (or
// another coarse one) there is no crack to see through; inside, its points lie on the land and
// its faces look up; a whole square keeps a fifth of its triangles, a cut one at the grid's edge
// (its border weighs more) under half.
TEST_P(TrackLandTest, ACoarseSquareMeetsTheFullGridOnItsBorderWithFewerTriangles) {
    const Track track = Track::build(CircuitCatalogue::all()[static_cast<std::size_t>(GetParam())].design);
    const TrackGround& ground = track.ground();
    const MeshData& full = track.meshes().ground;
    const std::span<const glm::vec3> normals(full.normals.data(),
                                             static_cast<std::size_t>(ground.columns() * ground.rows()));
    const glm::ivec2 lastPoint(ground.columns() - 1, ground.rows() - 1);
    struct Case {
        const char* square;
        glm::ivec2 first, last;
        std::size_t fineTrianglesEachCoarse;
    };
    for (const Case& c : {Case{"whole", {15, 15}, {30, 30}, 5}, Case{"uneven, at the grid's edge", {0, 30}, {7, 41}, 2},
                          Case{"the grid's far corner", lastPoint - glm::ivec2(12), lastPoint, 2}}) {
        const MeshData coarse = ground.coarseMesh(c.first, c.last, TrackLand::kCoarseStride, normals);
        const MeshData fine = fullPart(full, ground, c.first, c.last);
        EXPECT_EQ(coarse.validate(), "") << c.square;
        EXPECT_EQ(borderOf(coarse), borderOf(fine)) << c.square;
        EXPECT_LE(coarse.triangleCount() * c.fineTrianglesEachCoarse, fine.triangleCount()) << c.square;
        for (const glm::vec3& p : coarse.positions) {
            ASSERT_NEAR(p.y, ground.heightAt(p.x, p.z), 1e-3f) << c.square;
        }
        for (std::size_t t = 0; t + 2 < coarse.indices.size(); t += 3) {
            const glm::vec3& a = coarse.positions[coarse.indices[t]];
            const glm::vec3 up =
                glm::cross(coarse.positions[coarse.indices[t + 1]] - a, coarse.positions[coarse.indices[t + 2]] - a);
            ASSERT_GT(up.y, 0.0f) << c.square;
        }
        ASSERT_EQ(coarse.normals.size(), coarse.positions.size()) << c.square;
        ASSERT_EQ(coarse.uvs.size(), coarse.positions.size()) << c.square;
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, TrackLandTest, ::testing::Range(0, static_cast<int>(CircuitCatalogue::all().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return CircuitCatalogue::all()[static_cast<std::size_t>(info.param)].id;
                         });

}  // namespace
}  // namespace ss
