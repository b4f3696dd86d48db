/*
 * Checks the life of particles from emission to the batches in the drawn frame. Systems are set up
 * before they wake, then stepped in frames of 1/60 s, so the expected counts and positions follow
 * from rate, speed and elapsed time. Results are read from the system itself through
 * particleCount() and billboards(), or from the renderer's last frame. Two simulation spaces share
 * one parameterised test.
 */
#include "RenderFixture.h"

#include "platform/render/ParticleSystem.h"

namespace ss::testing {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // The fields are set before the component wakes, so playOnAwake can take effect. With the
    // default rate of 0 a system gets no particles from time passing, and the fixed seed keeps
    // runs repeatable.
    ParticleSystem& makeSystem(bool playing, float rate = 0.0f) {
        return configured<ParticleSystem>("Smoke", [&](ParticleSystem& system) {
            system.playOnAwake = playing;
            system.emissionRate = rate;
            system.startLifetime = 1.0f;
            system.startSpeed = 1.0f;
            system.randomSeed = 7;
        });
    }

    // Adds up the batches of the last drawn frame, so at least one frame has to run after a change
    // before the count reflects it.
    std::size_t drawnParticles() {
        std::size_t count = 0;
        for (const ParticleBatch& batch : renderer.frame().particles) count += batch.particles.size();
        return count;
    }
};

TEST_F(ParticleSystemTest, EmitMakesThatManyParticlesInTheStartColour) {
    ParticleSystem& system = makeSystem(false);
    system.startColour = {0.2f, 0.4f, 0.6f, 0.1f};
    system.emit(5);
    drawFrame();
    EXPECT_FALSE(system.isPlaying());
    ASSERT_EQ(drawnParticles(), 5u);
    for (const Particle& particle : renderer.frame().particles[0].particles) {
        EXPECT_EQ(particle.colour, glm::vec4(0.2f, 0.4f, 0.6f, 0.1f));
    }
}

TEST_F(ParticleSystemTest, PlayingEmitsAtItsRateAndStopLetsTheParticlesDieOut) {
    ParticleSystem& system = makeSystem(true, 30.0f);
    frames(30);  // half a second
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.isEmitting());
    // 0.5 s at 30 per second makes 15, with one either way for rounding at frame borders. None has
    // reached its 1 s lifetime yet.
    EXPECT_NEAR(static_cast<double>(system.particleCount()), 15.0, 1.0);

    system.stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    const std::size_t atStop = system.particleCount();
    frames(1);
    EXPECT_LE(system.particleCount(), atStop) << "no new particles";
    EXPECT_TRUE(system.isAlive());
    // Together with the frame before, 62 frames or about 1.03 s have passed since the stop, so
    // even the youngest particle has expired.
    frames(61);  // past the 1 s lifetime
    EXPECT_EQ(system.particleCount(), 0u);
    EXPECT_FALSE(system.isAlive());
    EXPECT_EQ(drawnParticles(), 0u);
    // A system without particles leaves no batch at all, rather than an empty one.
    EXPECT_TRUE(renderer.frame().particles.empty());
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffAndOnRestartsTheSystem) {
    ParticleSystem& system = makeSystem(true, 60.0f);
    frames(20);
    // Stopping keeps the living particles, which gives the restart something to clear.
    system.stop();
    system.startColour = {0.0f, 0.0f, 1.0f, 0.1f};
    ASSERT_GT(system.particleCount(), 0u);

    system.gameObject().setActive(false);
    drawFrame();
    EXPECT_EQ(drawnParticles(), 0u) << "nothing of an inactive object is drawn";

    system.gameObject().setActive(true);
    // Checked before another frame runs, so the clearing and the restart have to happen within
    // setActive() itself.
    EXPECT_EQ(system.particleCount(), 0u) << "cleared";
    EXPECT_TRUE(system.isPlaying()) << "plays on awake again";
    // At 60 per second a frame brings about one particle; the second frame leaves room for
    // rounding.
    drawFrame();
    drawFrame();
    ASSERT_GT(drawnParticles(), 0u);
    for (const Particle& particle : renderer.frame().particles[0].particles) {
        EXPECT_EQ(particle.colour, glm::vec4(0.0f, 0.0f, 1.0f, 0.1f)) << "the new start colour shows at once";
    }
}

TEST_F(ParticleSystemTest, TimeScaleZeroHaltsTheSimulation) {
    ParticleSystem& system = makeSystem(true, 30.0f);
    frames(10);
    engine.time().setTimeScale(0.0f);
    drawFrame();
    // Copied by value so that the frames below cannot alter the positions it is compared with.
    const std::vector<Particle> before = system.billboards();
    // At normal speed this would be 2 s, twice the lifetime, so any time leaking through would
    // move or remove the particles.
    frames(120);
    ASSERT_EQ(system.billboards().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(system.billboards()[i].position, before[i].position);

    engine.time().setTimeScale(1.0f);
    frames(1);
    EXPECT_NE(system.billboards().front().position, before.front().position);
}

TEST_F(ParticleSystemTest, ThePoolNeverHoldsMoreThanMaxParticles) {
    ParticleSystem& system = makeSystem(true, 1000.0f);
    system.maxParticles = 10;
    // Asks for 50 with room for 10; the surplus is dropped and the living particles stay within
    // the limit.
    system.emit(50);
    EXPECT_EQ(system.particleCount(), 10u);
    // The rate asks for about 167 more in these frames, while the first ten are still well within
    // their 1 s life.
    frames(10);
    EXPECT_EQ(system.particleCount(), 10u);
    EXPECT_EQ(drawnParticles(), 10u);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationThenStops) {
    // Created without playing, because looping and duration have to be in place before play()
    // starts the run.
    ParticleSystem& system = makeSystem(false, 60.0f);
    system.looping = false;
    system.duration = 0.5f;
    system.startLifetime = 0.25f;
    system.play();
    // 33 frames are 0.55 s, just past the duration of 0.5 s. Particles from its end live until
    // about 0.75 s, so the system still counts as playing; after 63 frames, or 1.05 s, all are
    // gone.
    frames(33);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying()) << "until its last particle died";
    frames(30);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmissionOverDistanceFollowsTheTravel) {
    ParticleSystem& system = makeSystem(true);
    system.emissionPerMetre = 2.0f;
    system.startLifetime = 100.0f;
    frames(1);
    for (int i = 0; i < 10; ++i) {
        system.transform().translate({0.5f, 0.0f, 0.0f}, Space::World);
        frames(1);
    }
    // Ten steps of 0.5 m are 5 m of travel, and at 2 per metre that makes 10. The time-based rate
    // is 0 and the long lifetime keeps them all alive.
    EXPECT_NEAR(static_cast<double>(system.particleCount()), 10.0, 1.0);
}

struct SpaceCase {
    ParticleSystem::SimulationSpace space;
    float expectedX;  // of a still particle after its object moved 10 m along x
};

void PrintTo(const SpaceCase& c, std::ostream* out) {
    *out << (c.space == ParticleSystem::SimulationSpace::World ? "World" : "Local");
}

class ParticleSpaceTest : public ParticleSystemTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(ParticleSpaceTest, WorldParticlesStayLocalOnesFollowTheObject) {
    ParticleSystem& system = makeSystem(false);
    system.simulationSpace = GetParam().space;
    // Without speed or radius the particle starts exactly at the object's origin, so after the
    // move its x depends on the simulation space alone.
    system.startSpeed = 0.0f;
    system.shapeRadius = 0.0f;
    system.emit(1);
    system.transform().setPosition({10.0f, 0.0f, 0.0f});
    drawFrame();
    ASSERT_EQ(system.billboards().size(), 1u);
    EXPECT_NEAR(system.billboards()[0].position.x, GetParam().expectedX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpaceTest,
                         ::testing::Values(SpaceCase{ParticleSystem::SimulationSpace::World, 0.0f},
                                           SpaceCase{ParticleSystem::SimulationSpace::Local, 10.0f}));

TEST_F(ParticleSystemTest, GravityAndLifetimeSettingsShapeTheParticles) {
    ParticleSystem& system = makeSystem(false);
    system.startSpeed = 0.0f;
    system.shapeRadius = 0.0f;
    system.gravityModifier = 1.0f;
    system.startSize = 2.0f;
    system.sizeAtDeath = 0.0f;
    system.colourAtDeath = {1.0f, 1.0f, 1.0f, 0.0f};
    system.emit(1);
    frames(30);  // half of its 1 s life
    ASSERT_EQ(system.billboards().size(), 1u);
    const Particle& particle = system.billboards()[0];
    // Free fall over 0.5 s is half of 9.81 times 0.25, about 1.23 m. The tolerance leaves room for
    // stepping the motion frame by frame.
    EXPECT_NEAR(particle.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
    // Halfway through its life the size is midway between 2 at the start and 0 at death.
    EXPECT_NEAR(particle.size, 1.0f, 0.05f);
    EXPECT_NEAR(particle.colour.a, 0.5f, 0.03f);
}

TEST_F(ParticleSystemTest, ShapesBoundWhereParticlesStartAndWhereTheyGo) {
    ParticleSystem& cone = makeSystem(false);
    // With no angle and no radius the cone shrinks to a single ray, so all 20 particles travel 1 m
    // along the object's forward axis in 60 frames. Had the rotation been ignored, they would be
    // at z = 1 instead.
    cone.shapeAngle = 0.0f;
    cone.shapeRadius = 0.0f;
    cone.startLifetime = 100.0f;
    cone.simulationSpace = ParticleSystem::SimulationSpace::World;
    cone.transform().setRotation(math::euler(0.0f, 90.0f, 0.0f));  // forward is +x
    cone.emit(20);
    frames(60);
    for (const Particle& particle : cone.billboards()) {
        EXPECT_NEAR(particle.position.x, 1.0f, 1e-3f);
        EXPECT_NEAR(particle.position.z, 0.0f, 1e-3f);
    }

    ParticleSystem& ball = makeSystem(false);
    ball.shape = ParticleSystem::Shape::Sphere;
    ball.shapeRadius = 2.0f;
    // Without speed the particles stay where they were born, so their distance from the origin
    // tests the start volume alone.
    ball.startSpeed = 0.0f;
    ball.emit(50);
    drawFrame();
    for (const Particle& particle : ball.billboards()) EXPECT_LE(glm::length(particle.position), 2.0f + 1e-4f);
}

}  // namespace
}  // namespace ss::testing
