/*
 * Checks which draw items a render queue keeps for a camera or a sun, and in what order. Tests
 * fill a list of items, build the queue from it with a view-projection matrix, a draw distance and
 * a layer mask, then read back the opaque and transparent lists; shadow casters come from a
 * separate call with the sun's matrix. The lists hold pointers to items, so the tests leave the
 * item list alone between a build and reading its result. The last test takes matrix and distance
 * from a camera pass, to see fog shorten the distance.
 */
#include "platform/video/GlCameraPass.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/NullRenderDevice.h"
#include "platform/video/RenderQueue.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ss {
namespace {

class RenderQueueTest : public ::testing::Test {
protected:
    // The box is made before the ball, and several tests list the ball first so that the order by
    // mesh id has something to sort. The 500 m far clip matches the default draw distance of
    // build.
    RenderQueueTest() {
        box_ = device_.createMesh(MeshBuilder::box({1, 1, 1}));
        ball_ = device_.createMesh(MeshBuilder::sphere(0.5f));
        glass_->blend = BlendMode::Transparent;
        camera_.farClip = 500.0f;
    }

    // The item holds raw pointers, so the fixture's shared pointers have to outlive it. Everything
    // not set here, such as layer, draw order and detail range, keeps its default.
    DrawItem at(const glm::vec3& position, const Mesh* mesh, const Material* material) const {
        return {mesh, material, glm::translate(glm::mat4(1.0f), position)};
    }

    void build(float drawDistance = 500.0f, std::uint32_t mask = ~0u) {
        queue_.build(draws_, camera_.position, camera_.projectionMatrix(16.0f / 9.0f) * camera_.viewMatrix(),
                     drawDistance, mask);
    }

    // A sun straight overhead whose shadow box spans 100 m round the origin.
    static glm::mat4 overheadSun() {
        // The view looks along -y, so the up vector has to be something else than y: with a
        // parallel one lookAt has no sideways axis. Here +z serves.
        return glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -100.0f, 100.0f) *
               glm::lookAtLH(glm::vec3(0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
    }

    std::vector<float> depths(const std::vector<const DrawItem*>& list) const {
        std::vector<float> z;
        // glm matrices are stored by column, so world[3] is the translation and its z is the
        // distance ahead that the tests placed the item at.
        for (const DrawItem* item : list) z.push_back(item->world[3].z);
        return z;
    }

    Log log_;
    NullRenderDevice device_{log_};
    std::shared_ptr<Mesh> box_, ball_;
    std::shared_ptr<Material> paint_ = std::make_shared<Material>();
    std::shared_ptr<Material> chrome_ = std::make_shared<Material>();
    std::shared_ptr<Material> glass_ = std::make_shared<Material>();
    CameraView camera_;
    std::vector<DrawItem> draws_;
    RenderQueue queue_;
};

TEST_F(RenderQueueTest, LeavesOutItemsOutsideTheViewOrBeyondTheDrawDistance) {
    draws_ = {at({0, 0, 10}, box_.get(), paint_.get()), at({0, 0, -10}, box_.get(), paint_.get()),
              at({0, 0, 300}, box_.get(), paint_.get()), at({500, 0, 10}, box_.get(), paint_.get())};
    // The item at 300 m is within the 500 m far clip and straight ahead, so the draw distance of
    // 200 m is what removes it. The one at -10 is near enough but behind the camera.
    build(200.0f);
    EXPECT_EQ(depths(queue_.opaque()), std::vector<float>{10});
}

TEST_F(RenderQueueTest, LeavesOutIncompleteItemsAndOtherLayers) {
    DrawItem minimapOnly = at({0, 0, 10}, box_.get(), paint_.get());
    minimapOnly.layer = 2;
    // Layers are bits tested against the mask: 2 & 1 is 0, so the first item goes. An item without
    // a mesh or material has to be dropped before anything reads through the null pointer.
    draws_ = {minimapOnly, {nullptr, paint_.get()}, {box_.get(), nullptr}, at({0, 0, 20}, box_.get(), paint_.get())};
    build(500.0f, 1);
    EXPECT_EQ(depths(queue_.opaque()), std::vector<float>{20});
}

TEST_F(RenderQueueTest, GroupsOpaqueItemsByMaterialThenMesh) {
    draws_ = {at({0, 0, 10}, ball_.get(), paint_.get()), at({1, 0, 10}, box_.get(), chrome_.get()),
              at({2, 0, 10}, box_.get(), paint_.get()), at({3, 0, 10}, ball_.get(), chrome_.get())};
    build();
    const auto& opaque = queue_.opaque();
    ASSERT_EQ(opaque.size(), 4u);
    for (std::size_t i = 1; i < opaque.size(); ++i) {
        // Mesh ids are compared within one material only; they may start again from a lower id
        // where the material changes. Which material comes first is left open.
        if (opaque[i]->material != opaque[i - 1]->material) continue;
        EXPECT_LE(opaque[i - 1]->mesh->id(), opaque[i]->mesh->id());
    }
    EXPECT_EQ(opaque[0]->material, opaque[1]->material);
    EXPECT_EQ(opaque[2]->material, opaque[3]->material);
}

// Near to far, so the depth test spares what nearer items cover; what the rest stands on (a
// higher draw order: the land) after everything else however near it is.
TEST_F(RenderQueueTest, DrawsOpaqueItemsNearToFarAndTheGroundLast) {
    DrawItem land = at({0, -1, 2}, box_.get(), paint_.get());
    land.drawOrder = 2;
    DrawItem road = at({0, -0.5f, 3}, ball_.get(), chrome_.get());
    road.drawOrder = 1;
    draws_ = {at({0, 0, 80}, box_.get(), paint_.get()), land, at({0, 0, 5}, ball_.get(), chrome_.get()), road,
              at({0, 0, 20}, box_.get(), paint_.get())};
    build();
    // Draw order outranks distance: the three items of order 0 come first as 5, 20, 80, then the
    // road (order 1) at 3 and the land (order 2) at 2, though both are nearer.
    EXPECT_EQ(depths(queue_.opaque()), (std::vector<float>{5, 20, 80, 3, 2}));
}

TEST_F(RenderQueueTest, SortsTransparentItemsFarToNear) {
    draws_ = {at({0, 0, 20}, box_.get(), glass_.get()), at({0, 0, 50}, box_.get(), glass_.get()),
              at({0, 0, 5}, box_.get(), glass_.get()), at({0, 0, 30}, box_.get(), paint_.get())};
    build();
    // Blending mixes a surface with what is already drawn behind it, so the far ones have to go
    // first.
    EXPECT_EQ(depths(queue_.transparent()), (std::vector<float>{50, 20, 5}));
    EXPECT_EQ(depths(queue_.opaque()), std::vector<float>{30});
}

TEST_F(RenderQueueTest, BigScaledItemsAreKeptWhileAnyPartMayShow) {
    DrawItem ground{box_.get(), paint_.get(), glm::scale(glm::mat4(1.0f), {400, 1, 400})};
    draws_ = {ground};
    // Most of the 400 times wider box lies beyond 50 m, but part of it is near the camera. Culling
    // by the far end of its bounds would make the ground vanish.
    build(50.0f);
    EXPECT_EQ(queue_.opaque().size(), 1u);
}

TEST_F(RenderQueueTest, ShadowCastersAreOpaqueItemsThatCastInsideTheSunsView) {
    DrawItem noShadow = at({0, 0, 0}, box_.get(), paint_.get());
    noShadow.castShadows = false;
    draws_ = {at({0, 0, 0}, ball_.get(), paint_.get()), noShadow, at({0, 0, 0}, box_.get(), glass_.get()),
              at({0, 0, 0}, box_.get(), chrome_.get()), at({1000, 0, 0}, box_.get(), paint_.get())};
    // Left are the ball and the chrome box: the others cast no shadow, are transparent or lie 1000
    // m aside, where the sun's box ends at 50 m. The two differ in material but are still ordered
    // by mesh.
    queue_.buildShadowCasters(draws_, overheadSun(), ~0u);
    ASSERT_EQ(queue_.casters().size(), 2u);
    EXPECT_LE(queue_.casters()[0]->mesh->id(), queue_.casters()[1]->mesh->id());
}

// Levels of detail: a near model up to 40 m from its origin, a far one from there on.
TEST_F(RenderQueueTest, DetailRangesHandOverAtTheirDistanceFromTheItemsOrigin) {
    DrawItem nearModel = at({0, 0, 0}, box_.get(), paint_.get());
    nearModel.visibleTo = 40.0f;
    DrawItem farModel = at({0, 0, 0}, ball_.get(), paint_.get());
    farModel.visibleFrom = 40.0f;
    struct Case {
        float distance;
        const Mesh* shown;
    };
    // The ranges are half open: at 39.9 m the near model shows, at exactly 40 m the far one alone,
    // so there is neither a gap nor a double drawing. The z used as distance counts on a default
    // camera at the origin.
    for (const Case& c :
         {Case{10.0f, box_.get()}, Case{39.9f, box_.get()}, Case{40.0f, ball_.get()}, Case{300.0f, ball_.get()}}) {
        nearModel.world = farModel.world = glm::translate(glm::mat4(1.0f), {0, 0, c.distance});
        draws_ = {nearModel, farModel};
        build();
        ASSERT_EQ(queue_.opaque().size(), 1u) << c.distance;
        EXPECT_EQ(queue_.opaque().front()->mesh, c.shown) << c.distance;
    }
}

TEST_F(RenderQueueTest, AShadowsOnlyItemCastsButIsNeverDrawn) {
    DrawItem standIn = at({0, 0, 5}, box_.get(), paint_.get());
    standIn.shadowsOnly = true;
    draws_ = {standIn, at({0, 0, 6}, ball_.get(), paint_.get())};
    build();
    ASSERT_EQ(queue_.opaque().size(), 1u);
    EXPECT_EQ(queue_.opaque().front()->mesh, ball_.get());
    queue_.buildShadowCasters(draws_, overheadSun(), ~0u);
    EXPECT_EQ(queue_.casters().size(), 2u);
}

// A camera pass draws nothing that lies wholly where its scene's fog leaves no trace of it: of
// boxes 100, 200, 400 and 800 m ahead, within the far clip, each fog keeps the ones it lets show.
TEST_F(RenderQueueTest, WhatTheFogHidesIsLeftOut) {
    struct Case {
        const char* fog;
        Fog settings;
        std::vector<float> drawn;
    };
    // The exponential limits are where the fog lets about 0.002 of the colour through: exp(-0.02 *
    // 312) and exp(-(0.005 * 500)^2) both come to that. With density 0 nothing is ever hidden, so
    // a limit may not be worked out by dividing by it.
    const std::vector<Case> cases = {
        {"none", {FogMode::Off, {}, 0.0f, 0.0f, 0.0f}, {100, 200, 400, 800}},
        {"linear to 300 m", {FogMode::Linear, {}, 50.0f, 300.0f, 0.0f}, {100, 200}},
        {"linear to 1000 m", {FogMode::Linear, {}, 50.0f, 1000.0f, 0.0f}, {100, 200, 400, 800}},
        {"exponential, gone by 312 m", {FogMode::Exponential, {}, 0.0f, 0.0f, 0.02f}, {100, 200}},
        {"exponential squared, gone by 500 m", {FogMode::ExponentialSquared, {}, 0.0f, 0.0f, 0.005f}, {100, 200, 400}},
        {"exponential without density", {FogMode::Exponential, {}, 0.0f, 0.0f, 0.0f}, {100, 200, 400, 800}},
    };
    // Beyond the fixture's 500 m, so that the box at 800 m can be lost to the fog alone.
    camera_.farClip = 1000.0f;
    draws_ = {at({0, 0, 100}, box_.get(), paint_.get()), at({0, 0, 200}, box_.get(), paint_.get()),
              at({0, 0, 400}, box_.get(), paint_.get()), at({0, 0, 800}, box_.get(), paint_.get())};
    QualityLevel everything;
    everything.drawDistanceScale = 1.0f;
    for (const Case& c : cases) {
        const GlCameraPass pass(camera_, {1280, 720}, everything, 1.0f, c.settings);
        queue_.build(draws_, camera_.position, pass.viewProjection, pass.drawDistance, ~0u);
        std::vector<float> drawn = depths(queue_.opaque());
        // Sorted so that the comparison is about which boxes are kept, not their drawing order.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, c.drawn) << c.fog;
    }
}

}  // namespace
}  // namespace ss
