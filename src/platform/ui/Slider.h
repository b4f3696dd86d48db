#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ss {

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
// dragging along the slider. The value is always clamped to the range and, with wholeNumbers,
// rounded (halves away from zero); the change listeners run once for each change of the value
// and not at all when the value stays the same.
//
// The fill's and the handle's anchors follow the value along the slider's direction; the drag
// runs over the handle's parent rectangle (or the fill's parent, or the slider itself).
class Slider : public Behaviour<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding re-applies it to the value (listeners run if it changes).
    void setMinValue(float value);
    void setMaxValue(float value);
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    // A value that is not a number is refused with a warning; the value stays.
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    // Where the value lies in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

protected:
    void onEnable() override;
    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

private:
    float constrained(float value) const;
    void set(float value, bool notify);
    void updateVisuals();
    int axis() const;
    bool reversed() const;
    RectTransform* dragArea() const;
    // The pointer's position along the drag area, 0..1 before the reversal, or false when the
    // slider is on no canvas.
    bool pointerFraction(const glm::vec2& screenPosition, float& fraction) const;
    bool pointerOnHandle(const glm::vec2& screenPosition) const;
    void dragTo(const glm::vec2& screenPosition);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    float dragOffset_ = 0.0f;  // fraction between the press and the handle's centre
};

}  // namespace ss
