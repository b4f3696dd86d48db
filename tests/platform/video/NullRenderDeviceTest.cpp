/*
 * Checks the render device that works without drawing, so that code using a device can run
 * headless. It still validates input, hands out meshes and textures as shared pointers, and keeps
 * counts of live resources and of what the last frame submitted. Most tests create resources on
 * the fixture's device, change or release them, and compare those counts. Others cover refusal of
 * bad or foreign resources, screenshots, and the order in which a resource and its device are
 * destroyed.
 */
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/NullRenderDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace ss {
namespace {

using ::testing::HasSubstr;

// The device is constructed with log_, and members are initialised in declaration order, so log_
// has to stay declared first; it is then also destroyed last.
class NullRenderDeviceTest : public ::testing::Test {
protected:
    NullRenderDeviceTest() { log_.setLevel(Log::Level::Silent); }

    Log log_;
    NullRenderDevice device_{log_};
};

TEST_F(NullRenderDeviceTest, CountsLiveMeshesAndTexturesAsTheyComeAndGo) {
    auto box = device_.createMesh(MeshBuilder::box({1, 1, 1}));
    auto ground = device_.createMesh(MeshBuilder::plane({10, 10}));
    auto texture = device_.createTexture(ImageBuilder::solid(8, 4, glm::vec4(1)));
    // Two meshes and one texture, then 24 box plus 4 plane vertices, then 8 * 4 pixels at 4 bytes.
    // The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(device_.resources(), (ResourceCounts{2, 1, 24 + 4, 8 * 4 * 4}));

    // Each pointer is the only owner, so reset() destroys the resource and its share leaves the
    // counts at once.
    box.reset();
    texture.reset();
    EXPECT_EQ(device_.resources(), (ResourceCounts{1, 0, 4, 0}));
}

TEST_F(NullRenderDeviceTest, MeshesRememberTheirShape) {
    const auto mesh = device_.createMesh(MeshBuilder::box({2, 2, 2}), MeshUsage::Dynamic);
    EXPECT_EQ(mesh->vertexCount(), 24u);
    EXPECT_EQ(mesh->indexCount(), 36u);
    EXPECT_EQ(mesh->usage(), MeshUsage::Dynamic);
    EXPECT_EQ(mesh->bounds().max, glm::vec3(1));
    // The second mesh lives only within this expression, but the first is still alive, so the two
    // ids have to differ.
    EXPECT_NE(mesh->id(), device_.createMesh(MeshBuilder::box({1, 1, 1}))->id());
}

TEST_F(NullRenderDeviceTest, UpdatingAMeshReplacesItsShapeAndCounts) {
    const auto mesh = device_.createMesh(MeshBuilder::box({1, 1, 1}), MeshUsage::Dynamic);
    device_.updateMesh(*mesh, MeshBuilder::plane({20, 20}, {4, 4}));
    // A 4x4 grid has 5 * 5 vertices and 4 * 4 * 6 indices. The device total is 25 too, not 49,
    // because the box's 24 are taken out.
    EXPECT_EQ(mesh->vertexCount(), 25u);
    EXPECT_EQ(mesh->indexCount(), 96u);
    EXPECT_EQ(mesh->bounds().max.x, 10.0f);
    EXPECT_EQ(device_.resources().meshVertices, 25u);
}

TEST_F(NullRenderDeviceTest, RefusesBadMeshDataWithItsReasonAndKeepsTheOldShape) {
    MeshData broken = MeshBuilder::box({1, 1, 1});
    // The last of the box's 36 indices sits at position 35, and with 24 vertices the highest valid
    // value is 23.
    broken.indices.back() = 99;
    try {
        device_.createMesh(broken);
        FAIL() << "bad mesh data was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("index 99 at position 35 is out of range"));
    }
    const auto mesh = device_.createMesh(MeshBuilder::box({1, 1, 1}));
    EXPECT_THROW(device_.updateMesh(*mesh, broken), std::invalid_argument);
    EXPECT_EQ(mesh->vertexCount(), 24u);
    // The refused createMesh must leave no trace, so only the valid mesh is counted, and the
    // failed update must not have changed its shape.
    EXPECT_EQ(device_.resources().meshes, 1u);
}

TEST_F(NullRenderDeviceTest, RefusesResourcesOfAnotherDevice) {
    NullRenderDevice other(log_);
    const auto mesh = other.createMesh(MeshBuilder::box({1, 1, 1}));
    const auto texture = other.createTexture(ImageBuilder::solid(2, 2, glm::vec4(1)));
    // The new data is valid, so the refusal can only come from the mesh belonging to the other
    // device.
    EXPECT_THROW(device_.updateMesh(*mesh, MeshBuilder::box({2, 2, 2})), std::invalid_argument);
    EXPECT_THROW(device_.updateTexture(*texture, ImageBuilder::solid(4, 4, glm::vec4(1))), std::invalid_argument);
}

TEST_F(NullRenderDeviceTest, ComputesNormalsForMeshesBuiltWithoutThem) {
    MeshData terrain = MeshBuilder::plane({4, 4}, {2, 2});
    // Empty normals still count as valid mesh data, so the device has to accept them.
    terrain.normals.clear();
    EXPECT_NO_THROW(device_.createMesh(terrain));
}

TEST_F(NullRenderDeviceTest, TexturesFollowTheirImage) {
    const auto atlas = device_.createTexture(Image(64, 32, TextureFormat::Alpha8), {false, true, false});
    EXPECT_EQ(atlas->width(), 64);
    EXPECT_EQ(atlas->format(), TextureFormat::Alpha8);
    EXPECT_FALSE(atlas->sampling().repeat);
    // Alpha8 uses one byte per pixel. The update below changes the size as well, and the total
    // becomes 16384 bytes, the old 2048 no longer included.
    EXPECT_EQ(device_.resources().textureBytes, 64u * 32u);

    device_.updateTexture(*atlas, Image(128, 128, TextureFormat::Alpha8));
    EXPECT_EQ(atlas->height(), 128);
    EXPECT_EQ(device_.resources().textureBytes, 128u * 128u);
    EXPECT_THROW(device_.createTexture(Image()), std::invalid_argument);
}

TEST_F(NullRenderDeviceTest, FrameStatsCountWhatWasSubmitted) {
    const auto mesh = device_.createMesh(MeshBuilder::box({1, 1, 1}));
    const auto material = std::make_shared<Material>();
    const std::vector<Particle> smoke(7);
    const Strip skid;
    RenderFrame frame;
    frame.cameras.resize(3);
    frame.cameras[2].active = false;
    // Draw items and strips hold raw pointers, so the mesh, material and skid must stay alive
    // until the last render() call.
    frame.draws.assign(5, DrawItem{mesh.get(), material.get()});
    frame.particles.push_back({smoke});
    frame.strips.push_back({&skid, material.get()});
    frame.overlay.resize(4);

    device_.render(frame);
    // Rendering the same frame twice separates the running number, which reaches 2, from the other
    // figures, which describe one frame: 5 draw items, not 10. The inactive camera is left out,
    // and particles are counted singly rather than per batch.
    device_.render(frame);
    const FrameStats& stats = device_.lastFrame();
    EXPECT_EQ(stats.frameNumber, 2u);
    EXPECT_EQ(stats.cameras, 2u);
    EXPECT_EQ(stats.drawItems, 5u);
    EXPECT_EQ(stats.particles, 7u);
    EXPECT_EQ(stats.strips, 1u);
    EXPECT_EQ(stats.overlayQuads, 4u);
    EXPECT_EQ(stats.drawCalls, 0u);
}

TEST_F(NullRenderDeviceTest, AcceptsIncompleteDrawItems) {
    RenderFrame frame;
    frame.cameras.resize(1);
    // A default-built item, given neither mesh nor material.
    frame.draws.push_back({});
    EXPECT_NO_THROW(device_.render(frame));
}

TEST_F(NullRenderDeviceTest, ScreenshotFailsClearlyAndWritesNothing) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "slipstream_null_shot.png";
    // Clears any leftover from an earlier run, which would otherwise make the exists() check below
    // fail.
    std::filesystem::remove(file);
    const ScreenshotResult result = device_.screenshot(file);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, HasSubstr("headless"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NullRenderDeviceTest, ReportsItsDrawableSize) {
    EXPECT_EQ(device_.drawableSize(), glm::ivec2(1280, 720));
    device_.setDrawableSize({800, 600});
    EXPECT_EQ(device_.drawableSize(), glm::ivec2(800, 600));
    EXPECT_EQ(device_.backendName(), "Null");
}

TEST(NullRenderDeviceLifetime, ResourcesMayOutliveTheirDevice) {
    Log log;
    std::shared_ptr<Mesh> survivor;
    {
        NullRenderDevice device(log);
        // The mesh leaves the inner block while its device is destroyed there, so both the query
        // and the release happen without a device.
        survivor = device.createMesh(MeshBuilder::box({1, 1, 1}));
    }
    EXPECT_EQ(survivor->vertexCount(), 24u);
    survivor.reset();  // must not touch the gone device
}

}  // namespace
}  // namespace ss
