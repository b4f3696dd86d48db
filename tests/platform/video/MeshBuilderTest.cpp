/*
 * Checks the geometry that MeshBuilder generates. A table of shapes feeds three parameterised
 * tests, which build each mesh afresh and check its counts, its normals and uvs, and its triangle
 * winding. Separate tests then cover what is particular to one shape, such as a ribbon's closing
 * column or a height field's slope, and the arguments that must be refused. The two point lists
 * are shared between the table and the ribbon tests, so changing them alters the expected counts
 * too.
 */
#include "platform/video/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ss {
namespace {

// Holds a builder call rather than a finished mesh, so the shape is built inside the test that
// checks it.
struct ShapeCase {
    std::string name;
    std::function<MeshData()> build;
    std::size_t vertices;
    std::size_t indices;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes instead of its name.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, HasExpectedCounts) {
    const MeshData mesh = GetParam().build();
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.vertexCount(), GetParam().vertices);
    EXPECT_EQ(mesh.indices.size(), GetParam().indices);
    // validate() also accepts a mesh with no normals or uvs, so their presence has to be checked
    // separately.
    EXPECT_EQ(mesh.normals.size(), mesh.vertexCount());
    EXPECT_EQ(mesh.uvs.size(), mesh.vertexCount());
}

TEST_P(MeshBuilderShapes, NormalsAreUnitLengthAndUvsInRange) {
    const MeshData mesh = GetParam().build();
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        // Only u is held to 0..1: v on a ribbon grows with the distance along the line and may
        // pass 1.
        EXPECT_GE(mesh.uvs[i].x, 0.0f);
        EXPECT_LE(mesh.uvs[i].x, 1.0f);
    }
}

TEST_P(MeshBuilderShapes, EveryTriangleFacesItsNormals) {
    const MeshData mesh = GetParam().build();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area, so zero length means a collapsed triangle.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        const glm::vec3 vertexNormals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        EXPECT_GT(glm::dot(face, vertexNormals), 0.0f) << "triangle " << t / 3 << " is wound the other way";
    }
}

const std::vector<glm::vec3> kRoadLine = {{0, 0, 0}, {0, 0, 10}, {5, 0, 15}, {10, 0, 15}};
const std::vector<glm::vec3> kCircuit = {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}};

// Expected counts follow from the tessellation. A 12-sided cylinder has 13 side columns, the seam
// being doubled for its uvs, and two caps of 14 vertices; each side adds two wall and two cap
// triangles, 12 indices. The 8x16 sphere has 9 rows of 17 vertices, and its two pole rows need one
// triangle per segment instead of two: 16 * (6 * 2 + 2) * 3 = 672 indices. Four ribbon points give
// 8 vertices when open, 10 when closed.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderShapes,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    // Corners are not shared between faces, since each face needs
                                    // its own normal: 6 * 4 vertices, 6 * 6 indices.
                                    return MeshBuilder::box({2, 1, 4});
                                },
                                24, 36},
                      ShapeCase{"cylinder", [] { return MeshBuilder::cylinder(0.5f, 2.0f, 12); }, 2 * 13 + 2 * 14,
                                12 * 12},
                      ShapeCase{"sphere", [] { return MeshBuilder::sphere(1.5f, 8, 16); }, 9 * 17, 6 * 16 * 7},
                      ShapeCase{"plane",
                                [] {
                                    return MeshBuilder::plane({10, 20}, {2, 3});
                                },
                                3 * 4, 6 * 2 * 3},
                      ShapeCase{"height field",
                                [] {
                                    return MeshBuilder::heightField({8, 8}, {4, 4}, [](float x, float z) {
                                        return 0.3f * std::sin(x) * std::cos(z);
                                    });
                                },
                                25, 96},
                      ShapeCase{"open ribbon", [] { return MeshBuilder::ribbon(kRoadLine, 6.0f, false); }, 8, 18},
                      ShapeCase{"closed ribbon", [] { return MeshBuilder::ribbon(kCircuit, 6.0f, true); }, 10, 24}),
    [](const auto& info) {
        std::string name = info.param.name;
        // gtest allows only letters, digits and underscores in parameter names, so "height field"
        // becomes "height_field".
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    for (const MeshData& mesh :
         {MeshBuilder::box({2, 1, 4}), MeshBuilder::cylinder(0.5f, 2.0f), MeshBuilder::sphere(1.0f)}) {
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            // The position serves as the outward direction, which works only for shapes centred on
            // the origin; a cylinder standing on y = 0 would give zero at its base.
            EXPECT_GT(glm::dot(mesh.normals[i], mesh.positions[i]), 0.0f) << "vertex " << i;
        }
    }
}

TEST(MeshBuilder, BoxSpansItsSize) {
    const Bounds bounds = MeshBuilder::box({2, 1, 4}).bounds();
    EXPECT_EQ(bounds.min, glm::vec3(-1, -0.5f, -2));
    EXPECT_EQ(bounds.max, glm::vec3(1, 0.5f, 2));
}

TEST(MeshBuilder, PlaneFacesUp) {
    for (const glm::vec3& normal : MeshBuilder::plane({4, 4}).normals) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
}

TEST(MeshBuilder, RibbonHasItsWidthAndRunsUvAlongTheLine) {
    const MeshData road = MeshBuilder::ribbon(kRoadLine, 6.0f, false, 0.1f);
    EXPECT_NEAR(glm::distance(road.positions[0], road.positions[1]), 6.0f, 1e-4f);
    // Travelling +z the right-hand edge is +x.
    EXPECT_LT(road.positions[0].x, road.positions[1].x);
    EXPECT_NEAR(road.uvs[2].y, 1.0f, 1e-4f);  // 10 m along at 0.1 per metre
    for (const glm::vec3& normal : road.normals) EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
}

TEST(MeshBuilder, ClosedRibbonRepeatsItsFirstColumnAtTheEnd) {
    const MeshData road = MeshBuilder::ribbon(kCircuit, 6.0f, true);
    // Vertices come in pairs per column, so size - 2 is the first vertex of the last column. It
    // repeats the position of the start but needs its own v, or the texture would run backwards
    // over the closing segment.
    EXPECT_EQ(road.positions[road.positions.size() - 2], road.positions[0]);
    EXPECT_GT(road.uvs.back().y, road.uvs.front().y);
}

TEST(MeshBuilder, HeightFieldFollowsTheFunction) {
    const MeshData hill = MeshBuilder::heightField({10, 10}, {10, 10}, [](float x, float) { return x * 0.5f; });
    for (std::size_t i = 0; i < hill.vertexCount(); ++i) {
        // For y = x / 2 the unit normal's x is about -0.45, the same at the border as inside.
        EXPECT_FLOAT_EQ(hill.positions[i].y, hill.positions[i].x * 0.5f);
        // A slope rising along +x has normals leaning towards -x.
        EXPECT_LT(hill.normals[i].x, 0.0f);
    }
}

TEST(MeshBuilder, RejectsShapesThatCannotBeBuilt) {
    // Two sides enclose no volume, one ring makes no sphere, zero cells leave no plane, and a
    // single point gives a ribbon no direction.
    EXPECT_THROW(MeshBuilder::cylinder(1, 1, 2), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::sphere(1, 1, 8), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::plane({1, 1}, {0, 1}), std::invalid_argument);
    EXPECT_THROW(MeshBuilder::ribbon(std::vector<glm::vec3>{{0, 0, 0}}, 2, false), std::invalid_argument);
}

}  // namespace
}  // namespace ss
