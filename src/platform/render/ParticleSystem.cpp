/*
 * Simulates particles and turns the live ones into billboards for the frame. On each lateUpdate,
 * simulate ages and moves them, then spawns what the elapsed time and the distance travelled call
 * for; collect only reads the result. Ageing goes on in every state, so particles outlive stop(),
 * while clear() removes them at once. Spawning, gravity and drawing must agree on simulationSpace,
 * which decides whether positions are stored in world or object space.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/FrameCollector.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ss {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kShortestLifetime = 1e-3f;
}  // namespace

void ParticleSystem::awake() {
    // A non-zero randomSeed repeats the same sequence of random numbers; zero takes a seed from
    // the engine's generator.
    const std::uint32_t seed = randomSeed != 0 ? randomSeed
                                               : static_cast<std::uint32_t>(engine().random().range(1, INT_MAX));
    random_.seed(seed);
    reservePools();
}

void ParticleSystem::onEnable() {
    clear();
    elapsed_ = 0.0f;
    emissionDebt_ = 0.0f;
    lastPosition_ = transform().position();
    state_ = playOnAwake ? State::Playing : State::Stopped;
}

void ParticleSystem::play() {
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    elapsed_ = 0.0f;
    emissionDebt_ = 0.0f;
    // Movement from before the call must not count towards emissionPerMetre.
    lastPosition_ = transform().position();
}

void ParticleSystem::stop() { state_ = State::Stopped; }

void ParticleSystem::clear() { live_.clear(); }

void ParticleSystem::emit(int count) {
    reservePools();
    for (int i = 0; i < count; ++i) spawn(0.0f);
}

void ParticleSystem::lateUpdate() { simulate(engine().time().deltaTime()); }

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0.0f) return;
    reservePools();
    // Ageing comes before emission because spawn already advances new particles by their share of
    // the frame; the other order would age them twice.
    ageParticles(seconds);
    if (isEmitting()) emitScheduled(seconds);
    if (isPlaying()) {
        elapsed_ += seconds;
        // A system that does not loop still counts as playing after its duration, until its last
        // particle has died.
        if (!looping && elapsed_ >= duration && live_.empty()) state_ = State::Stopped;
    }
    lastPosition_ = transform().position();
}

void ParticleSystem::ageParticles(float seconds) {
    const glm::vec3 worldGravity(0.0f, -kGravity * gravityModifier, 0.0f);
    const glm::vec3 gravity =
        simulationSpace == SimulationSpace::Local ? transform().inverseTransformDirection(worldGravity) : worldGravity;
    for (std::size_t i = 0; i < live_.size();) {
        LiveParticle& particle = live_[i];
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            // Order does not matter to camera-facing quads: the last one fills the gap.
            particle = live_.back();
            live_.pop_back();
            // The index stays put, since the particle moved into this slot has not been aged yet.
            continue;
        }
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::emitScheduled(float seconds) {
    const float travelled = glm::distance(lastPosition_, transform().position());
    emissionDebt_ += std::max(0.0f, emissionRate) * seconds + std::max(0.0f, emissionPerMetre) * travelled;
    // Only whole particles spawn and the fraction carries over: at 50 per second, a 0.03 s frame
    // owes 1.5, so one spawns and 0.5 waits.
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    // Spread over the frame so that a steady stream does not leave in clumps.
    for (int i = 0; i < due; ++i) spawn(seconds * (static_cast<float>(i) + 0.5f) / static_cast<float>(due));
}

void ParticleSystem::spawn(float ageSeconds) {
    // With the pool full the particle is dropped; emitScheduled has already taken it off the debt,
    // so it is not made up later.
    if (live_.size() >= maxParticles) return;
    glm::vec3 direction;
    glm::vec3 position = shapePoint(direction);
    glm::vec3 velocity = direction * startSpeed.at(random01());
    if (simulationSpace == SimulationSpace::World) {
        position = transform().transformPoint(position);
        velocity = transform().transformDirection(velocity);
    }
    const float lifetime = std::max(startLifetime.at(random01()), kShortestLifetime);
    // Keeps the head start below the lifetime, so that a very short-lived particle can still be
    // drawn once.
    const float lived = std::min(ageSeconds, lifetime * 0.999f);
    live_.push_back({position + velocity * lived, velocity, startColour, startSize.at(random01()),
                     startRotation.at(random01()), lived, lifetime});
}

glm::vec3 ParticleSystem::shapePoint(glm::vec3& direction) {
    const float turn = random01() * 2.0f * math::kPi;
    if (shape == Shape::Sphere) {
        // A uniform z with a uniform turn spreads directions evenly over the sphere; the cube root
        // below spreads points evenly through its volume.
        const float z = random01() * 2.0f - 1.0f;
        const float across = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {across * std::cos(turn), across * std::sin(turn), z};
        return direction * (shapeRadius * std::cbrt(random01()));
    }
    // Cone: uniform over the disc; particles further out lean further out.
    const float reach = std::sqrt(random01());
    // With a shapeAngle of 30, a particle halfway out leans 15 degrees from +z and one at the rim
    // 30.
    const float tilt = reach * std::clamp(shapeAngle, 0.0f, 90.0f) * math::kDeg2Rad;
    direction = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
    return glm::vec3(std::cos(turn), std::sin(turn), 0.0f) * (reach * shapeRadius);
}

float ParticleSystem::random01() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::reservePools() {
    // Lowering maxParticles while particles are alive cuts the surplus off the end of the list.
    if (live_.size() > maxParticles) live_.resize(maxParticles);
    live_.reserve(maxParticles);
    billboards_.reserve(maxParticles);
}

void ParticleSystem::collect(FrameCollector& collector) {
    billboards_.clear();
    if (live_.empty()) return;
    const bool local = simulationSpace == SimulationSpace::Local;
    const Mat4& toWorld = transform().localToWorldMatrix();
    for (const LiveParticle& particle : live_) {
        // Stays below 1, because ageParticles removes a particle once its age reaches its
        // lifetime.
        const float life = particle.age / particle.lifetime;
        const glm::vec3 position = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
        billboards_.push_back({position, particle.size * glm::mix(sizeAtBirth, sizeAtDeath, life),
                               particle.colour * glm::mix(colourAtBirth, colourAtDeath, life), particle.rotation});
    }
    collector.addParticles({billboards_, texture.get(), blend, layer});
}

}  // namespace ss
