#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

namespace ss {

// A raycast graphic as it was last drawn: its object, its rectangle and the way back from the
// screen (pixels, y up) into its local space.
struct HitTarget {
    Ref<GameObject> object;
    Rect rect;
    Affine2D fromScreen;
};

}  // namespace ss
