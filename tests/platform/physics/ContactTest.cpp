/*
 * Steps small scenes through the physics system and checks which trigger and contact reports reach
 * which object, in what order and with what data. A test builds its objects, attaches recorders
 * with record(), drives the engine by steps() or seconds(), then reads the fixture's journal or a
 * recorder's lastCollision. Recorders of a test share that one journal, and an entry names the
 * other object rather than the listener, so objects need distinct names for the two sides to be
 * told apart. A recorder must be attached before the steps whose reports matter.
 */
#include "PhysicsFixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class ContactTest : public PhysicsFixture {
protected:
    // A box gliding along x without gravity, starting well before the volume at the origin.
    GameObject& glider(const Vec3& start, float speed) {
        GameObject& box = dynamicBox("Glider", start, {1, 1, 1});
        Rigidbody& body = *box.getComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({speed, 0, 0});
        return box;
    }
    // A weightless body carrying a trigger volume on a child, with or without a solid box.
    GameObject& carWithSensor(const Vec3& position, const Vec3& sensorSize, bool solid) {
        Scene::BuildScope build(scene());
        GameObject& car = scene().createObject("Car");
        car.transform().setPosition(position);
        if (solid) car.addComponent<BoxCollider>();
        car.addComponent<Rigidbody>().setUseGravity(false);
        // The sensor must stay the car's first child: tests reach it as child(0).
        GameObject& sensor = scene().createObject("Sensor", &car.transform());
        BoxCollider& volume = sensor.addComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = sensorSize;
        return car;
    }
};

TEST_F(ContactTest, TriggerReportsEachEntryOnceAndEachExitOnceToBothSides) {
    GameObject& gate = triggerBox("Gate", {0, 0, 0}, {1, 4, 4});
    // Both half widths are 0.5 m, so the boxes overlap while |x| < 1. At 5 m/s from -5 that is
    // from 0.8 s to 1.2 s, and after 2 s the box is near x = 5.
    GameObject& box = glider({-5, 0, 0}, 5.0f);
    record(gate);
    record(box);
    seconds(2.0f);
    // Compared in order: the gate hears of the glider first, then the glider of the gate, on entry
    // and on exit alike.
    EXPECT_THAT(journal, ElementsAre("enter:Glider", "enter:Gate", "exit:Glider", "exit:Gate"));
    EXPECT_GT(box.transform().position().x, 4.0f);  // a trigger does not stop anything
}

TEST_F(ContactTest, TriggerCountsEveryEntryOfTheSameCollider) {
    GameObject& gate = triggerBox("Gate", {0, 0, 0}, {1, 4, 4});
    GameObject& box = glider({-3, 0, 0}, 5.0f);
    ContactRecorder& gateLog = record(gate);
    seconds(1.2f);
    // By now the box is near x = 3, clear of the gate. The same time at the opposite speed takes
    // it back through to about -3, a second full crossing.
    box.getComponent<Rigidbody>()->setVelocity({-5, 0, 0});
    seconds(1.2f);
    EXPECT_EQ(gateLog.count("enter:Glider"), 2);
    EXPECT_EQ(gateLog.count("exit:Glider"), 2);
}

TEST_F(ContactTest, TriggerOnABodyMeetsStaticCollidersAndReportsToTheBodyObject) {
    staticBox("Fence", {0, 0, 0}, {0.2f, 3, 3});
    // The sensor reaches 1 m ahead and the fence is 0.1 m deep on each side, so they overlap while
    // |x| < 1.1: from about 0.73 s to 1.28 s at 4 m/s.
    GameObject& car = carWithSensor({-4, 0, 0}, {2, 1, 1}, false);
    Rigidbody& body = *car.getComponent<Rigidbody>();
    BoxCollider& volume = *car.transform().child(0).gameObject().getComponent<BoxCollider>();
    body.setVelocity({4, 0, 0});
    // The recorder sits on the car, not on the child with the volume, so entries appear only if
    // reports go to the body's object.
    record(car);
    seconds(2.0f);
    EXPECT_EQ(volume.attachedRigidbody(), &body);
    EXPECT_THAT(journal, ElementsAre("enter:Fence", "exit:Fence"));
}

// A trigger box riding a body over a mesh (a car's damage trigger over the road) reports the
// mesh only while the two truly overlap, however the box is turned.
TEST_F(ContactTest, TriggerOnABodyMeetsAMeshWhereTheyOverlap) {
    struct Case {
        float height;       // of the sensor's centre over the ground mesh
        float rollDegrees;  // about the direction of travel
        bool overlaps;
    };
    // The turned cases differ from the limit by a few centimetres: half the diagonal of a 1 m
    // square is 0.707 m, which leaves a 0.04 m gap at 0.75 and 0.06 m of overlap at 0.65. Were the
    // roll ignored, the box would reach only 0.5 m down and the last case would stay silent.
    const Case cases[] = {
        {0.6f, 0.0f, false},
        {0.4f, 0.0f, true},  // a flat box 1 m high: 0.1 m above, 0.1 m into it
        {0.75f, 45.0f, false},
        {0.65f, 45.0f, true},  // on its edge: reaches 0.71 m down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << ", roll " << c.rollDegrees);
        // Also drops whatever removing the previous case's objects may have reported.
        journal.clear();
        // The mesh spans x from -3 to 3 in 2 m squares. The sensor, 1 m long each way, meets it at
        // x = -4 after 0.5 s and leaves it at x = 4 after 2.5 s. It crosses several triangles on
        // the way, which must still give a single enter and exit.
        GameObject& road = meshGround(3.0f, 3);
        GameObject& car = carWithSensor({-6, c.height, 0}, {2, 1, 1}, false);
        car.transform().setRotation(glm::angleAxis(glm::radians(c.rollDegrees), Vec3(1, 0, 0)));
        car.getComponent<Rigidbody>()->setVelocity({4, 0, 0});
        record(car);
        seconds(3.0f);
        if (c.overlaps) {
            EXPECT_THAT(journal, ElementsAre("enter:Road", "exit:Road"));
        } else {
            EXPECT_TRUE(journal.empty());
        }
        engine.destroy(car);
        engine.destroy(road);
        // Lets the engine run once without the old pair before the next case builds a road and car
        // of the same names in the same place.
        steps(1);
    }
}

TEST_F(ContactTest, PartsOfOneBodyNeverReportEachOther) {
    // The solid 1 m box sits in the middle of the 3 m sensor, so the two overlap from the start
    // and silence cannot come from a gap between them.
    GameObject& car = carWithSensor({0, 0, 0}, Vec3(3.0f), true);
    record(car);
    record(car.transform().child(0).gameObject());
    seconds(0.5f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, RestingBodyReportsOneEnterThenStayEveryStep) {
    GameObject& ground = staticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Starts 0.1 m above its resting height of 0.5 m. The fall takes about 0.14 s, so after the
    // first second the box lies still.
    GameObject& box = dynamicBox("Box", {0, 0.6f, 0}, {1, 1, 1}, 2.0f);
    ContactRecorder& boxLog = record(box);
    record(ground);
    seconds(1.0f);
    const int staysBefore = boxLog.count("stay:Ground");
    steps(25);
    EXPECT_EQ(boxLog.count("hit:Ground"), 1);
    // One stay per step, no more and no fewer: a step in which the contact was lost would leave
    // the sum short.
    EXPECT_EQ(boxLog.count("stay:Ground"), staysBefore + 25);
    EXPECT_EQ(boxLog.count("stay:Ground"), static_cast<int>(std::count(journal.begin(), journal.end(), "stay:Box")));
    // The ground holds the box up: contact normals point at the box, the impulse lifts it.
    const Collision& last = boxLog.lastCollision;
    ASSERT_FALSE(last.contacts.empty());
    for (const ContactPoint& contact : last.contacts) EXPECT_GT(contact.normal.y, 0.99f);
    // Holding 2 kg up for one step of 0.02 s takes 2 × 9.81 × 0.02, about 0.39 N·s. The report
    // must carry the impulse of the whole contact within a tenth of that.
    EXPECT_NEAR(last.impulse.y, 2.0f * 9.81f * kStep, 0.1f * 2.0f * 9.81f * kStep);
    EXPECT_EQ(last.gameObject.get(), &ground);
}

TEST_F(ContactTest, ImpactReportsTheSpeedItCameInWith) {
    GameObject& ground = staticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    (void)ground;
    // The centre at 5.5 m puts the bottom face 5 m above the ground's top.
    GameObject& box = dynamicBox("Box", {0, 0.5f + 5.0f, 0}, {1, 1, 1});
    // The loop below stops at the first hit, because a later stay would overwrite lastCollision
    // with the speed of a resting box. The fall takes about 1 s; the 3 s limit ends the loop if no
    // hit comes.
    ContactRecorder& boxLog = record(box);
    while (boxLog.count("hit:Ground") == 0 && engine.time().time() < 3.0) steps(1);
    // Dropped from 5 m: about 9.9 m/s; the ground rises towards it seen from the box.
    EXPECT_NEAR(boxLog.lastCollision.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 5.0f), 0.5f);
}

TEST_F(ContactTest, DisabledColliderLeavesWithoutAnExitReport) {
    GameObject& gate = triggerBox("Gate", {0, 0, 0}, {4, 4, 4});
    GameObject& box = glider({0, 0, 0}, 0.0f);
    record(gate);
    steps(2);
    // The glider never moves, so just the switch changes the overlap. Turning the gate off must
    // add nothing to the journal, and turning it on again counts as a new entry: two enters, no
    // exit.
    gate.getComponent<BoxCollider>()->setEnabled(false);
    steps(5);
    gate.getComponent<BoxCollider>()->setEnabled(true);
    steps(2);
    EXPECT_THAT(journal, ElementsAre("enter:Glider", "enter:Glider"));
    (void)box;
}

TEST_F(ContactTest, HookThatSwitchesObjectsOffIsSafe) {
    // A pickup that hides itself on contact, the way game code does.
    class HideOnEntry : public Behaviour<HideOnEntry> {
    protected:
        void onTriggerEnter(Component& other) override { other.gameObject().setActive(false); }
    };
    GameObject& gate = triggerBox("Gate", {0, 0, 0}, {4, 4, 4});
    gate.addComponent<HideOnEntry>();
    GameObject& first = glider({0, 0, 0}, 0.0f);
    // Both gliders are inside the gate from the start and overlap each other too, so the hook
    // switches one off while the other still has contacts of its own.
    GameObject& second = glider({0.5f, 0, 0}, 0.0f);
    steps(3);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    steps(3);
}

TEST_F(ContactTest, TwoBodiesPressingTogetherBothHearOfTheOthersBody) {
    staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* cars[2] = {};
    for (int i = 0; i < 2; ++i) {
        Scene::BuildScope build(scene());
        GameObject& car = scene().createObject(i == 0 ? "Left" : "Right");
        // The shells are 2 m wide, which leaves 0.1 m between them. At 800 N on 100 kg each closes
        // its 0.05 m in about 0.11 s, some 6 of the 50 steps, before the 0.1 m drop to the ground
        // ends. That leaves room for more than 40 stays.
        car.transform().setPosition({i == 0 ? -1.05f : 1.05f, 0.6f, 0});
        car.addComponent<Rigidbody>().setMass(100.0f);
        GameObject& shell = scene().createObject("Shell", &car.transform());
        shell.addComponent<BoxCollider>().size = {2, 1, 2};
        cars[i] = &car;
    }
    ContactRecorder& left = record(*cars[0]);
    ContactRecorder& right = record(*cars[1]);
    for (int i = 0; i < 50; ++i) {
        cars[0]->getComponent<Rigidbody>()->addForce({800, 0, 0});
        cars[1]->getComponent<Rigidbody>()->addForce({-800, 0, 0});
        steps(1);
    }
    EXPECT_EQ(left.count("hit:Right"), 1);
    EXPECT_GT(left.count("stay:Right"), 40);
    EXPECT_EQ(left.count("stay:Right"), right.count("stay:Left"));
    EXPECT_EQ(left.lastCollision.gameObject.get(), cars[1]);  // the body's object, not the child's
    // The collider, unlike gameObject, still leads to the shape that was touched, on the child.
    EXPECT_EQ(&left.lastCollision.collider->gameObject(), &cars[1]->transform().child(0).gameObject());
    EXPECT_LT(left.lastCollision.impulse.x, 0.0f);  // pushed back to the left
    // Each side is given the impulse that acts on itself, so the two have opposite signs.
    EXPECT_GT(right.lastCollision.impulse.x, 0.0f);
}

TEST_F(ContactTest, EachSceneGetsAFreshWorld) {
    // The builder runs anew at each load, so both loads start from the same layout.
    engine.scenes().add("Drop", [](Scene& built) {
        GameObject& ground = built.createObject("Ground");
        ground.addComponent<BoxCollider>().size = {10, 1, 10};
        GameObject& box = built.createObject("Box");
        box.transform().setPosition({0, 3, 0});
        box.addComponent<BoxCollider>();
        box.addComponent<Rigidbody>();
    });
    ASSERT_TRUE(engine.loadScene("Drop"));
    seconds(2.0f);
    // The ground's top is at 0.5 and the box of default size is 1 m high, so it rests with its
    // centre at 1.0.
    EXPECT_NEAR(scene().find("Box")->transform().position().y, 1.0f, 0.02f);
    ASSERT_TRUE(engine.loadScene("Drop"));
    steps(1);
    // One step of gravity from rest moves the box about 4 mm. A speed or position carried over
    // from the first load would break the 1 cm tolerance.
    EXPECT_NEAR(scene().find("Box")->transform().position().y, 3.0f, 0.01f);
    EXPECT_TRUE(scene().find("Box")->getComponent<Rigidbody>()->inWorld());
}

// Which pairs report, as a common game engine has it: a trigger needs a body on one side, two
// solids need a dynamic body.
TEST_F(ContactTest, ReportsNeedABodyOnOneSideAndSolidsADynamicOne) {
    // Static means no Rigidbody at all; the other two carry one.
    enum class Motion { Static, Kinematic, Dynamic };
    struct Case {
        Motion mover;
        bool moverTrigger;
        Motion still;
        bool stillTrigger;
        const char* expected;  // what the still object's recorder hears first, or "" for nothing
    };
    // The first five pairs include a trigger, and only the one without any body is silent. The
    // last three are solids, and only the one with a dynamic body is heard.
    const Case cases[] = {
        {Motion::Dynamic, false, Motion::Static, true, "enter:Mover"},
        {Motion::Kinematic, false, Motion::Static, true, "enter:Mover"},
        {Motion::Kinematic, true, Motion::Static, false, "enter:Mover"},
        {Motion::Kinematic, true, Motion::Kinematic, true, "enter:Mover"},
        {Motion::Static, true, Motion::Static, false, ""},
        {Motion::Kinematic, false, Motion::Static, false, ""},
        {Motion::Kinematic, false, Motion::Kinematic, false, ""},
        {Motion::Dynamic, false, Motion::Kinematic, false, "hit:Mover"},
    };
    int index = 0;
    for (const Case& c : cases) {
        auto make = [&](const char* name, Motion motion, bool trigger, const Vec3& at) -> GameObject& {
            GameObject& object = trigger ? triggerBox(name, at, Vec3(1.0f)) : staticBox(name, at, Vec3(1.0f));
            if (motion != Motion::Static) {
                Rigidbody& body = object.addComponent<Rigidbody>();
                body.setUseGravity(false);
                body.setIsKinematic(motion == Motion::Kinematic);
            }
            return object;
        };
        // Lanes lie 10 m apart in height, so cases cannot touch. The index is raised here already,
        // so messages number the cases from 1.
        const float lane = 10.0f * static_cast<float>(index++);
        GameObject& still = make("Still", c.still, c.stillTrigger, {0, lane, 0});
        GameObject& mover = make("Mover", c.mover, c.moverTrigger, {-3, lane, 0});
        // Only the still object has a recorder, so an empty journal means that it heard nothing.
        ContactRecorder& heard = record(still);
        journal.clear();
        // 50 steps of 0.02 s carry an unhindered mover 3 m, from x = -3 to the still one's centre;
        // the 1 m boxes begin to overlap at x = -1.
        for (int i = 0; i < 50; ++i) {  // 3 m/s along x, through the still one
            if (c.mover == Motion::Dynamic) {
                // Set again each step, so that a contact which slows the mover does not end the
                // push.
                mover.getComponent<Rigidbody>()->setVelocity({3, 0, 0});
            } else {
                // A static mover has no body to take a velocity, so it and the kinematic one are
                // moved by their transforms.
                mover.transform().translate({3.0f * kStep, 0, 0}, Space::World);
            }
            steps(1);
        }
        if (*c.expected) {
            EXPECT_GE(heard.count(c.expected), 1) << "case " << index;
        } else {
            EXPECT_TRUE(journal.empty()) << "case " << index << ": " << (journal.empty() ? "" : journal.front());
        }
        engine.destroy(still);
        engine.destroy(mover);
        steps(1);
    }
}

}  // namespace
}  // namespace ss::testing
