#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace ss {

// Hides its object `waitTime` seconds (game time) after each time the object is shown.
class RG_DisableObjectAfter : public Behaviour<RG_DisableObjectAfter> {
public:
    static constexpr std::string_view kDisableOperation = "DisableObject";

    float waitTime = 0.0f;

    void DisableObject();

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace ss
