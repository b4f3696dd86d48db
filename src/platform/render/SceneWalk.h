#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <vector>

namespace ss {

// Walks a scene in hierarchy order (roots in order, each depth first) without allocating, so the
// per-frame look-ups of the renderer cost no memory. Inactive subtrees and objects about to be
// destroyed are skipped.
class SceneWalk {
public:
    // Calls visit(GameObject&) for every active object; visit returns false to stop the walk.
    template <typename Visit>
    static void activeObjects(const Scene& scene, Visit&& visit) {
        walk(scene.roots(), visit);
    }

    // Calls use(T&) for every component of type T on `object` that runs (awake, enabled, not
    // being destroyed), in order; use returns false to stop. False when stopped.
    template <typename T, typename Use>
    static bool runningComponents(const GameObject& object, Use&& use) {
        for (const auto& component : object.components()) {
            auto* match = componentCast<T>(component.get());
            if (!match || match->destroyPending() || !match->isActiveAndEnabled()) continue;
            if (!use(*match)) return false;
        }
        return true;
    }

private:
    template <typename Visit>
    static bool walk(const std::vector<Transform*>& nodes, Visit& visit) {
        for (Transform* node : nodes) {
            GameObject& object = node->gameObject();
            if (!object.activeInHierarchy() || object.destroyPending()) continue;
            if (!visit(object) || !walk(node->children(), visit)) return false;
        }
        return true;
    }
};

}  // namespace ss
