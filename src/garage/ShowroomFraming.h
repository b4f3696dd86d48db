#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

#include <vector>

namespace ss {

// Keeps the car on display in the part of the screen the garage's windows leave free. Each frame
// it sees where the car would stand through the showroom camera's own view; when a window that
// changes the car (or the garage's panel, or a chip in a corner) would cover it, the camera's lens
// shifts the car just far enough into the free part, and where that part is too small for the car
// (a phone held upright) the view widens until it fits. With nothing in the way the camera keeps
// its own view. The free part is chosen window by window: of the room left beside, above and below
// each open window, the side where the car stands largest (of equals, the roomiest).
class ShowroomFraming : public Behaviour<ShowroomFraming> {
public:
    static constexpr float kMarginPixels = 12.0f;
    static constexpr float kScaleTolerance = 0.15f;  // a side this much smaller may still be roomier

    Ref<Camera> camera;
    std::vector<Ref<GameObject>> subjects;   // the display models; the one shown is framed
    std::vector<Ref<GameObject>> obstacles;  // what the car must stand clear of while it is shown

protected:
    void start() override;
    void lateUpdate() override;

private:
    // Pixels from the bottom-left of the screen.
    struct ScreenBox {
        Vec2 low{0.0f};
        Vec2 high{0.0f};
        Vec2 size() const { return high - low; }
    };
    // A box in a subject's own space.
    struct Box {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
    };

    // Where the shown subject stands with the camera's own view; false when it is behind the camera.
    bool subjectOnScreen(const GameObject& subject, const Box& bounds, const Vec2& screen, ScreenBox& out) const;
    // The room left for a subject of `subject`'s size once `obstacle` is kept clear of.
    static ScreenBox roomBeside(const ScreenBox& room, const ScreenBox& obstacle, const Vec2& subject);
    // How much a subject of that size must shrink to fit the room (1: it fits as it is).
    static float fitScale(const Vec2& room, const Vec2& subject);
    void frame(const ScreenBox& subject, const Vec2& screen);

    float baseFieldOfView_ = 0.0f;
    std::vector<Box> subjectBounds_;  // per subject, in its own space
};

}  // namespace ss
