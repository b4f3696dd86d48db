#include "platform/ui/YieldingCanvas.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace ss {

// After every update, before the frame is drawn: a window opened this frame hides the canvas at once.
void YieldingCanvas::lateUpdate() {
    Canvas* canvas = gameObject().getComponent<Canvas>();
    if (canvas == nullptr) return;
    const bool windowShown = std::any_of(windows.begin(), windows.end(), [](const Ref<GameObject>& window) {
        return window && window->activeInHierarchy();
    });
    if (canvas->enabled() == windowShown) canvas->setEnabled(!windowShown);
}

}  // namespace ss
