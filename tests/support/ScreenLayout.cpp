/*
 * Finds layout faults in a scene's user interface for one screen size. The constructor walks the
 * active objects once and records visible labels, controls and surfaces with their boxes in screen
 * pixels, counted from the bottom left. faults then compares these boxes with the screen and with
 * each other, and checks each label's text against its own rectangle. The records point into the
 * scene and keep the boxes of that moment, so the scene must outlive the layout, and a changed
 * scene needs a new one. seenThrough gives a box in the same coordinates for a 3D object, which
 * covering can take.
 */
#include "support/ScreenLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

namespace ss::testing {
namespace {

constexpr float kEdge = 0.5f;        // pixels two neighbours may share
constexpr float kTextSpare = 1.0f;   // canvas units a label's glyphs may stand past its box (rounding)
constexpr float kLineMargin = 0.2f;  // of the font size: a line's room above the capitals and below the baseline

// How tall the glyphs of a laid-out text stand, from the lowest to the highest.
float inkHeight(const GlyphRun& run) {
    // front() below needs at least one glyph.
    if (run.glyphs.empty()) return 0.0f;
    float low = run.glyphs.front().min.y, high = run.glyphs.front().max.y;
    for (const LaidGlyph& glyph : run.glyphs) {
        low = std::min(low, glyph.min.y);
        high = std::max(high, glyph.max.y);
    }
    return high - low;
}

// The box round the glyphs that show ink, in the label's own rectangle; (0,0)-(0,0) when none does.
void inkBounds(const GlyphRun& run, glm::vec2& low, glm::vec2& high) {
    // The results are written only once a glyph with ink is found, so the caller must set both to
    // zero beforehand to get the empty box.
    bool first = true;
    for (const LaidGlyph& glyph : run.glyphs) {
        if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y) continue;  // a blank
        low = first ? glyph.min : glm::min(low, glyph.min);
        high = first ? glyph.max : glm::max(high, glyph.max);
        first = false;
    }
}

// "Window/Label": the object and its parent, enough to tell the many "Caption"s apart.
std::string nameOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? parent->gameObject().name() + "/" + object.name() : object.name();
}

bool isAncestor(const GameObject& ancestor, const GameObject& object) {
    // The walk starts at the parent, so an object is not its own ancestor.
    for (const Transform* node = object.transform().parent(); node != nullptr; node = node->parent()) {
        if (&node->gameObject() == &ancestor) return true;
    }
    return false;
}

// The nearest surface above the object, if any.
const GameObject* surfaceHolding(const GameObject& object) {
    // The object's own image does not count, only one on a parent or higher.
    for (const Transform* node = object.transform().parent(); node != nullptr; node = node->parent()) {
        if (node->gameObject().getComponent<UiImage>() != nullptr) return &node->gameObject();
    }
    return nullptr;
}

// A picture or marker: an image that catches no press.
bool isMarker(const GameObject& object) {
    const UiImage* image = object.getComponent<UiImage>();
    return image != nullptr && !image->raycastTarget && object.getComponent<Text>() == nullptr;
}

// The outermost of the markers a marker is part of (the outline of a dot on a map).
const GameObject& markerRoot(const GameObject& object) {
    const GameObject* root = &object;
    // The climb stops at the first parent that is no marker: for a dot inside an outline on a
    // panel the result is the outline.
    while (const Transform* parent = root->transform().parent()) {
        if (!isMarker(parent->gameObject())) break;
        root = &parent->gameObject();
    }
    return *root;
}

// A disabled control does not count here, so its object can still be recorded as a plain surface
// if it has an image.
bool isControl(const GameObject& object) {
    const Selectable* selectable = object.getComponent<Selectable>();
    const EventTrigger* trigger = object.getComponent<EventTrigger>();
    return (selectable != nullptr && selectable->isActiveAndEnabled()) ||
           (trigger != nullptr && trigger->isActiveAndEnabled());
}

// An empty text is blank too, since all_of is true for an empty range.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// The smallest upright box round the four points, which need not be in any order, so a rotated
// rectangle is covered as well.
ScreenBox boxAround(const std::array<glm::vec2, 4>& corners) {
    ScreenBox box{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        box.low = glm::min(box.low, corner);
        box.high = glm::max(box.high, corner);
    }
    return box;
}

// The box the label's glyphs cover on the screen; empty when it shows none.
bool glyphBox(const Text& label, ScreenBox& out) {
    const GlyphRun& run = label.glyphRun();
    const RectTransform* rect = label.gameObject().getComponent<RectTransform>();
    Affine2D toScreen;
    if (run.glyphs.empty() || rect == nullptr || !rect->localToScreen(toScreen)) return false;
    // Glyph positions count from the low corner of the label's rectangle, while the transform
    // takes points in the object's own space, so that corner is added to each.
    const glm::vec2 origin = rect->rect().min();
    bool first = true;
    for (const LaidGlyph& glyph : run.glyphs) {
        if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y) continue;  // a blank
        // All four corners are transformed, not just two: under a rotation the lowest and highest
        // points may come from the other pair.
        const ScreenBox placed = boxAround(
            {toScreen.apply(origin + glyph.min), toScreen.apply(origin + glm::vec2(glyph.min.x, glyph.max.y)),
             toScreen.apply(origin + glyph.max), toScreen.apply(origin + glm::vec2(glyph.max.x, glyph.min.y))});
        out.low = first ? placed.low : glm::min(out.low, placed.low);
        out.high = first ? placed.high : glm::max(out.high, placed.high);
        first = false;
    }
    // A label made only of blanks ends here with false and leaves the output untouched.
    return !first;
}

}  // namespace

bool ScreenBox::overlaps(const ScreenBox& other) const {
    // The boxes must share more than half a pixel in both directions. A box ending at x = 100 does
    // not overlap one starting at 99.6 (100.1 is past 100), but it does overlap one starting at
    // 99.4.
    return low.x + kEdge < other.high.x && other.low.x + kEdge < high.x && low.y + kEdge < other.high.y &&
           other.low.y + kEdge < high.y;
}

bool ScreenBox::contains(const ScreenBox& other) const {
    // The same half pixel is allowed on each side, so a box starting at -0.4 still lies within a
    // screen that starts at 0.
    return other.low.x >= low.x - kEdge && other.low.y >= low.y - kEdge && other.high.x <= high.x + kEdge &&
           other.high.y <= high.y + kEdge;
}

std::string ScreenBox::describe() const {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", low.x, low.y, high.x, high.y);
}

ScreenBox seenThrough(const Camera& camera, const GameObject& object, const glm::ivec2& screen) {
    // The box starts inside out, so the first corner seen sets both ends. If no corner lies in
    // front of the camera it stays that way and overlaps nothing.
    ScreenBox box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const MeshRenderer* renderer : object.getComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        const Bounds& bounds = renderer->mesh->bounds();
        const glm::mat4& toWorld = renderer->transform().localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose the largest or smallest x, y and z: corner 5
            // (binary 101) is largest x, smallest y, largest z.
            const glm::vec3 local{(corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                                  (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                                  (corner & 4) != 0 ? bounds.max.z : bounds.min.z};
            const glm::vec3 seen = camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)), screen);
            // A point at or behind the camera has no usable place on the screen. Leaving it out
            // means that the box covers only the corners in front.
            if (seen.z <= 0.0f) continue;
            // The projected y counts from the top and the interface boxes count from the bottom,
            // so it is turned over: 100 on a screen 720 high becomes 620.
            const glm::vec2 fromBottom{seen.x, static_cast<float>(screen.y) - seen.y};
            box.low = glm::min(box.low, fromBottom);
            box.high = glm::max(box.high, fromBottom);
        }
    }
    return box;
}

std::string screenName(const glm::ivec2& screen) { return fmt::format("{}x{}", screen.x, screen.y); }

std::vector<ScreenCase> shapesAndCultures(std::span<const glm::ivec2> shapes,
                                          std::span<const glm::ivec2> inEveryCulture) {
    static constexpr const char* kOtherCultures[] = {"de-DE", "fr-FR", "ja-JP", "th-TH", "ar-SA"};
    std::vector<ScreenCase> rows;
    // All shapes run in en-US, and only the second list is repeated for the five other cultures: 4
    // shapes and 2 repeated ones give 4 + 5 × 2 = 14 rows.
    for (const glm::ivec2& shape : shapes) rows.push_back({shape, "en-US"});
    for (const char* culture : kOtherCultures) {
        for (const glm::ivec2& shape : inEveryCulture) rows.push_back({shape, culture});
    }
    return rows;
}

std::string caseName(const ScreenCase& row) {
    std::string culture(row.culture);
    // GoogleTest allows only letters, digits and underscores in the names of parameterised tests,
    // so 1280x720 in de-DE becomes "1280x720_de_DE".
    std::replace(culture.begin(), culture.end(), '-', '_');
    return screenName(row.screen) + "_" + culture;
}

ScreenLayout::ScreenLayout(const Scene& scene, const glm::ivec2& screen, std::set<std::string, std::less<>> overLayers)
    : screen_(screen), overLayers_(std::move(overLayers)) {
    for (const Transform* root : scene.roots()) collect(root->gameObject(), nullptr, false);
}

void ScreenLayout::collect(const GameObject& object, const Canvas* canvas, bool insideControl) {
    // An inactive object is skipped with everything below it, as none of that is drawn.
    if (!object.activeInHierarchy()) return;
    // Only the outermost canvas is looked for and is then handed down, so elements under a nested
    // canvas are recorded with the outer one. A disabled canvas drops its whole subtree.
    if (canvas == nullptr) {
        const Canvas* own = object.getComponent<Canvas>();
        if (own != nullptr && !own->isActiveAndEnabled()) return;
        canvas = own;
    }
    bool childrenInsideControl = insideControl;
    if (const RectTransform* rect = object.getComponent<RectTransform>(); canvas != nullptr && rect != nullptr) {
        const Text* label = object.getComponent<Text>();
        const UiImage* image = object.getComponent<UiImage>();
        if (label != nullptr && !blank(label->text()) && label->drawnColour().a > 0.0f) {
            // Labels inside a control are listed here as well, so that their text is checked, but
            // they get no element of their own: the control's box stands for all it holds.
            labels_.push_back(&object);
            ScreenBox glyphs;
            if (!insideControl && glyphBox(*label, glyphs)) add(object, *canvas, Kind::Label, glyphs);
        }
        // A control is recorded once, with its full rectangle, and everything below it is marked
        // as inside. Without that mark a button's caption would be compared with the button's
        // neighbours a second time.
        if (!insideControl && isControl(object)) {
            add(object, *canvas, Kind::Control, boxAround(rect->worldCorners()));
            childrenInsideControl = true;
        } else if (!insideControl && image != nullptr && image->drawnColour().a > 0.0f) {
            add(object, *canvas, Kind::Surface, boxAround(rect->worldCorners()));
        }
    }
    // The descent goes on even where no canvas has been found yet, since one may sit deeper in the
    // tree.
    for (const Transform* child : object.transform().children()) {
        collect(child->gameObject(), canvas, childrenInsideControl);
    }
}

void ScreenLayout::add(const GameObject& object, const Canvas& canvas, Kind kind, const ScreenBox& box) {
    const ScreenBox screen{{0.0f, 0.0f}, screen_};
    // A surface that fills the screen lies behind everything else, so it is marked and left out of
    // the overlap tests. Controls and labels of that size are not exempt.
    const bool backdrop = kind == Kind::Surface && box.contains(screen) && box.size().x >= screen_.x - 1.0f &&
                          box.size().y >= screen_.y - 1.0f;
    elements_.push_back({&object, &canvas, kind, box, backdrop});
}

// A panel and what it holds are one; so are a surface laid on its parent surface (a picture in its
// frame, a shade over it) and whatever else that parent holds, and on one canvas an element laid
// wholly on a surface (a border round a map, a dot on it).
bool ScreenLayout::related(const Element& a, const Element& b) const {
    // A surface whose parent has an image belongs with everything under that parent, so two
    // pictures in one frame may overlap.
    const auto layeredWith = [](const Element& layer, const Element& other) {
        const Transform* parent = layer.object->transform().parent();
        return layer.kind == Kind::Surface && parent != nullptr && parent->gameObject().getComponent<UiImage>() &&
               isAncestor(parent->gameObject(), *other.object);
    };
    // Only the lower element has to be a surface. Sharing a canvas is required, so a window drawn
    // over another canvas is not excused by lying wholly on it.
    const auto laidOn = [](const Element& surface, const Element& other) {
        return surface.kind == Kind::Surface && surface.canvas == other.canvas && surface.box.contains(other.box);
    };
    // Markers on one map, pictures in one frame: what catches no press may lie over its like.
    const auto holder = [](const GameObject& object) {
        // The surface under the outermost marker, or that marker itself when there is none. Parts
        // of one marker therefore compare equal, while two loose markers on no common surface stay
        // apart.
        const GameObject& root = markerRoot(object);
        return root.transform().parent() != nullptr && surfaceHolding(root) != nullptr ? surfaceHolding(root) : &root;
    };
    const bool markersOnOneSurface = isMarker(*a.object) && isMarker(*b.object) &&
                                     holder(*a.object) == holder(*b.object);
    return isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object) || layeredWith(a, b) ||
           layeredWith(b, a) || laidOn(a, b) || laidOn(b, a) || markersOnOneSurface;
}

std::vector<std::string> ScreenLayout::faults() const {
    std::vector<std::string> found;
    const ScreenBox screen{{0.0f, 0.0f}, screen_};
    const auto overLayer = [this](const Element& e) { return overLayers_.contains(e.canvas->gameObject().name()); };
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& a = elements_[i];
        // This comes before the backdrop is skipped, so a backdrop larger than the screen is
        // reported too.
        if (!screen.contains(a.box)) {
            found.push_back(fmt::format("{} reaches off the screen: {}", nameOf(*a.object), a.box.describe()));
        }
        if (a.backdrop) continue;
        // Starting after i names each pair once and keeps an element from being compared with
        // itself. It relies on related giving the same answer in either order.
        for (std::size_t j = i + 1; j < elements_.size(); ++j) {
            const Element& b = elements_[j];
            // Elements on the canvases named as over layers are meant to cover the rest, so they
            // are compared only with each other.
            if (b.backdrop || related(a, b) || overLayer(a) != overLayer(b) || !a.box.overlaps(b.box)) continue;
            found.push_back(fmt::format("{} {} overlaps {} {}", nameOf(*a.object), a.box.describe(), nameOf(*b.object),
                                        b.box.describe()));
        }
    }
    for (const GameObject* label : labels_) checkLabel(*label, found);
    return found;
}

void ScreenLayout::checkLabel(const GameObject& object, std::vector<std::string>& faults) const {
    // Both components are used without a check, because collect lists only objects that have a
    // Text and a RectTransform.
    const Text& label = *object.getComponent<Text>();
    const GlyphRun& run = label.glyphRun();
    const glm::vec2 size = object.getComponent<RectTransform>()->rect().size();
    const std::string quoted = fmt::format("{} \"{}\"", nameOf(object), label.text());
    // Ink past the box's sides, or past its top and bottom by more than the font's own margins.
    const glm::vec2 spare{kTextSpare, kTextSpare + run.fontSize * kLineMargin};
    // At font size 30 the ink may be 1 + 30 × 0.2 = 7 units taller than the box, but only 1 unit
    // wider.
    if (run.extent.x > size.x + spare.x || inkHeight(run) > size.y + spare.y) {
        faults.push_back(fmt::format("{} is {:.0f}x{:.0f}, larger than its box {:.0f}x{:.0f}", quoted, run.extent.x,
                                     inkHeight(run), size.x, size.y));
    }
    // Where the ink stands, not only how large it is: a right-aligned figure pushed past its box's
    // left edge is as cut as one too wide for it.
    glm::vec2 inkLow(0.0f), inkHigh(0.0f);
    inkBounds(run, inkLow, inkHigh);
    // A label without ink keeps the zero box set above and passes.
    if (inkLow.x < -kTextSpare || inkLow.y < -kTextSpare || inkHigh.x > size.x + kTextSpare ||
        inkHigh.y > size.y + kTextSpare) {
        faults.push_back(fmt::format("{} has ink outside its box: ({:.0f},{:.0f})-({:.0f},{:.0f}) in {:.0f}x{:.0f}",
                                     quoted, inkLow.x, inkLow.y, inkHigh.x, inkHigh.y, size.x, size.y));
    }
    if (run.missing > 0) {
        faults.push_back(fmt::format("{} shows {} character(s) that no font has", quoted, run.missing));
    }
    std::u32string characters;
    // Line ends are counted in characters, not bytes, so the text is decoded first. decodeUtf8
    // moves the position on, which is why the loop has no step of its own.
    for (std::size_t at = 0; at < label.text().size();) characters.push_back(decodeUtf8(label.text(), at));
    // In "go home" a break at the blank ends the first line at 2 and starts the next at 3. A break
    // after "ho" gives 5 and 5, and that equality is the fault. Adding 1 on the left, not
    // subtracting on the right, keeps an empty list from wrapping round.
    for (std::size_t line = 0; line + 1 < run.lines.size(); ++line) {
        // A line broken at a blank or a line break skips that character; one broken inside a word does not.
        if (run.lines[line + 1].first == run.lines[line].end) {
            faults.push_back(fmt::format("{} breaks inside a word", quoted));
            // One report for a label is enough, however many of its words are broken.
            break;
        }
    }
    // Characters past the end of the last line were not laid out. Blanks and line breaks there are
    // no loss; anything else means that text is missing.
    const std::size_t shown = run.lines.empty() ? 0 : run.lines.back().end;
    const bool restBlank =
        std::all_of(characters.begin() + static_cast<std::ptrdiff_t>(std::min(shown, characters.size())),
                    characters.end(), [](char32_t c) { return c == U' ' || c == U'\n'; });
    if (!restBlank) faults.push_back(fmt::format("{} is cut off", quoted));
}

// Names need not be unique: the first match in the order of the walk is returned, parents before
// children, and null when there is none. The pointer is good only as long as this layout.
const ScreenLayout::Element* ScreenLayout::find(std::string_view name) const {
    for (const Element& element : elements_) {
        if (element.object->name() == name) return &element;
    }
    return nullptr;
}

std::vector<const ScreenLayout::Element*> ScreenLayout::covering(const ScreenBox& box) const {
    std::vector<const Element*> found;
    for (const Element& element : elements_) {
        // Backdrops are left out, since they would cover any box on the screen and hide the answer
        // that matters.
        if (!element.backdrop && element.box.overlaps(box)) found.push_back(&element);
    }
    return found;
}

}  // namespace ss::testing
