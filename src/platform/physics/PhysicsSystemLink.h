#pragma once

#include "platform/core/Component.h"
#include "platform/physics/NotCopied.h"

namespace ss {

class PhysicsSystem;

// How physics components find their world until the engine offers a service slot for it: the
// PhysicsSystem puts one of these on an object of the engine's template library, which lives
// as long as the engine, and clears it when the system ends. A copy links to nothing.
class PhysicsSystemLink : public Behaviour<PhysicsSystemLink> {
public:
    static constexpr const char* kObjectName = "Physics System";

    PhysicsSystem* system() const { return *system_; }
    void setSystem(PhysicsSystem* system) { *system_ = system; }

private:
    NotCopied<PhysicsSystem*> system_;
};

}  // namespace ss
