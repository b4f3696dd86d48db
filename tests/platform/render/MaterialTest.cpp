/*
 * Checks which Material a draw item points to when renderers share one, take a private copy or are
 * cloned. The tests change materials directly or through MeshRenderer, draw a frame and then find
 * an object's draw item by its world matrix. Positions thus act as lookup keys and have to differ
 * between the objects being told apart.
 */
#include "RenderFixture.h"

namespace ss::testing {
namespace {

class MaterialTest : public RenderFixture {
protected:
    // Reads the frame drawn last, so a change shows only after another drawFrame(). The matrices
    // must be exactly equal, the first match wins, and null means that the object was not drawn.
    const Material* drawnMaterialOf(const GameObject& object) {
        const Mat4& world = object.transform().localToWorldMatrix();
        for (const DrawItem& item : renderer.frame().draws) {
            if (item.world == world) return item.material;
        }
        return nullptr;
    }

    std::shared_ptr<Material> paint = makeMaterial({1.0f, 1.0f, 1.0f, 1.0f});
};

TEST_F(MaterialTest, ChangingASharedMaterialChangesEveryRendererUsingIt) {
    GameObject& first = meshObject("First", paint, {-2.0f, 0.0f, 0.0f});
    GameObject& second = meshObject("Second", paint, {2.0f, 0.0f, 0.0f});
    // Changed after both renderers received the pointer, so the new colour can only arrive if they
    // refer to this very object.
    paint->colour = {1.0f, 0.0f, 0.0f, 1.0f};
    drawFrame();
    ASSERT_EQ(drawnMaterialOf(first), paint.get());
    ASSERT_EQ(drawnMaterialOf(second), paint.get());
    EXPECT_EQ(drawnMaterialOf(second)->colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(MaterialTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    GameObject& first = meshObject("First", paint, {-2.0f, 0.0f, 0.0f});
    GameObject& second = meshObject("Second", paint, {2.0f, 0.0f, 0.0f});
    auto& renderer1 = *first.getComponent<MeshRenderer>();
    paint->colour = {0.0f, 1.0f, 0.0f, 1.0f};
    // The first call makes the copy, and later calls return the same one. From here on, changes to
    // it no longer reach the second object.
    Material& own = renderer1.material();
    own.colour = {0.0f, 0.0f, 1.0f, 1.0f};
    own.textureOffset = {0.5f, 0.0f};
    drawFrame();

    EXPECT_EQ(&renderer1.material(), &own) << "the copy is made once";
    EXPECT_EQ(drawnMaterialOf(first), &own);
    EXPECT_EQ(drawnMaterialOf(second), paint.get());
    EXPECT_EQ(paint->colour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(paint->textureOffset, glm::vec2(0.0f));

    // Setting a shared material again ends the private copy.
    renderer1.setSharedMaterial(paint);
    drawFrame();
    EXPECT_EQ(drawnMaterialOf(first), paint.get());
}

TEST_F(MaterialTest, ACopiedRendererSharesTheOriginalsCopyButMakesItsOwn) {
    GameObject& original = meshObject("Original", paint);
    Material& originalOwn = original.getComponent<MeshRenderer>()->material();
    originalOwn.colour = {0.2f, 0.2f, 0.2f, 1.0f};
    GameObject& copy = scene().instantiate(original);
    // Moved off the origin because the clone would otherwise have the original's world matrix, and
    // the lookup would return the original's draw item.
    copy.transform().setPosition({5.0f, 0.0f, 0.0f});
    auto& copyRenderer = *copy.getComponent<MeshRenderer>();
    // Cloning passes on the pointer to the original's private copy; a separate material appears
    // only when the clone calls material() itself.
    EXPECT_EQ(copyRenderer.sharedMaterial().get(), &originalOwn);

    copyRenderer.material().colour = {0.9f, 0.9f, 0.9f, 1.0f};
    drawFrame();
    EXPECT_NE(drawnMaterialOf(copy), &originalOwn);
    EXPECT_EQ(originalOwn.colour, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
}

TEST_F(MaterialTest, EachMaterialDrawsTheMeshAndMissingPartsDrawNothing) {
    GameObject& layered = meshObject("Layered", paint);
    auto decal = makeMaterial({1.0f, 1.0f, 1.0f, 0.5f});
    // Two materials on one mesh give two draw items, in the order of this list.
    layered.getComponent<MeshRenderer>()->setSharedMaterials({paint, decal});
    // One renderer lacks a mesh and the other a material, so neither may add to the two draws
    // expected below.
    scene().createObject("No mesh").addComponent<MeshRenderer>(nullptr, paint);
    scene().createObject("No material").addComponent<MeshRenderer>(box);

    const RenderFrame& frame = drawFrame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[0].material, paint.get());
    EXPECT_EQ(frame.draws[1].material, decal.get());

    // A renderer without materials asked for its own gets a plain white one.
    auto& bare = *scene().find("No material")->getComponent<MeshRenderer>();
    EXPECT_EQ(bare.material().colour, glm::vec4(1.0f));
    // The two layered draws plus one from the renderer that now has a material of its own.
    EXPECT_EQ(drawFrame().draws.size(), 3u);
}

}  // namespace
}  // namespace ss::testing
