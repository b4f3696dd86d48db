#include "content/garage/GarageScene.h"

#include "ads/Google_mobile_ads.h"
#include "content/garage/GarageUiColours.h"
#include "content/garage/GarageUiMenus.h"
#include "content/garage/GarageUiRaces.h"
#include "content/garage/GarageUiShowroom.h"
#include "content/garage/GarageUiUpgrades.h"
#include "content/garage/Showroom.h"
#include "content/kit/GameSounds.h"
#include "content/kit/UiKit.h"
#include "data/GameData.h"
#include "garage/RG_GarageManager.h"
#include "garage/RG_SettingsManager.h"
#include "garage/ShowroomFraming.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "race/RG_RotateAround.h"

#include <string>
#include <string_view>

namespace ss {
namespace {

// Canvases from the bottom up: the windows, the confirmations over them, the balance over both,
// and the loading screen over everything.
constexpr int kDialogsOrder = 5;
constexpr int kStatusOrder = 10;
constexpr int kLoadingOrder = 20;

// The display models are the scene's; the materials and template glows they share with the car
// templates go to the data asset, where the garage colours them.
void giveShowroom(RG_GarageManager& manager, PlayableVehicles& cars, Showroom::Built& showroom) {
    manager.sceneCarModel = std::move(showroom.models);
    manager.sceneCarGlowLight = std::move(showroom.glows);
    cars.carMaterial = std::move(showroom.paint);
    cars.brakeMaterial = std::move(showroom.brake);
    cars.rimMaterial = std::move(showroom.rim);
    cars.glassMaterial = std::move(showroom.glass);
    cars.carGlowLight = std::move(showroom.templateGlows);
}

// The car on display stays clear of the windows that change it, the garage's panel and the chips
// in the top corners.
constexpr std::string_view kBannerRoomName = "Banner Room";

void frameTheCar(RG_RotateAround& orbit, const RG_GarageManager& manager, const GameObject& view,
                 GameObject& statusCanvas) {
    ShowroomFraming& framing = orbit.gameObject().addComponent<ShowroomFraming>();
    framing.camera = *orbit.gameObject().getComponent<Camera>();
    framing.subjects = manager.sceneCarModel;
    const GarageSceneReference& ui = manager.uI;
    framing.obstacles = {ui.garageWindow,   ui.paintWindow,      ui.glowWindow,    ui.brakeColorWindow,
                         ui.rimColorWindow, ui.glassColorWindow, ui.upgradesWindow};
    for (const Transform* chip : {view.transform().find("Car Info"), statusCanvas.transform().find("Balance")}) {
        if (chip != nullptr) framing.obstacles.emplace_back(chip->gameObject());
    }
    // The house banner comes later, from the ads SDK; its room at the top centre is kept clear.
    const glm::vec2 banner(static_cast<float>(Google_mobile_ads::kBannerSize.width),
                           static_cast<float>(Google_mobile_ads::kBannerSize.height));
    framing.obstacles.emplace_back(
        UiKit(statusCanvas.scene())
            .node(std::string(kBannerRoomName), statusCanvas, UiKit::Place::at({0.5f, 1.0f}, {0.0f, 0.0f}, banner)));
}

}  // namespace

void GarageScene::build(Scene& scene, GameData& data) {
    Showroom::Built showroom = Showroom::build(scene, data);

    GameObject& root = scene.createObject(std::string(kManagerName));
    RG_GarageManager& manager = root.addComponent<RG_GarageManager>();
    manager.configure(data);
    manager.refusalSound = std::string(GameSounds::kMenuRefuse);
    giveShowroom(manager, data.playableVehicles, showroom);
    manager.lobbyManager = scene.createObject(std::string(kLobbyManagerName));
    RG_SettingsManager& settings = root.addComponent<RG_SettingsManager>();
    Google_mobile_ads& ads = root.addComponent<Google_mobile_ads>();
    ads.configure(data);

    UiKit ui(scene);
    const GarageUiContext context{ui, manager, data, ui.canvas("Garage Canvas"),
                                  ui.canvas("Garage Dialogs", kDialogsOrder)};
    GarageUiMenus::build(context, settings, ads);
    GameObject& view = GarageUiShowroom::build(context);
    GarageUiColours::build(context, view);
    GarageUiUpgrades::build(context, view);
    GarageUiRaces::build(context, view);
    GameObject& status = ui.canvas("Garage Status", kStatusOrder);
    GarageUiMenus::buildBalance(context, status);
    GarageUiMenus::buildLoading(context, ui.canvas("Garage Loading", kLoadingOrder));
    if (RG_RotateAround* orbit = showroom.camera.get()) frameTheCar(*orbit, manager, view, status);
}

}  // namespace ss
