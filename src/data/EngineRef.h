#pragma once

#include <cstdint>

namespace ss {

// A reference from a data asset to a shared engine object (a car's material or glow emitter).
// The content code creates those objects when it builds the car templates and fills the
// references in; until then a reference refers to nothing (id 0). The tag keeps a material
// reference from being stored where a particle system is expected.
template <typename Tag>
struct EngineRef {
    std::uint32_t id = 0;

    friend bool operator==(EngineRef, EngineRef) = default;
};

struct MaterialTag;
struct ParticleSystemTag;

using MaterialRef = EngineRef<MaterialTag>;
using ParticleSystemRef = EngineRef<ParticleSystemTag>;

}  // namespace ss
