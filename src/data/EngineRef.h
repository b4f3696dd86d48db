#pragma once

#include "platform/core/Ref.h"

#include <memory>

namespace ss {

class ParticleSystem;
struct Material;

// How a data asset refers to a car's shared engine objects: its materials (held as every renderer
// holds them, so a colour put on one shows wherever it is drawn) and its glow emitter (a weak
// reference into the car's template). The content loader gives every car an empty entry; the
// garage scene fills them in with the very objects the car templates and its display models are
// built with.
using MaterialRef = std::shared_ptr<Material>;
using ParticleSystemRef = Ref<ParticleSystem>;

}  // namespace ss
