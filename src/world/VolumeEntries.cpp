#include "world/VolumeEntries.h"

#include <algorithm>

namespace ss {

bool VolumeEntries::enter(GameObject& zone) {
    if (Inside* already = find(zone)) {
        ++already->colliders;
        return false;
    }
    inside_.push_back({Ref<GameObject>(zone), 1});
    return true;
}

void VolumeEntries::exit(const GameObject& zone) {
    Inside* left = find(zone);
    if (left && --left->colliders <= 0) left->zone.reset();
}

// Volumes that are gone (a removed barrel, one the car has left) are forgotten on the way.
VolumeEntries::Inside* VolumeEntries::find(const GameObject& zone) {
    std::erase_if(inside_, [](const Inside& entry) { return !entry.zone; });
    for (Inside& entry : inside_) {
        if (entry.zone.get() == &zone) return &entry;
    }
    return nullptr;
}

}  // namespace ss
