/*
 * Checks the operations of MeshData: validation, normal calculation, appending and splitting into
 * cells. Validation is tested by damaging a small valid triangle in one way per case and comparing
 * the whole message. The append and split tests use MeshBuilder shapes as input and validate the
 * result before looking at its attributes, because those checks index into the arrays.
 */
#include "platform/video/MeshBuilder.h"
#include "platform/video/MeshData.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace ss {
namespace {

// Lies flat in the xz plane. The edges from the first vertex are +z and +x, whose cross product is
// +y, so the triangle faces up.
MeshData triangle() {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

struct ValidationCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(MeshData&);
    const char* expected;
};

class MeshDataValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(MeshDataValidation, NamesTheProblem) {
    MeshData mesh = triangle();
    GetParam().damage(mesh);
    EXPECT_EQ(mesh.validate(), GetParam().expected);
}

// Each case must break one rule only, or another message could come first. The extra index in
// "partial" is 0, which is in range, so just the count of 4 is wrong; "range" uses 3, one past the
// last vertex. The attribute cases cover both too many and too few entries.
INSTANTIATE_TEST_SUITE_P(
    Faults, MeshDataValidation,
    ::testing::Values(ValidationCase{"normals",
                                     [](MeshData& m) {
                                         m.normals = {{0, 1, 0}};
                                     },
                                     "Mesh data: 1 normals for 3 positions (expected none or one per position)"},
                      ValidationCase{"uvs", [](MeshData& m) { m.uvs.resize(4); },
                                     "Mesh data: 4 uvs for 3 positions (expected none or one per position)"},
                      ValidationCase{"colours", [](MeshData& m) { m.colours.resize(2); },
                                     "Mesh data: 2 colours for 3 positions (expected none or one per position)"},
                      ValidationCase{"partial", [](MeshData& m) { m.indices.push_back(0); },
                                     "Mesh data: 4 indices is not a whole number of triangles"},
                      ValidationCase{"range", [](MeshData& m) { m.indices[1] = 3; },
                                     "Mesh data: index 3 at position 1 is out of range (3 vertices)"},
                      ValidationCase{"nan", [](MeshData& m) { m.positions[2].y = std::nanf(""); },
                                     "Mesh data: position 2 is not a finite number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, ValidMeshHasNoProblem) { EXPECT_EQ(triangle().validate(), ""); }

TEST(MeshData, RecalculatedNormalsFaceTheWindingSide) {
    MeshData mesh = triangle();
    mesh.recalculateNormals();
    for (const glm::vec3& normal : mesh.normals) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
}

TEST(MeshData, AppendMovesTheAddedPartAndKeepsAttributesInStep) {
    MeshData combined = triangle();  // no normals or uvs of its own
    const MeshData box = MeshBuilder::box({1, 1, 1});
    combined.append(box, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
    ASSERT_EQ(combined.validate(), "");
    EXPECT_EQ(combined.vertexCount(), 3 + box.vertexCount());
    // The triangle brought no normals or uvs, so append has to fill in its three entries to keep
    // the arrays the same length as the positions. Neither part has colours, so that array stays
    // empty.
    EXPECT_EQ(combined.normals.size(), combined.vertexCount());
    EXPECT_EQ(combined.uvs.size(), combined.vertexCount());
    EXPECT_TRUE(combined.colours.empty());
    // The box's indices counted from its own first vertex and must be shifted by the 3 vertices
    // already there.
    EXPECT_EQ(combined.indices[3], box.indices[0] + 3);
    EXPECT_EQ(combined.positions[3], box.positions[0] + glm::vec3(10, 0, 0));
    EXPECT_EQ(combined.bounds().max.x, 10.5f);
}

// A 40 m square plane centred on the origin, cut into 10 m squares: every triangle lands in the
// square of its centre, once, and each piece carries just the vertices it draws.
TEST(MeshData, SplittingIntoCellsKeepsEveryTriangleOnceWithItsAttributes) {
    // The quads are 5 m wide, so a 10 m cell takes 2x2 of them and the plane gives 4x4 cells.
    const MeshData plane = MeshBuilder::plane({40.0f, 40.0f}, {8, 8});
    const std::vector<MeshData> cells = plane.splitIntoCells(10.0f);
    ASSERT_EQ(cells.size(), 16u);
    std::size_t triangles = 0;
    for (const MeshData& cell : cells) {
        ASSERT_EQ(cell.validate(), "");
        EXPECT_EQ(cell.normals.size(), cell.vertexCount());
        EXPECT_EQ(cell.uvs.size(), cell.vertexCount());
        EXPECT_LE(cell.vertexCount(), 9u * 4u) << "only the vertices of its own quads";
        const Bounds bounds = cell.bounds();
        EXPECT_NEAR(bounds.max.x - bounds.min.x, 10.0f, 1e-4f);
        // Adding 40 keeps the value positive, since fmod takes the sign of its first argument; the
        // leftmost edge at -20 becomes 20, a multiple of 10.
        EXPECT_NEAR(std::fmod(bounds.min.x + 40.0f, 10.0f), 0.0f, 1e-4f) << "a cell's edge is a cut line";
        triangles += cell.triangleCount();
    }
    // 8 * 8 * 2 = 128 triangles; a lost or doubled one would change the sum.
    EXPECT_EQ(triangles, plane.triangleCount());
    EXPECT_TRUE(MeshData{}.splitIntoCells(10.0f).empty());
}

TEST(MeshData, AppendTurnsNormalsWithTheTransform) {
    MeshData combined;
    // A quarter turn about z carries the plane's +y normal to -x. The tolerance allows for the
    // rounded cosine of 90 degrees.
    combined.append(MeshBuilder::plane({1, 1}), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}));
    for (const glm::vec3& normal : combined.normals) {
        EXPECT_NEAR(normal.x, -1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace ss
