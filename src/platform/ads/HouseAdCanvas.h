#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdvert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ss {

class Scene;
class Texture;

// Builds the house adverts as UI canvases of the scene, so that they draw over the game and
// scripts find them by name: the banner (its picture a rectangle of the banner's size at the top
// or bottom centre of the screen) and the full-screen interstitial with its close button. Each
// is one root object; destroying it removes the advert.
class HouseAdCanvas {
public:
    static constexpr std::string_view kBannerName = "Ad Banner";
    static constexpr std::string_view kBannerPictureName = "Ad Banner Picture";
    static constexpr std::string_view kInterstitialName = "Ad Interstitial";
    static constexpr std::string_view kCloseButtonName = "Ad Close Button";
    static constexpr std::string_view kCloseCaption = "Close";
    // Above every canvas of the game, the interstitial above the banner.
    // The adverts keep the room the game's own screens are laid out for (UiKit's least room), so
    // that on a phone held upright the banner stays the size the game leaves free for it.
    static constexpr glm::vec2 kLeastRoom{1100.0f, 660.0f};
    static constexpr int kBannerSortOrder = 900;
    static constexpr int kInterstitialSortOrder = 1000;

    static GameObject& buildBanner(Scene& scene, const HouseAdvert& advert, std::shared_ptr<Texture> picture,
                                   AdSize size, AdPosition position);
    // `onClose` runs when the player presses the close button.
    static GameObject& buildInterstitial(Scene& scene, const HouseAdvert& advert, std::shared_ptr<Texture> picture,
                                         std::function<void()> onClose);
    // Takes an advert built here off the screen (at the end of the frame) and forgets it.
    static void remove(Ref<GameObject>& advert);

private:
    struct Place {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        glm::vec2 position;
        glm::vec2 size;
    };
    static GameObject& makeCanvas(Scene& scene, std::string_view name, int sortOrder);
    static GameObject& makeChild(Scene& scene, GameObject& parent, std::string_view name, const Place& place);
    static void addAdvertText(Scene& scene, GameObject& picture, const HouseAdvert& advert, float headlineSize,
                              float lineSize);
};

}  // namespace ss
