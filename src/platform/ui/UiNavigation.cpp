/*
 * Moves a focus between widgets by keyboard and gamepad and draws a frame round the focused one.
 * Each update reads the input, gathers the usable widgets of the topmost scope, finds the focus
 * among them and then acts on one request. gather must run before focusIndex, move or goBack,
 * since they work on the candidates, rectangles and scope it leaves behind. The focus is kept even
 * while its frame is hidden, and the last one of each scope is remembered so that it returns with
 * the scope.
 */
#include "platform/ui/UiNavigation.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ss {
namespace {

using Move = FocusNavigator::Move;

struct MoveKeys {
    Move move;
    std::array<std::string_view, 2> keys;
};
constexpr std::array<MoveKeys, 4> kMoveKeys{{{Move::Up, {"up", "gamepad dpup"}},
                                             {Move::Down, {"down", "gamepad dpdown"}},
                                             {Move::Left, {"left", "gamepad dpleft"}},
                                             {Move::Right, {"right", "gamepad dpright"}}}};
constexpr std::array<std::string_view, 3> kPressKeys{"return", "keypad enter", "gamepad a"};
constexpr std::array<std::string_view, 3> kBackKeys{"escape", "backspace", "gamepad b"};

template <std::size_t N>
bool anyWentDown(const Input& input, const std::array<std::string_view, N>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return input.getKeyDown(key); });
}

template <std::size_t N>
bool anyHeld(const Input& input, const std::array<std::string_view, N>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return input.getKey(key); });
}

std::optional<Move> stickMove(const Input& input) {
    const glm::vec2 stick = input.gamepadLeftStick();
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < UiNavigation::kStickThreshold) return std::nullopt;
    // The larger axis decides, and a tie counts as vertical: a stick at (0.9, 0.9) past the
    // threshold means up.
    if (std::abs(stick.x) > std::abs(stick.y)) return stick.x > 0.0f ? Move::Right : Move::Left;
    return stick.y > 0.0f ? Move::Up : Move::Down;
}

// The object's rectangle on the screen (pixels, y up): the box round its corners.
Rect screenRectOf(const GameObject& object) {
    const auto* rect = object.getComponent<RectTransform>();
    if (rect == nullptr) return {};
    const auto corners = rect->worldCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    // Taking the extremes of all corners keeps the size from going negative when the rectangle is
    // rotated or mirrored.
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Finds the nearest scope, starting with the object itself. A disabled scope is passed over, so
// its widgets belong to the next one further out.
FocusScope* scopeOf(const GameObject& object) {
    for (const Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        auto* scope = node->gameObject().getComponent<FocusScope>();
        if (scope != nullptr && scope->isActiveAndEnabled()) return scope;
    }
    return nullptr;
}

bool isHorizontal(const Slider& slider) {
    return slider.direction == Slider::Direction::LeftToRight || slider.direction == Slider::Direction::RightToLeft;
}

}  // namespace

void UiNavigation::update(const Input& input, float unscaledSeconds) {
    // A click or a new touch hides the frame but leaves the focus where it was.
    if (input.getMouseButtonDown(0) || std::any_of(input.touches().begin(), input.touches().end(),
                                                   [](const Touch& t) { return t.phase == Touch::Phase::Began; })) {
        shown_ = false;
    }
    // Read before the early return below, so the held direction and the repeat timer keep up while
    // there is nothing to focus.
    const std::optional<Move> requested = moveRequested(input, unscaledSeconds);
    const bool pressRequested = anyWentDown(input, kPressKeys);
    const bool backRequested = anyWentDown(input, kBackKeys);
    gather();
    // gather has emptied scope_ in this case, so no frame is drawn either.
    if (candidates_.empty()) return;
    const std::size_t current = focusIndex();
    // Going back wins over a move or press in the same frame, and it works even while the frame is
    // hidden.
    if (backRequested) {
        goBack();
    } else if (requested || pressRequested) {
        if (!shown_) {
            shown_ = true;  // the first key shows where the focus is
        } else if (requested) {
            move(current, *requested);
        } else {
            press(*candidates_[current].object);
        }
    }
    remember();
}

// Settles the focus on the widgets present now without reading input or showing the frame.
void UiNavigation::settle() {
    gather();
    if (candidates_.empty()) return;
    focusIndex();
    remember();
}

// Returns a direction at once when it is newly pressed, then again after the delay and at each
// interval while it is held.
std::optional<Move> UiNavigation::moveRequested(const Input& input, float unscaledSeconds) {
    for (const MoveKeys& entry : kMoveKeys) {
        if (anyWentDown(input, entry.keys)) {
            held_ = entry.move;
            repeatIn_ = kRepeatDelay;
            return entry.move;
        }
    }
    // The stick takes precedence; held keys count only while it rests, and the first match in the
    // table wins.
    std::optional<Move> holding = stickMove(input);
    for (const MoveKeys& entry : kMoveKeys) {
        if (!holding && anyHeld(input, entry.keys)) holding = entry.move;
    }
    if (holding != held_) {
        held_ = holding;
        repeatIn_ = kRepeatDelay;
        return holding;  // a stick pushed over, or a key let go (none)
    }
    if (!held_) return std::nullopt;
    repeatIn_ -= unscaledSeconds;
    if (repeatIn_ > 0.0f) return std::nullopt;
    // Adds the interval to what is left, so a late frame does not slow the rhythm: with 0.02 left,
    // a frame of 0.05 and an interval of 0.1, the next repeat is due in 0.07.
    repeatIn_ += kRepeatInterval;
    return held_;
}

void UiNavigation::gather() {
    candidates_.clear();
    const std::vector<HitTarget>& hits = pointers_.hitTargets();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        GameObject* object = hits[i].object.get();
        if (object == nullptr || !object->activeInHierarchy()) continue;
        GameObject* handler = PointerDispatcher::handlerFor(*object);
        if (handler == nullptr) continue;
        const auto known = std::find_if(candidates_.begin(), candidates_.end(),
                                        [handler](const Candidate& c) { return c.object == handler; });
        if (known != candidates_.end()) {
            // Several hit targets can lead to one widget; i only grows, so the widget ends up with
            // the index of its last target.
            known->drawIndex = i;
            continue;
        }
        auto* widget = handler->getComponent<Selectable>();
        // Leaves out widgets that cannot be used now or that something else covers.
        if (widget == nullptr || !widget->isInteractableNow() || !uncovered(*handler)) continue;
        FocusScope* scope = scopeOf(*handler);
        if (scope == nullptr) continue;
        candidates_.push_back({handler, widget, scope, i});
    }
    // The scope of the topmost widget drawn is the one on top; the others' widgets are set aside.
    const auto top = std::max_element(candidates_.begin(), candidates_.end(),
                                      [](const Candidate& a, const Candidate& b) { return a.drawIndex < b.drawIndex; });
    // Read before the erase below, which invalidates the iterator top.
    FocusScope* topScope = top == candidates_.end() ? nullptr : top->scope;
    std::erase_if(candidates_, [topScope](const Candidate& c) { return c.scope != topScope; });
    scope_ = Ref<FocusScope>(topScope);
    // Built after the erase, so that rects_[i] belongs to candidates_[i]; the navigator's answers
    // are used as indices into both.
    rects_.clear();
    for (const Candidate& candidate : candidates_) rects_.push_back(screenRectOf(*candidate.object));
}

// Asks which widget a pointer at the centre would reach, so one whose edge alone is covered can
// still take the focus.
bool UiNavigation::uncovered(GameObject& object) const {
    return pointers_.handlerAt(screenRectOf(object).center()) == &object;
}

// The widget focused before, the one this scope last had, or the scope's first.
std::size_t UiNavigation::focusIndex() {
    // Needs at least one candidate, which both callers check first. A focus that is gone or
    // unusable matches none and falls through to the next choice.
    const auto indexOf = [this](const GameObject* object) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            if (candidates_[i].object == object) return i;
        }
        return std::nullopt;
    };
    if (const auto index = indexOf(focused_.get())) return *index;
    for (const Remembered& entry : remembered_) {
        if (entry.scope.get() != scope_.get()) continue;
        if (const auto index = indexOf(entry.focused.get())) {
            focused_ = entry.focused;
            return *index;
        }
    }
    const std::size_t first = FocusNavigator::first(rects_).value_or(0);
    focused_ = Ref<GameObject>(candidates_[first].object);
    return first;
}

void UiNavigation::move(std::size_t from, Move move) {
    // A horizontal slider uses up left and right even at the end of its range, so the focus leaves
    // it only by up or down.
    if (stepSlider(*candidates_[from].object, move)) return;
    if (const auto next = FocusNavigator::next(rects_, from, move)) {
        focused_ = Ref<GameObject>(candidates_[*next].object);
    }
}

bool UiNavigation::stepSlider(GameObject& object, Move move) {
    auto* slider = object.getComponent<Slider>();
    if (slider == nullptr || !isHorizontal(*slider) || (move != Move::Left && move != Move::Right)) return false;
    const float range = slider->maxValue() - slider->minValue();
    const float step = slider->wholeNumbers() ? 1.0f : range / static_cast<float>(kSliderSteps);
    // On a right-to-left slider, moving left raises the value: both comparisons are false and
    // therefore equal. setValue clamps a step that overshoots the range.
    const bool towardsMax = (move == Move::Right) == (slider->direction == Slider::Direction::LeftToRight);
    slider->setValue(slider->value() + (towardsMax ? step : -step));
    return true;
}

void UiNavigation::press(GameObject& object) {
    // Other widgets, such as a slider, do not react to the press key.
    if (object.getComponent<Button>() == nullptr && object.getComponent<Toggle>() == nullptr) return;
    if (!pointers_.scriptedPress(object)) pointers_.scriptedRelease(object);
}

void UiNavigation::goBack() {
    const FocusScope* scope = scope_.get();
    Button* cancel = scope ? scope->cancelButton.get() : nullptr;
    // Without a scope, or with a cancel button that is absent or not usable now, the back key does
    // nothing.
    if (cancel == nullptr || !cancel->isInteractableNow()) return;
    press(cancel->gameObject());
}

// Keeps one entry per scope and overwrites it on later calls. Entries whose scope no longer exists
// are dropped when a new one is added, so the list does not grow from scene to scene.
void UiNavigation::remember() {
    if (!scope_ || !focused_) return;
    const auto entry = std::find_if(remembered_.begin(), remembered_.end(),
                                    [this](const Remembered& r) { return r.scope.get() == scope_.get(); });
    if (entry != remembered_.end()) {
        entry->focused = focused_;
        return;
    }
    std::erase_if(remembered_, [](const Remembered& r) { return !r.scope; });
    remembered_.push_back({scope_, focused_});
}

// Reports nothing while the frame is hidden, although the focus itself is still held.
GameObject* UiNavigation::focused() const {
    GameObject* object = focused_.get();
    return shown_ && object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

void UiNavigation::appendFocusFrame(const glm::vec2& screenPixels, std::vector<OverlayQuad>& out) const {
    const GameObject* object = focused();
    const FocusScope* scope = scope_.get();
    if (object == nullptr || scope == nullptr) return;
    // A frame a little outside the widget, its width following the screen's size.
    const float width = std::max(2.0f, std::round(std::min(screenPixels.x, screenPixels.y) / 240.0f));
    const Rect widget = screenRectOf(*object);
    const float left = widget.x - 2.0f * width;
    // The widget's rectangle has y pointing up, the quads count from the top. With a screen 1080
    // high, a widget from 100 to 150 and a width of 5, the frame starts at 1080 - 150 - 10 = 920,
    // leaving a gap as wide as the bar.
    const float top = screenPixels.y - (widget.y + widget.height) - 2.0f * width;
    const float outerWidth = widget.width + 4.0f * width;
    const float outerHeight = widget.height + 4.0f * width;
    const auto bar = [&](float x, float y, float w, float h) {
        OverlayQuad quad;
        quad.position = {x, y};
        quad.size = {w, h};
        quad.colour = scope->focusColour;
        out.push_back(quad);
    };
    bar(left, top, outerWidth, width);
    bar(left, top + outerHeight - width, outerWidth, width);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not laid
    // twice at the corners.
    bar(left, top + width, width, outerHeight - 2.0f * width);
    bar(left + outerWidth - width, top + width, width, outerHeight - 2.0f * width);
}

// Drops what refers to the scene's objects. With held_ cleared, a direction still held counts as
// newly pushed at the next update.
void UiNavigation::forgetScene() {
    candidates_.clear();
    rects_.clear();
    remembered_.clear();
    scope_.reset();
    focused_.reset();
    held_.reset();
}

}  // namespace ss
