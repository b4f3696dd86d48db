/*
 * Keeps a number inside a range, shows it through the anchors of a fill and a handle rectangle,
 * and lets the pointer change it. Changes go through set, which constrains the value, redraws and
 * then notifies. A pointer position becomes a fraction along the drag area, less the offset at
 * which the handle was grabbed; reversed directions flip that fraction both when drawing and when
 * dragging.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ss {

void Slider::setMinValue(float value) {
    minValue_ = value;
    set(value_, true);
    // Needed even when the value stays, because set then returns early: 5 in 0 to 10 sits at 0.5,
    // but in 2 to 10 at 0.375.
    updateVisuals();
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return math::inverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float normalized) { setValue(math::lerp(minValue_, maxValue_, normalized)); }

float Slider::constrained(float value) const {
    // The limits may be given in either order, while std::clamp needs low first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    if (wholeNumbers_) value = std::round(value);
    // Rounding first keeps the value inside a range that holds no whole number.
    return std::clamp(value, low, high);
}

void Slider::set(float value, bool notify) {
    if (std::isnan(value)) {
        engine().log().warning("Slider '{}' refused a value that is not a number", gameObject().name());
        return;
    }
    const float next = constrained(value);
    // Dragging within one whole-number step therefore notifies nobody.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::updateVisuals() {
    // For example, 3 in 0 to 10 going right to left gives 0.7: the fill spans 0.7 to 1 and the
    // handle sits at 0.7.
    const float shown = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int along = axis();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[along] = reversed() ? shown : 0.0f;
        fill->anchorMax[along] = reversed() ? 1.0f : shown;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[along] = shown;
        handle->anchorMax[along] = shown;
    }
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

// Anchors are fractions of the parent's rectangle, so the pointer is measured in the parent of the
// handle, or else of the fill.
RectTransform* Slider::dragArea() const {
    for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (part == nullptr) continue;
        if (const Transform* parent = part->transform().parent()) {
            if (auto* area = parent->gameObject().getComponent<RectTransform>()) return area;
        }
    }
    return getComponent<RectTransform>();
}

bool Slider::pointerFraction(const glm::vec2& screenPosition, float& fraction) const {
    const RectTransform* area = dragArea();
    Affine2D toScreen;
    if (area == nullptr || !area->localToScreen(toScreen)) return false;
    const glm::vec2 local = toScreen.inverse().apply(screenPosition);
    const Rect rect = area->rect();
    const int along = axis();
    const float length = rect.size()[along];
    // Not clamped here: past the ends it is below 0 or above 1. With a left edge of -80 and a
    // length of 160, local 40 gives 0.75.
    fraction = length > 0.0f ? (local[along] - rect.min()[along]) / length : 0.0f;
    return true;
}

bool Slider::pointerOnHandle(const glm::vec2& screenPosition) const {
    const RectTransform* handle = handleRect.get();
    Affine2D toScreen;
    if (handle == nullptr || !handle->localToScreen(toScreen)) return false;
    return handle->rect().contains(toScreen.inverse().apply(screenPosition));
}

void Slider::dragTo(const glm::vec2& screenPosition) {
    float fraction = 0.0f;
    if (!pointerFraction(screenPosition, fraction)) return;
    // The offset was measured before any flip, so it is taken off first.
    fraction = math::clamp01(fraction - dragOffset_);
    setNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (!isInteractableNow()) return;
    dragOffset_ = 0.0f;
    // Grabbing the handle keeps it under the pointer instead of jumping its centre there.
    Affine2D handleToScreen;
    float pointer = 0.0f;
    float handleCentre = 0.0f;
    if (pointerOnHandle(event.position) && handleRect->localToScreen(handleToScreen) &&
        pointerFraction(event.position, pointer) &&
        pointerFraction(handleToScreen.apply(handleRect->rect().center()), handleCentre)) {
        // Pointer at 0.53 and handle centre at 0.50 give 0.03, so the drag below leaves the handle
        // in place.
        dragOffset_ = pointer - handleCentre;
    }
    dragTo(event.position);
}

void Slider::onDrag(const PointerEventData& event) {
    // Checked on each drag, as the slider may be disabled while held.
    if (isInteractableNow()) dragTo(event.position);
}

}  // namespace ss
