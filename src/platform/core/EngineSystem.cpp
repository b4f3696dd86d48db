/*
 * Takes a dying system off its engine's list, unless it is registered with none.
 */
#include "platform/core/EngineSystem.h"

#include "platform/core/Engine.h"

namespace ss {

EngineSystem::~EngineSystem() {
    if (registeredWith_) registeredWith_->removeSystem(*this);
}

}  // namespace ss
