#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ss {

// Which trigger volumes a car is inside, counted by its own colliders. A car has more than one
// collider (its body, its damage trigger) and each reports entering and leaving a volume on its
// own; a component that should act once per drive-in asks `enter`, which is true only for the
// first of them, until the last has left again. Seen from a volume it works the same way round:
// `zone` is then the car, and the volume counts the car's colliders inside it.
class VolumeEntries {
public:
    // True when this is the car's first collider inside `zone`.
    bool enter(GameObject& zone);
    void exit(const GameObject& zone);
    // For a car switched off, which leaves its volumes without a word from the physics.
    void clear() { inside_.clear(); }

private:
    struct Inside {
        Ref<GameObject> zone;
        int colliders = 0;
    };
    Inside* find(const GameObject& zone);

    std::vector<Inside> inside_;
};

}  // namespace ss
