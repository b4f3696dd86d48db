/*
 * Builds UI widgets as small trees of scene objects, all styled from one palette. Apart from
 * canvases, each widget passes through uiObject, which creates the object under its parent and
 * applies a Place to its rectangle. Larger widgets are put together from smaller ones: a window is
 * a panel with a label, a button is an image with a label. In the interactive widgets the parts
 * are made first and the Button, Slider or Toggle component is added last, pointing at them. The
 * kit keeps only the scene reference and its own copy of the palette.
 */
#include "content/kit/UiKit.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ss {
namespace {

constexpr float kSliderTrackHeight = 12.0f;
// Also the amount the fill and handle areas give up in width, so the handle's centre stops half a
// handle short of either end.
constexpr float kSliderHandleWidth = 28.0f;
constexpr float kCheckmarkInset = 10.0f;
// Written by button() and searched for by captionOf(), so both must use this constant.
constexpr std::string_view kCaptionName = "Caption";

void place(RectTransform& rect, const UiKit::Place& where) {
    rect.setAnchors(where.anchorMin, where.anchorMax);
    rect.pivot = where.pivot;
    rect.anchoredPosition = where.position;
    rect.sizeDelta = where.size;
}

}  // namespace

// Equal anchors make the size absolute instead of a stretch. With anchor {1, 1} and offset {-16,
// -16}, the widget's top-right corner sits 16 units left of and 16 below the parent's.
UiKit::Place UiKit::Place::at(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size) {
    return {anchor, anchor, anchor, offset, size};
}

// With the anchors on the parent's corners, the size is a difference from the parent's size, so
// the margin is taken off twice. A margin of 8 in a 200 × 64 parent leaves 184 × 48.
UiKit::Place UiKit::Place::fill(float margin) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * margin, -2.0f * margin}};
}

// Both anchors lie on the parent's top edge, so the width stretches while the height is absolute.
// The pivot is on the row's own top edge, and as y points up, going down is negative.
UiKit::Place UiKit::Place::row(float fromTop, float height, float margin) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -fromTop}, {-2.0f * margin, height}};
}

UiKit::UiKit(Scene& scene) : UiKit(scene, Palette{}) {}

// The scene is held by reference and must outlive the kit; the palette is copied.
UiKit::UiKit(Scene& scene, const Palette& palette) : scene_(scene), palette_(palette) {}

GameObject& UiKit::canvas(std::string name, int sortOrder) {
    GameObject& object = scene_.createObject(std::move(name));
    RectTransform::of(object);
    Canvas& canvas = object.addComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = kReferenceResolution;
    canvas.matchWidthOrHeight = 0.5f;
    canvas.minimumSize = kLeastRoom;
    canvas.sortOrder = sortOrder;
    return object;
}

// The parent is given at creation, before the rectangle is placed, since the anchors are fractions
// of the parent's rectangle.
GameObject& UiKit::uiObject(std::string name, GameObject& parent, const Place& where) {
    GameObject& object = scene_.createObject(std::move(name), &parent.transform());
    place(RectTransform::of(object), where);
    return object;
}

GameObject& UiKit::node(std::string name, GameObject& parent, const Place& where) {
    return uiObject(std::move(name), parent, where);
}

UiImage& UiKit::image(std::string name, GameObject& parent, const Place& where, const glm::vec4& colour,
                      std::shared_ptr<Texture> texture) {
    UiImage& image = uiObject(std::move(name), parent, where).addComponent<UiImage>();
    image.colour = colour;
    image.texture = std::move(texture);
    return image;
}

GameObject& UiKit::panel(std::string name, GameObject& parent, const Place& where) {
    return image(std::move(name), parent, where, palette_.panel).gameObject();
}

GameObject& UiKit::window(std::string name, GameObject& parent, const Place& where, std::string title) {
    GameObject& window = panel(std::move(name), parent, where);
    // The row is a line of bold title text high (taller than the type size: the capitals' ink
    // rises above it), centred where a row of the type size would be.
    constexpr float kTitleLeading = 8.0f;
    // The row starts at 16 - 4 = 12 and is 32 + 8 = 40 high, so its centre is 32 below the top,
    // the same as for a plain row from 16 to 48. It ends at 52, clear of kWindowContentTop at 64.
    label("Title", window, Place::row(kSpacing - kTitleLeading / 2.0f, kTitleTextSize + kTitleLeading, kSpacing * 1.5f),
          std::move(title), {kTitleTextSize, palette_.text, TextAnchor::MiddleLeft, FontStyle::Bold});
    return window;
}

Text& UiKit::label(std::string name, GameObject& parent, const Place& where, std::string text, const TextStyle& style) {
    Text& label = uiObject(std::move(name), parent, where).addComponent<Text>();
    label.setText(std::move(text));
    // The present settings are read, changed and written back, so that those a TextStyle does not
    // cover keep their values.
    TextSettings settings = label.settings();
    settings.fontSize = style.size;
    settings.fontStyle = style.fontStyle;
    settings.alignment = style.alignment;
    label.setSettings(settings);
    label.colour = style.colour.value_or(palette_.text);
    label.raycastTarget = false;
    return label;
}

Text& UiKit::label(std::string name, GameObject& parent, const Place& where, std::string text) {
    return label(std::move(name), parent, where, std::move(text), TextStyle{});
}

Button& UiKit::button(std::string name, GameObject& parent, const Place& where, std::string caption, ButtonLook look) {
    const bool accent = look == ButtonLook::Accent;
    UiImage& face = image(std::move(name), parent, where, accent ? palette_.accent : palette_.control);
    // The caption is a child of the face and lets the pointer through, so it does not get between
    // a press and the button.
    label(std::string(kCaptionName), face.gameObject(), Place::fill(kSpacing * 0.5f), std::move(caption),
          {kBodyTextSize, accent ? palette_.accentText : palette_.text, TextAnchor::MiddleCenter, FontStyle::Bold});
    Button& button = face.gameObject().addComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

// Goes by the child's name alone. The result is null both when there is no such child and when the
// child carries no Text, so callers must check it.
Text* UiKit::captionOf(const Button& button) {
    const Transform* caption = button.transform().find(kCaptionName);
    return caption ? caption->gameObject().getComponent<Text>() : nullptr;
}

Slider& UiKit::slider(std::string name, GameObject& parent, const Place& where, const SliderRange& range) {
    GameObject& root = uiObject(std::move(name), parent, where);
    // The track is the slider's whole height so that a press anywhere on the row reaches it; the
    // visible bar is a thin strip in its middle.
    UiImage& hitArea = image("Background", root, Place::fill(), glm::vec4(0.0f));
    image("Track", hitArea.gameObject(),
          {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, kSliderTrackHeight}}, palette_.control)
        .raycastTarget = false;

    // The fill area is one handle width narrower than the root and centred, matching the span the
    // handle's centre travels: in a slider 300 wide both are 272.
    GameObject& fillArea =
        node("Fill Area", root,
             {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-kSliderHandleWidth, kSliderTrackHeight}});
    UiImage& fill = image("Fill", fillArea, Place::fill(), palette_.accent);
    fill.raycastTarget = false;

    GameObject& slideArea = node("Handle Slide Area", root, Place::fill());
    // Only the width is trimmed; the height stays the root's, and the handle takes its own height
    // from it.
    RectTransform::of(slideArea).sizeDelta = {-kSliderHandleWidth, 0.0f};
    // The handle is stretched vertically and 16 units shorter than its area, so a row of 64 gives
    // a handle 48 high.
    UiImage& handle = image("Handle", slideArea,
                            {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSliderHandleWidth, -kSpacing}},
                            palette_.handle);

    Slider& slider = root.addComponent<Slider>();
    slider.fillRect = RectTransform::of(fill.gameObject());
    slider.handleRect = RectTransform::of(handle.gameObject());
    slider.targetGraphic = &handle;
    slider.setWholeNumbers(range.wholeNumbers);
    slider.setMaxValue(range.max);
    slider.setMinValue(range.min);
    // The value goes in last, once the range and the whole-number rule it belongs to are set.
    slider.setValue(range.value);
    return slider;
}

Toggle& UiKit::toggle(std::string name, GameObject& parent, const Place& where, std::string caption, bool on) {
    GameObject& root = uiObject(std::move(name), parent, where);
    // The box is a square as high as the row. This takes size.y as a real height, so `where` must
    // have both anchors at one height, as Place::at and Place::row do; under Place::fill it is not
    // a height.
    const float box = where.size.y;
    UiImage& background = image("Background", root,
                                {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {box, box}}, palette_.control);
    UiImage& checkmark = image("Checkmark", background.gameObject(), Place::fill(kCheckmarkInset), palette_.accent);
    checkmark.raycastTarget = false;
    // The label starts one spacing after the box and ends at the root's right edge: for a box of
    // 64 it is moved right by 80 and made 80 narrower.
    Text& text = label("Label", root,
                       {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {box + kSpacing, 0.0f}, {-box - kSpacing, 0.0f}},
                       std::move(caption));
    text.raycastTarget = true;  // a press on the caption flips the toggle too

    Toggle& toggle = root.addComponent<Toggle>();
    toggle.targetGraphic = &background;
    toggle.graphic = &checkmark;
    // Sets the starting state without telling listeners, after the checkmark is linked so that
    // there is a graphic to show it.
    toggle.setIsOnWithoutNotify(on);
    return toggle;
}

FocusScope& UiKit::focusScope(GameObject& window, Button* cancel) {
    FocusScope& scope = window.addComponent<FocusScope>();
    scope.cancelButton = Ref<Button>(cancel);
    scope.focusColour = palette_.accent;
    return scope;
}

}  // namespace ss
