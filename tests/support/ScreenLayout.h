#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ss {
class Camera;
class Canvas;
class GameObject;
class Scene;
}  // namespace ss

namespace ss::testing {

// A rectangle on the screen, in pixels from the bottom-left.
struct ScreenBox {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};

    // More than a shared edge in common.
    bool overlaps(const ScreenBox& other) const;
    // The other box lies inside this one (half a pixel spare).
    bool contains(const ScreenBox& other) const;
    glm::vec2 size() const { return high - low; }
    std::string describe() const;
};

// What the player sees of the active scene's UI on one screen, as the UI system laid it out in the
// last frame drawn (headless, the null video device lays out and draws as a window would):
// - controls: buttons, sliders, toggles and the on-screen pedals, each one box (what they hold is
//   part of them);
// - labels, each the box its glyphs cover;
// - surfaces: the panels and pictures that are not part of another panel or control.
// A surface as large as the screen is a backdrop and lies under (or over) everything by design.
//
// `faults()` names, one line each, what a player would see wrong: an element reaching off the
// screen, two elements over each other (a panel and what it holds are not), a label whose text is
// larger than its box, whose ink stands outside it, that shows a character no font has, is cut
// off, or broken inside a word ("2,147,483," over "647").
class ScreenLayout {
public:
    enum class Kind { Control, Label, Surface };
    struct Element {
        const GameObject* object = nullptr;
        const Canvas* canvas = nullptr;  // the root canvas that draws it
        Kind kind = Kind::Surface;
        ScreenBox box;
        bool backdrop = false;
    };

    // `overLayers`: root canvases (by object name) whose elements are meant to lie over the
    // others, such as a confirmation over the window it belongs to; they are checked among
    // themselves only.
    ScreenLayout(const Scene& scene, const glm::ivec2& screen, std::set<std::string, std::less<>> overLayers = {});

    std::vector<std::string> faults() const;
    const std::vector<Element>& elements() const { return elements_; }
    // The shown element made of that object; null when there is none.
    const Element* find(std::string_view name) const;
    // The elements (backdrops aside) that cover part of `box`.
    std::vector<const Element*> covering(const ScreenBox& box) const;

private:
    void collect(const GameObject& object, const Canvas* canvas, bool insideControl);
    void add(const GameObject& object, const Canvas& canvas, Kind kind, const ScreenBox& box);
    void checkLabel(const GameObject& object, std::vector<std::string>& faults) const;
    bool related(const Element& a, const Element& b) const;

    glm::vec2 screen_;
    std::set<std::string, std::less<>> overLayers_;
    std::vector<Element> elements_;
    std::vector<const GameObject*> labels_;  // every label shown, captions of controls included
};

// Where an object's meshes lie on a screen of that size, seen through `camera`: the box round the
// corners of its shown meshes' boxes (those behind the camera left out).
ScreenBox seenThrough(const Camera& camera, const GameObject& object, const glm::ivec2& screen);

// "WxH", for the traces of a table of screens.
std::string screenName(const glm::ivec2& screen);

// One row of a table of screens: the screen's size and the culture its figures are written in.
struct ScreenCase {
    glm::ivec2 screen;
    const char* culture;
};

// Every shape of `shapes` in en-US, and the shapes of `inEveryCulture` in each of the other
// cultures the game is played in. Only numbers change with the culture (the words are English
// everywhere), so the shapes where room is tightest show what another script's figures do.
std::vector<ScreenCase> shapesAndCultures(std::span<const glm::ivec2> shapes,
                                          std::span<const glm::ivec2> inEveryCulture);

// "720x1280_ar_SA", a test name's part for one row.
std::string caseName(const ScreenCase& row);

}  // namespace ss::testing
