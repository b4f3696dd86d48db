#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ss {

// Gives the screen to the windows shown over its canvas: while any of `windows` is shown the
// canvas on this object is switched off (not drawn, not pressed), and on again once none is. A
// race's HUD so never shows through its pause or result window.
class YieldingCanvas : public Behaviour<YieldingCanvas> {
public:
    std::vector<Ref<GameObject>> windows;

protected:
    void lateUpdate() override;
};

}  // namespace ss
