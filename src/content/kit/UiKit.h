#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace ss {

class GameObject;
class Scene;
class Texture;

// The scene builders' way of making UI: screen canvases, panels, labels, buttons, sliders and
// toggles with one look, sized so that they read and take a finger on a phone as well as on a
// desktop. Every widget is a scene object of its own, named by the caller; that name is how scene
// code and scenario scripts find it. Units are canvas units of the 1280 × 720 reference screen.
//
// Naming: an object the game names keeps that name ("Nitro Button"); one a component field refers
// to is named after the field (`statusText`); a button no field refers to is named after the
// operation bound to it (`Button_Play`), and buttons bound to one operation share that name.
class UiKit {
public:
    static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};
    // The least room every screen of the game is laid out for: on a narrower or shorter screen (a
    // phone held upright) the canvas shrinks to keep it, rather than cut the windows off.
    static constexpr glm::vec2 kLeastRoom{1100.0f, 660.0f};
    static constexpr float kTouchTarget = 64.0f;  // the height of buttons and rows; at least 48 for a finger
    static constexpr float kBodyTextSize = 24.0f;
    static constexpr float kTitleTextSize = 32.0f;
    static constexpr float kSpacing = 16.0f;

    // The colours of the look (sRGB with opacity).
    struct Palette {
        glm::vec4 panel{0.08f, 0.10f, 0.15f, 0.86f};
        glm::vec4 text{0.95f, 0.96f, 0.98f, 1.0f};
        glm::vec4 mutedText{0.68f, 0.73f, 0.80f, 1.0f};
        glm::vec4 accent{0.99f, 0.56f, 0.17f, 1.0f};      // primary buttons, slider fill, checkmark
        glm::vec4 accentText{0.12f, 0.07f, 0.03f, 1.0f};  // captions on the accent
        glm::vec4 control{0.24f, 0.28f, 0.37f, 1.0f};     // plain buttons, slider track, toggle box
        glm::vec4 handle{0.96f, 0.96f, 0.98f, 1.0f};
    };

    // Where a widget sits in its parent (see RectTransform): anchors, pivot, the pivot's offset
    // from the anchor point, and the size beyond the anchors' span.
    struct Place {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};

        // A rectangle of `size` pinned to `anchor` of the parent by the same point of itself, so
        // that {0, 1} pins its top-left corner to the parent's top-left; `offset` moves it (y up).
        static Place at(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size);
        // The parent's rectangle less `margin` on every side.
        static Place fill(float margin = 0.0f);
        // A band across the parent less `margin` at either side, `height` tall, its top `fromTop`
        // below the parent's top: rows of a panel stacked downwards.
        static Place row(float fromTop, float height, float margin = 0.0f);
    };

    struct TextStyle {
        float size = kBodyTextSize;
        std::optional<glm::vec4> colour;  // none: the palette's text colour
        TextAnchor alignment = TextAnchor::MiddleLeft;
        FontStyle fontStyle = FontStyle::Normal;
    };

    enum class ButtonLook { Accent, Plain };

    struct SliderRange {
        float min = 0.0f;
        float max = 1.0f;
        float value = 0.0f;
        bool wholeNumbers = false;
    };

    explicit UiKit(Scene& scene);
    UiKit(Scene& scene, const Palette& palette);

    Scene& scene() const { return scene_; }
    const Palette& palette() const { return palette_; }

    // A screen canvas scaled from the reference resolution, matching width and height half and
    // half; canvases with a higher sort order draw on top.
    GameObject& canvas(std::string name, int sortOrder = 0);
    // An empty UI rectangle, for grouping.
    GameObject& node(std::string name, GameObject& parent, const Place& place);
    // A coloured rectangle, or a texture tinted by the colour.
    UiImage& image(std::string name, GameObject& parent, const Place& place, const glm::vec4& colour,
                   std::shared_ptr<Texture> texture = nullptr);
    // The translucent background of a group of widgets.
    GameObject& panel(std::string name, GameObject& parent, const Place& place);
    // A panel with a title along its top ("Title"); put its content from kWindowContentTop down.
    static constexpr float kWindowContentTop = kSpacing * 2.0f + kTitleTextSize;
    GameObject& window(std::string name, GameObject& parent, const Place& place, std::string title);
    // A label that lets the pointer through to what lies below it.
    Text& label(std::string name, GameObject& parent, const Place& place, std::string text, const TextStyle& style);
    Text& label(std::string name, GameObject& parent, const Place& place, std::string text);

    // A button with a centred caption ("Caption"); it does nothing until a listener is added.
    Button& button(std::string name, GameObject& parent, const Place& place, std::string caption,
                   ButtonLook look = ButtonLook::Accent);
    // A button whose click calls `operation` on `target` (while the target exists). Unless a field
    // refers to it, name the button after the operation.
    template <typename T>
    Button& button(std::string name, GameObject& parent, const Place& place, std::string caption, T& target,
                   void (T::*operation)(), ButtonLook look = ButtonLook::Accent) {
        Button& made = button(std::move(name), parent, place, std::move(caption), look);
        made.onClick.addListener(Ref<T>(target), operation);
        return made;
    }

    // The caption label of a button made here (null for another button).
    static Text* captionOf(const Button& button);

    // A horizontal slider: a track ("Background"), a fill ("Fill Area/Fill") and a round-ish
    // handle ("Handle Slide Area/Handle") that a press or a drag anywhere on it moves.
    Slider& slider(std::string name, GameObject& parent, const Place& place, const SliderRange& range);
    // A check box ("Background/Checkmark") with its caption ("Label") to the right; a press on
    // either flips it.
    Toggle& toggle(std::string name, GameObject& parent, const Place& place, std::string caption, bool on);

    // Makes `window` a place the keyboard and gamepad focus keeps to while it is on top, going back
    // with `cancel` (none: going back does nothing there); the focus frame is the accent colour.
    FocusScope& focusScope(GameObject& window, Button* cancel = nullptr);

private:
    GameObject& uiObject(std::string name, GameObject& parent, const Place& place);

    Scene& scene_;
    Palette palette_;
};

}  // namespace ss
