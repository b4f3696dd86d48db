/*
 * Assembles each advert as a small tree of UI objects under a canvas root of its own. Both
 * builders go the same way: makeCanvas creates the root, makeChild places rectangles under it, and
 * addAdvertText lays the two texts over the picture. The interstitial adds a backdrop, a close
 * button and a focus scope. The root is returned to the caller, who hands a reference to it to
 * remove when the advert is over.
 */
#include "platform/ads/HouseAdCanvas.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <utility>

namespace ss {
namespace {

constexpr glm::vec4 kBackdropColour{0.03f, 0.04f, 0.07f, 0.94f};
constexpr glm::vec4 kTextColour{0.98f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 kButtonColour{0.24f, 0.28f, 0.37f, 1.0f};
constexpr glm::vec2 kCloseButtonSize{160.0f, 64.0f};
constexpr float kCloseButtonMargin = 24.0f;
constexpr float kCloseCaptionSize = 28.0f;

Text& addText(GameObject& object, std::string_view text, float size, FontStyle style) {
    Text& label = object.addComponent<Text>();
    label.colour = kTextColour;
    // Words take no presses themselves, so one on the close caption is left to the button beneath
    // it.
    label.raycastTarget = false;
    label.setText(std::string(text));
    label.setAlignment(TextAnchor::MiddleCenter);
    label.setFontStyle(style);
    // `size` is the upper limit, and a long text may shrink to half of it: a banner headline of 30
    // can go down to 15.
    label.setBestFit(true, size * 0.5f, size);
    return label;
}

}  // namespace

GameObject& HouseAdCanvas::buildBanner(Scene& scene, const HouseAdvert& advert, std::shared_ptr<Texture> picture,
                                       AdSize size, AdPosition position) {
    const Scene::BuildScope build(scene);
    GameObject& root = makeCanvas(scene, kBannerName, kBannerSortOrder);
    // One point serves as both anchors and the pivot, so the middle of the banner's own edge sits
    // on the middle of the screen's edge and the banner extends inwards from there. With the
    // anchors together, `extent` is the full size.
    const glm::vec2 edge = position == AdPosition::Top ? glm::vec2(0.5f, 1.0f) : glm::vec2(0.5f, 0.0f);
    const glm::vec2 extent(static_cast<float>(size.width), static_cast<float>(size.height));
    GameObject& banner = makeChild(scene, root, kBannerPictureName, {edge, edge, edge, glm::vec2(0.0f), extent});
    banner.addComponent<UiImage>().texture = std::move(picture);
    addAdvertText(scene, banner, advert, 30.0f, 18.0f);
    return root;
}

GameObject& HouseAdCanvas::buildInterstitial(Scene& scene, const HouseAdvert& advert, std::shared_ptr<Texture> picture,
                                             std::function<void()> onClose) {
    const Scene::BuildScope build(scene);
    GameObject& root = makeCanvas(scene, kInterstitialName, kInterstitialSortOrder);
    // The backdrop catches every press, so nothing of the game under it can be worked meanwhile.
    GameObject& backdrop = makeChild(scene, root, "Ad Backdrop", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    backdrop.addComponent<UiImage>().colour = kBackdropColour;

    // The anchors leave a tenth of the width free on each side and a fifth of the height above and
    // below. On a canvas of 1100 by 660 the poster is 880 by 396.
    GameObject& poster = makeChild(scene, root, "Ad Poster", {{0.1f, 0.2f}, {0.9f, 0.8f}, {0.5f, 0.5f}, {}, {}});
    poster.addComponent<UiImage>().texture = std::move(picture);
    addAdvertText(scene, poster, advert, 72.0f, 36.0f);

    const glm::vec2 corner(1.0f, 1.0f);
    // Pivot and anchors share the top right corner, so the negative margin moves the button 24
    // units in from both edges. It then reaches from 184 to 24 units from the right edge.
    GameObject& close = makeChild(scene, root, kCloseButtonName,
                                  {corner, corner, corner, glm::vec2(-kCloseButtonMargin), kCloseButtonSize});
    close.addComponent<UiImage>().colour = kButtonColour;
    Button& closeButton = close.addComponent<Button>();
    closeButton.onClick.addListener(std::move(onClose));
    // The keyboard and the gamepad reach the close button too, and going back closes the advert.
    FocusScope& scope = root.addComponent<FocusScope>();
    // Cancelling goes through the same button as a press, so `onClose` is the one way out for
    // every kind of input.
    scope.cancelButton = closeButton;
    scope.focusColour = kTextColour;
    GameObject& caption =
        makeChild(scene, close, "Ad Close Caption", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    addText(caption, kCloseCaption, kCloseCaptionSize, FontStyle::Bold);
    return root;
}

void HouseAdCanvas::remove(Ref<GameObject>& advert) {
    // An advert that is already gone skips the destroying, so calling this again does no harm.
    if (GameObject* object = advert.get()) object->scene().destroy(*object);
    advert.reset();
}

GameObject& HouseAdCanvas::makeCanvas(Scene& scene, std::string_view name, int sortOrder) {
    GameObject& root = scene.createObject(std::string(name));
    RectTransform::of(root);
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.minimumSize = kLeastRoom;
    return root;
}

// `place.size` is added to the span between the anchors: it is the whole size where they coincide,
// and zero fills the span where they are apart.
GameObject& HouseAdCanvas::makeChild(Scene& scene, GameObject& parent, std::string_view name, const Place& place) {
    GameObject& child = scene.createObject(std::string(name), &parent.transform());
    RectTransform& rect = RectTransform::of(child);
    rect.setAnchors(place.anchorMin, place.anchorMax);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return child;
}

// The headline over the upper part of the picture, the line under it.
void HouseAdCanvas::addAdvertText(Scene& scene, GameObject& picture, const HouseAdvert& advert, float headlineSize,
                                  float lineSize) {
    GameObject& headline =
        makeChild(scene, picture, "Ad Headline", {{0.05f, 0.45f}, {0.95f, 0.95f}, {0.5f, 0.5f}, {}, {}});
    addText(headline, advert.headline, headlineSize, FontStyle::Bold);
    GameObject& line = makeChild(scene, picture, "Ad Line", {{0.05f, 0.05f}, {0.95f, 0.45f}, {0.5f, 0.5f}, {}, {}});
    addText(line, advert.line, lineSize, FontStyle::Normal);
}

}  // namespace ss
