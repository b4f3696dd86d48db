#pragma once

#include "content/tracks/CircuitDesign.h"
#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace ss {

class FreeDriveControls;
class GameData;
class GameObject;
class RG_LevelManager;
class Scene;
class TrackGround;
class UiKit;

// "Coast Town", the free-drive world: one long road over the hills that runs through the town,
// down the coast road by the sea and through the village back into town, with traffic going
// round it, sound zones and moving props (WorldProps). The player's car (the stored "Vehicle
// Number") starts on the first spawn point with the chase view; it rights itself when rolled and
// the respawn button puts it back on the last spawn point it passed. The dashboard, the touch
// controls, the sound panel, the pause text and the restart button (shown by RG_LevelManager in
// single player only) and the scene's ads make up the screen.
class FreeDriveScene {
public:
    static constexpr std::string_view kName = "Coast Town";
    static constexpr std::string_view kHudName = "Free Drive HUD";
    static constexpr std::string_view kOpenWorldManagerName = "Open World Manager";
    static constexpr std::string_view kPauseTextName = "Pause Text";
    static constexpr std::string_view kRestartButtonName = "Button_RestartButton";
    static constexpr std::string_view kRespawnButtonName = "Button_reSpawner";
    static constexpr std::string_view kSoundPanelName = "Sound Panel";
    static constexpr std::string_view kMusicName = "Music";
    // The player car's child whose source carries the zones' ambience (the sound panel's surroundings).
    static constexpr std::string_view kEnvironmentSoundName = "Environment Sound";

    static void build(Scene& scene, const GameData& data);

    // The road, town to coast to village and back.
    static CircuitDesign design();

    // The car the scene spawned for the player; null when it had none to spawn.
    static GameObject* playerCar(const Scene& scene);
    // The height under the whole land below which a car has left the world.
    static float worldFloor(const TrackGround& ground);

private:
    static GameObject* spawnPlayerCar(Scene& scene, const Vec3& position, const Quat& rotation);
    static void buildSound(Scene& scene, const Vec3& harbour);
    static void buildHud(Scene& scene, const GameData& data, const GameObject* car,
                         const std::vector<GameObject*>& spawnMarkers);
    // The sound panel with its top-right corner `topRight` from the parent's.
    static GameObject& buildSoundPanel(Scene& scene, GameObject& parent, const glm::vec2& topRight);
    static void buildPauseWindow(UiKit& ui, GameObject& hud, FreeDriveControls& controls, RG_LevelManager& level);
};

}  // namespace ss
