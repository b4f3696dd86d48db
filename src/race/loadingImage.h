#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

// Shows a loading picture when its button is pressed (bound to the "buttonClick" operation).
class loadingImage : public Behaviour<loadingImage> {
public:
    static constexpr std::string_view kClickOperation = "buttonClick";

    Ref<GameObject> loadingImg;

    void buttonClick();

protected:
    void awake() override;
};

}  // namespace ss
