#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/video/Texture.h"

#include <memory>

namespace ss {

// A UI image: a coloured rectangle, or a texture (or part of one) tinted by the colour. A filled
// image shows only a fraction of itself, cut along x or y: bars and gauges.
class UiImage : public Behaviour<UiImage, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // Start fills from the left or bottom, End from the right or top

    std::shared_ptr<Texture> texture;     // none: plain colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the texture shown, from its top-left, in 0..1
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void setFillAmount(float amount);

    void populate(UiDrawContext& context) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace ss
