#pragma once

#include <cstddef>
#include <memory>

namespace ss {

class Engine;
class GameObject;
class Scene;

// The track builders' waypoint set-up, for tools (e.g. a command that fixes up a race scene):
// switches the race manager's configure mode on, makes sure "Waypoint 1" ... "Waypoint N" exist
// under the manager (copying the "Waypoint" template for missing ones), removes surplus
// waypoints and refills the AI route, then restores the mode.
class WaypointSetupTool {
public:
    struct Report {
        bool managerFound = false;  // a "Race Scene Manager" with a race manager was in the scene
        std::size_t waypoints = 0;  // waypoints set after the set-up
        std::size_t created = 0;    // copies of the template made
        std::size_t removed = 0;    // surplus waypoints taken away
    };

    static Report run(Scene& scene);

    // Files `waypointTemplate` (an object of the engine's template library, which outlives every
    // scene) as the "Waypoint" resource the set-up copies.
    static void provideTemplate(Engine& engine, GameObject& waypointTemplate);
};

}  // namespace ss
