/*
 * Checks how rigid bodies move, weigh and respond to scripts, by building small scenes, running a
 * known time and comparing transforms and velocities with hand-worked values. Scripts act through
 * the Rigidbody or the Transform, and the tests pin down which effects show at once and which need
 * a step. Later tests change what makes up a body while it moves, compare two identical runs, and
 * destroy engine and physics in either order. Tests that loop over cases destroy each body and
 * step before building the next.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"

namespace ss::testing {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, BoxFallsAndComesToRestOnTheGround) {
    staticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& box = dynamicBox("Box", {0, 3, 0}, {1, 1, 1}, 10.0f);
    Rigidbody& body = *box.getComponent<Rigidbody>();

    // Free fall gives about 0.3 × 9.81 = 2.9 m/s by now, after a drop of some 0.44 m, so the box
    // is still well clear of the ground.
    seconds(0.3f);
    EXPECT_LT(body.velocity().y, -2.0f);  // falling freely at first
    seconds(3.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.01f);
    EXPECT_NEAR(math::angle(box.transform().up(), math::kUp), 0.0f, 1.0f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        Vec3 expected;  // velocity after one step, mass 2 kg, no gravity
    };
    // With a step of 0.02 s, a force of 10 on 2 kg gives 0.1 m/s and an acceleration of 10 gives
    // 0.2 m/s. The impulse of 4 is divided by the mass only, giving 2, and the velocity change is
    // taken as it is.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, {10.0f / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {10.0f * kStep, 0, 0}},
        {ForceMode::Impulse, {0, 0, 4}, {0, 0, 2}},
        {ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        GameObject& box = dynamicBox("Box", {0, 50, 0}, {1, 1, 1}, 2.0f);
        Rigidbody& body = *box.getComponent<Rigidbody>();
        body.setUseGravity(false);
        steps(1);
        body.addForce(c.push, c.mode);
        // Force and Acceleration act over a step's length, so the velocity is compared only after
        // one has run.
        steps(1);
        EXPECT_NEAR(glm::distance(body.velocity(), c.expected), 0.0f, 1e-4f) << static_cast<int>(c.mode);
        // The next case builds its box at the same spot, so this one has to be gone first or the
        // two would collide.
        engine.destroy(box);
        steps(1);
    }
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    GameObject& box = dynamicBox("Box", {0, 50, 0}, {1, 1, 1}, 1.0f);
    Rigidbody& body = *box.getComponent<Rigidbody>();
    body.setUseGravity(false);
    steps(1);
    // The lever (1, 0, 0) crossed with the push (0, 0, 1) gives a turn about -y. A 1 kg unit cube
    // has inertia 1/6, so the spin is about -6 rad/s. Both velocities are read with no step in
    // between.
    body.addForceAtPosition({0, 0, 1}, box.transform().position() + Vec3(1, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
    EXPECT_LT(body.angularVelocity().y, -1.0f);  // a push forwards on the right side turns it left
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsAndKeepsVelocity) {
    GameObject& box = dynamicBox("Box", {0, 50, 0}, {1, 1, 1});
    Rigidbody& body = *box.getComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0, 0, 5});
    steps(1);
    // The first step had moved the box to z = 0.1. Teleporting puts it back to z = 0, and the next
    // step carries it on by 5 × 0.02, so 0.1 is expected again and not 0.2.
    box.transform().setPosition({100, 20, 0});
    steps(1);
    EXPECT_NEAR(box.transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(box.transform().position().z, 5.0f * kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 5.0f, 1e-4f);
    // Unlike a change to the Transform above, this is read back from the body without a step.
    body.movePosition({-3, 10, 0});
    EXPECT_NEAR(body.position().x, -3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsATallBodyUpright) {
    staticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& pole = dynamicBox("Pole", {0, 2.0f, 0}, {0.2f, 3.0f, 0.2f});
    Rigidbody& body = *pole.getComponent<Rigidbody>();
    body.setFreezeRotation(true);
    // The pole is 3 m tall on a 0.2 m foot, so even a small turn would carry it over. It starts
    // half a metre above the ground and has to land upright, with its centre at 1.5.
    body.setAngularVelocity({0, 0, 2});  // would topple it
    seconds(3.0f);
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_NEAR(math::angle(pole.transform().up(), math::kUp), 0.0f, 0.5f);
    EXPECT_NEAR(pole.transform().position().y, 1.5f, 0.03f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& pusher = dynamicBox("Pusher", {-3, 1, 0}, {1, 2, 4});
    Rigidbody& kinematic = *pusher.getComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    GameObject& crate = dynamicBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    seconds(0.5f);
    for (int i = 0; i < 100; ++i) {  // 2 m/s along x for 2 s
        // The transform is moved a little before each step, not all at once, so the body has a
        // motion with which to push. 100 moves of 0.04 m take it from -3 to 1.
        pusher.transform().translate({2.0f * kStep, 0, 0}, Space::World);
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().y, 1.0f, 1e-3f);  // gravity does not move it
    // The pusher's front face ends at 1.5, so a crate touching it has its centre near 2; the bound
    // leaves some slack.
    EXPECT_GT(crate.transform().position().x, 1.4f);            // pushed ahead of it
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    GameObject* root = nullptr;
    {
        Scene::BuildScope build(scene());
        root = &scene().createObject("Root");
        root->transform().setPosition({0, 100, 0});
        root->addComponent<Rigidbody>().setMass(3.0f);
        GameObject& heavy = scene().createObject("Heavy", &root->transform());
        heavy.transform().setLocalPosition({2, 0, 0});
        heavy.addComponent<BoxCollider>().size = Vec3(2.0f);             // 8 m³
        CapsuleCollider& light = root->addComponent<CapsuleCollider>();  // a small ball at the origin
        light.radius = 0.25f;
        // A height of twice the radius leaves the capsule no straight part, so it is a ball of 4/3
        // π 0.25³ = 0.0654 m³.
        light.height = 0.5f;
    }
    Rigidbody& body = *root->getComponent<Rigidbody>();
    steps(1);
    // Mass is shared out by volume: the box's 8 m³ at x = 2 against the ball's 0.0654 at 0 puts
    // the centre at about 1.984.
    EXPECT_NEAR(body.centerOfMass().x, 2.0f * 8.0f / (8.0f + 0.0654f), 1e-3f);
    // The box alone gives 3 × 8 / 12 = 2. The ball, almost 2 m from the centre of mass, adds about
    // 0.08, which the tolerance covers.
    EXPECT_NEAR(body.inertiaTensor().y, 3.0f * (4.0f + 4.0f) / 12.0f, 0.1f);  // mostly the box's own
    body.setCenterOfMass({0.5f, 0, 0});
    steps(1);
    EXPECT_NEAR(body.centerOfMass().x, 0.5f, 1e-5f);
    // The centre that was set is in the body's own space, so in the world it moves along with the
    // root.
    EXPECT_NEAR(body.worldCenterOfMass().x, root->transform().position().x + 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, ABodyOutsideAnyWorldKeepsItsSettings) {
    // This engine is given no PhysicsSystem, so the body has no world to enter and has to keep
    // mass and velocity itself.
    Engine bare(log, 1, {});
    GameObject& object = bare.scene().createObject("Loose");
    Rigidbody& body = object.addComponent<Rigidbody>();
    body.setMass(5.0f);
    body.setVelocity({1, 2, 3});
    // An impulse of 5 on 5 kg adds 1 m/s along x, turning (1, 2, 3) into (2, 2, 3). This counts on
    // the mass having been set first.
    body.addForce({5, 0, 0}, ForceMode::Impulse);
    EXPECT_FALSE(body.inWorld());
    EXPECT_FLOAT_EQ(body.mass(), 5.0f);
    EXPECT_NEAR(glm::distance(body.velocity(), Vec3(2, 2, 3)), 0.0f, 1e-6f);
    // NaN is refused and the earlier mass stays.
    body.setMass(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(body.mass(), 5.0f);
}

TEST_F(RigidbodyTest, CopiesOfATemplateAreSeparateBodies) {
    // The original lives in the templates' scene, so it stays out of the physics world while its
    // copies enter it.
    GameObject& original = engine.templates().createObject("Crate");
    original.addComponent<BoxCollider>();
    original.addComponent<Rigidbody>().setMass(4.0f);
    GameObject& first = engine.instantiate(original);
    GameObject& second = engine.instantiate(original);
    first.transform().setPosition({0, 10, 0});
    second.transform().setPosition({5, 10, 0});
    second.getComponent<Rigidbody>()->setUseGravity(false);
    seconds(0.5f);
    EXPECT_FALSE(original.getComponent<Rigidbody>()->inWorld());
    // Half a second of fall is about 1.2 m, from 10 to roughly 8.8. The second copy hangs still,
    // so switching off its gravity did not reach the first.
    EXPECT_LT(first.transform().position().y, 9.0f);
    EXPECT_NEAR(second.transform().position().y, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(second.getComponent<Rigidbody>()->mass(), 4.0f);
}

TEST_F(RigidbodyTest, SameSceneSimulatesTheSameTwice) {
    // Each run has an engine and a physics system of its own, with the same seed, so nothing
    // carries over from one to the other.
    auto run = [](Log& quiet) {
        Engine engine(quiet, 7, {});
        PhysicsSystem physics(engine);
        engine.addSystem(physics);
        {
            Scene::BuildScope build(engine.scene());
            GameObject& ground = engine.scene().createObject("Ground");
            ground.addComponent<BoxCollider>().size = {30, 1, 30};
            for (int i = 0; i < 6; ++i) {
                GameObject& box = engine.scene().createObject("Box");
                // Each box is shifted and turned a little more than the one below, so the pile
                // collides and slides, and a difference in the order of solving would show in the
                // final positions.
                box.transform().setPositionAndRotation({0.3f * i, 1.5f + 1.1f * i, 0.1f * i},
                                                       math::euler(10.0f * i, 20.0f * i, 0));
                box.addComponent<BoxCollider>();
                box.addComponent<Rigidbody>();
            }
        }
        for (int i = 0; i < 150; ++i) engine.frame(Time::kFixedDeltaTime);
        std::vector<Vec3> positions;
        for (GameObject* box : engine.scene().findAllWithTag("")) positions.push_back(box->transform().position());
        return positions;
    };
    // The positions are compared exactly, with no tolerance.
    EXPECT_EQ(run(log), run(log));
}

TEST_F(RigidbodyTest, CollidersMayJoinAndLeaveAMovingBody) {
    staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& cart = dynamicBox("Cart", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    Rigidbody& body = *cart.getComponent<Rigidbody>();
    steps(5);
    GameObject& roof = scene().createObject("Roof", &cart.transform());
    roof.transform().setLocalPosition({0, 1, 0});
    roof.addComponent<BoxCollider>();
    steps(1);
    EXPECT_EQ(roof.getComponent<BoxCollider>()->attachedRigidbody(), &body);
    const auto onRoof = world().raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(onRoof.has_value());
    EXPECT_EQ(onRoof->gameObject(), &roof);
    // Two equal boxes at heights 0 and 1 in the cart's space put the centre at 0.5.
    EXPECT_NEAR(body.centerOfMass().y, 0.5f, 0.01f);  // half way up the two boxes

    roof.setActive(false);
    // No step runs in between: a collider switched off has to vanish from queries at once.
    EXPECT_EQ(world().raycast({0, 5, 0}, {0, -1, 0})->gameObject(), &cart);
    // This was the last active collider, so the body stays in the world without a shape and falls
    // through the ground.
    engine.destroy(*cart.getComponent<BoxCollider>());
    seconds(0.5f);
    EXPECT_LT(cart.transform().position().y, 0.0f);  // nothing holds it up any more
}

TEST_F(RigidbodyTest, SwitchedOffBodyLeavesWithItsCollidersAndARemovedOneLeavesThemStatic) {
    GameObject& crate = dynamicBox("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody& body = *crate.getComponent<Rigidbody>();
    steps(10);
    body.setEnabled(false);
    const float height = crate.transform().position().y;
    steps(10);
    EXPECT_EQ(crate.transform().position().y, height);
    // The colliders leave the world together with their body, so the ray finds nothing where the
    // crate still stands.
    EXPECT_FALSE(world().raycast({0, 10, 0}, {0, -1, 0}).has_value());

    body.setEnabled(true);
    steps(10);
    EXPECT_LT(crate.transform().position().y, height);
    engine.destroy(body);
    // The removal is given a step to take effect before the resting height is read. From then on
    // the collider is static, so the height has to stay exactly the same.
    steps(1);
    const float resting = crate.transform().position().y;
    steps(10);
    EXPECT_EQ(crate.transform().position().y, resting);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}).has_value());
}

TEST(RigidbodyLifetimeTest, EngineMayEndBeforeOrAfterItsPhysics) {
    Log log;
    log.setLevel(Log::Level::Silent);
    // Both orders of destruction are tried, since the engine and the physics system each hold on
    // to the other.
    for (bool engineFirst : {true, false}) {
        auto engine = std::make_unique<Engine>(log, 1, Engine::Services{});
        auto physics = std::make_unique<PhysicsSystem>(*engine);
        engine->addSystem(*physics);
        GameObject& box = engine->scene().createObject("Box");
        box.addComponent<BoxCollider>();
        box.addComponent<Rigidbody>();
        engine->frame(Time::kFixedDeltaTime);
        if (engineFirst) {
            engine.reset();
            // The world outlives the scene whose colliders it held and has to answer with a miss.
            // The box reference is dead by now and is not used in this branch.
            EXPECT_EQ(physics->world().raycast({0, 5, 0}, {0, -1, 0}), std::nullopt);
            physics.reset();
        } else {
            physics.reset();
            // Here the scene is still alive, so the box can be asked; it has to be done before the
            // engine goes.
            EXPECT_FALSE(box.getComponent<Rigidbody>()->inWorld());
            EXPECT_EQ(engine->findService<PhysicsSystem>(), nullptr);
            engine.reset();
        }
    }
}

}  // namespace
}  // namespace ss::testing
