#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class RG_SceneManager;

// One waypoint of a race track: a trigger volume across the road, a direct child of the race
// manager's object, named "Waypoint " + waypointNumber. It tells the race manager which racer
// drove through it. A car is spawned as a root object bearing the racer's name; the root of the
// entering collider's object identifies the racer.
class RG_Waypoint : public Behaviour<RG_Waypoint> {
public:
    Ref<RG_SceneManager> sceneManager;  // the manager on the parent object, taken at start
    int waypointNumber = 0;             // 1 .. TotalWaypoints, its index in Waypoints plus 1

protected:
    void start() override;
    void onTriggerEnter(Component& otherCollider) override;
};

}  // namespace ss
