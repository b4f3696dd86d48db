#pragma once

#include "platform/core/Component.h"
#include "platform/render/ParticleRange.h"
#include "platform/render/RenderComponent.h"
#include "platform/video/Particle.h"
#include "platform/video/Texture.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace ss {

// Camera-facing particles (smoke, glows, sparks) simulated on the CPU in game time: they halt
// while the time scale is 0. New particles leave the emitter's shape at the object's pose with
// the start settings; the lifetime settings then shade and size them as they age.
//
// States: playing (emitting by rate and distance; a non-looping system stops emitting after
// `duration` and stops playing once its last particle died) or stopped (no new particles except
// by emit(); live ones fly on and die). Switching the component or its object on clears the
// particles and, with `playOnAwake`, plays: off and on again restarts the system, so a new start
// colour shows at once. Particles are kept in fixed pools of `maxParticles`; a steady system
// allocates nothing.
class ParticleSystem : public Behaviour<ParticleSystem, RenderComponent> {
public:
    enum class Shape {
        Cone,    // from a disc of `shapeRadius` across the object's forward axis, spreading up to `shapeAngle`
        Sphere,  // from inside a ball of `shapeRadius`, outwards in every direction
    };
    enum class SimulationSpace {
        World,  // particles stay where they were made when the object moves
        Local,  // particles move with the object
    };

    // Each new particle:
    glm::vec4 startColour{1.0f};         // sRGB with opacity
    ParticleRange startSize = 1.0f;      // metres
    ParticleRange startSpeed = 5.0f;     // metres a second, along the shape's direction
    ParticleRange startLifetime = 5.0f;  // seconds
    ParticleRange startRotation = 0.0f;  // degrees about the view direction
    // Emission while playing:
    float emissionRate = 10.0f;     // particles a second
    float emissionPerMetre = 0.0f;  // particles a metre the object travels
    Shape shape = Shape::Cone;
    float shapeAngle = 25.0f;  // degrees from the forward axis (Cone)
    float shapeRadius = 1.0f;  // metres
    // The simulation:
    float gravityModifier = 0.0f;  // times the standard 9.81 m/s² downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool looping = true;
    float duration = 5.0f;  // seconds of emission when not looping
    bool playOnAwake = true;
    std::size_t maxParticles = 1000;
    // Over each particle's life, from birth to death (multiplying the start values):
    glm::vec4 colourAtBirth{1.0f};
    glm::vec4 colourAtDeath{1.0f};
    float sizeAtBirth = 1.0f;
    float sizeAtDeath = 1.0f;
    // How they look:
    ParticleBlend blend = ParticleBlend::Alpha;
    std::shared_ptr<Texture> texture;  // none: a soft round spot
    std::uint32_t layer = 1;           // bit matched against each camera's culling mask
    std::uint32_t randomSeed = 0;      // 0: drawn from the engine's generator when the system wakes

    void play();
    void stop();   // stops emitting; the live particles die in their own time
    void clear();  // removes every live particle
    // Makes `count` particles now, playing or not (as many as the pool has room for).
    void emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return isPlaying() && (looping || elapsed_ < duration); }
    bool isAlive() const { return isEmitting() || !live_.empty(); }
    std::size_t particleCount() const { return live_.size(); }
    // The particles as the last frame drew them, in world space.
    const std::vector<Particle>& billboards() const { return billboards_; }

protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void collect(FrameCollector& collector) override;

private:
    enum class State { Stopped, Playing };

    struct LiveParticle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        glm::vec4 colour;
        float size;
        float rotation;
        float age;
        float lifetime;
    };

    void simulate(float seconds);
    void ageParticles(float seconds);
    void emitScheduled(float seconds);
    // A particle made `age` seconds ago at the object's current pose.
    void spawn(float ageSeconds);
    void reservePools();
    float random01();
    glm::vec3 shapePoint(glm::vec3& direction);

    State state_ = State::Stopped;
    float elapsed_ = 0.0f;          // seconds played since play()
    float emissionDebt_ = 0.0f;     // fraction of a particle owed to the next frame
    glm::vec3 lastPosition_{0.0f};  // for emission over distance
    std::minstd_rand random_;
    std::vector<LiveParticle> live_;
    std::vector<Particle> billboards_;
};

}  // namespace ss
