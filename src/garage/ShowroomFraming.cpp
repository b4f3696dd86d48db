/*
 * Frames the first display model that can be seen in the part of the screen the obstacles leave
 * free. At start each model is measured once in its own space. Every late update then restores the
 * camera's own view, projects the model's box to pixels, cuts the room down obstacle by obstacle,
 * and sets the field of view and lens shift from what is left. Screen boxes are in pixels counted
 * from the bottom-left, so the projected points are flipped before they are compared.
 */
#include "garage/ShowroomFraming.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Bounds.h"
#include "platform/video/RenderDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ss {
namespace {

// The box around a mesh's box's eight corners carried by `matrix`.
Bounds carried(const Bounds& box, const glm::mat4& matrix) {
    // Starts inside out, so that the first corner replaces both ends whatever its coordinates.
    Bounds out{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks one axis's end: 5 is binary 101, which gives max x, min y and
        // max z.
        const glm::vec3 local{(corner & 1) != 0 ? box.max.x : box.min.x, (corner & 2) != 0 ? box.max.y : box.min.y,
                              (corner & 4) != 0 ? box.max.z : box.min.z};
        const glm::vec3 moved(matrix * glm::vec4(local, 1.0f));
        out.min = glm::min(out.min, moved);
        out.max = glm::max(out.max, moved);
    }
    return out;
}

}  // namespace

void ShowroomFraming::start() {
    // Taken once, and lateUpdate writes it back each frame, so a field of view set elsewhere after
    // this does not last.
    if (Camera* view = camera.get()) baseFieldOfView_ = view->fieldOfView;
    subjectBounds_.clear();
    for (const Ref<GameObject>& subject : subjects) {
        Box bounds{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
        if (const GameObject* model = subject.get()) {
            // Mesh space goes to world and then into the model's space, so the box stays right
            // when the model as a whole is moved or turned. Parts that move within the model later
            // are not measured again.
            const glm::mat4 toModel = model->transform().worldToLocalMatrix();
            for (const MeshRenderer* renderer : model->getComponentsInChildren<MeshRenderer>(true)) {
                if (!renderer->mesh) continue;
                const Bounds part =
                    carried(renderer->mesh->bounds(), toModel * renderer->transform().localToWorldMatrix());
                bounds.min = glm::min(bounds.min, part.min);
                bounds.max = glm::max(bounds.max, part.max);
            }
        }
        // A subject with no model or no mesh still gets an entry, to keep the indices in step with
        // `subjects`. Its box stays inside out, which lateUpdate recognises by min.x being above
        // max.x.
        subjectBounds_.push_back(bounds);
    }
}

void ShowroomFraming::lateUpdate() {
    Camera* view = camera.get();
    if (view == nullptr) return;
    const glm::vec2 screen(engine().video().drawableSize());
    // The reset has to precede the measuring: projecting through last frame's widened, shifted
    // view would feed each frame's result into the next. It also leaves the camera with its own
    // view on every early way out.
    view->fieldOfView = baseFieldOfView_;
    view->lensShift = glm::vec2(0.0f);
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    for (std::size_t i = 0; i < subjects.size() && i < subjectBounds_.size(); ++i) {
        const GameObject* subject = subjects[i].get();
        ScreenBox seen;
        if (subject == nullptr || !subject->activeInHierarchy() || subjectBounds_[i].min.x > subjectBounds_[i].max.x ||
            !subjectOnScreen(*subject, subjectBounds_[i], screen, seen)) {
            continue;
        }
        frame(seen, screen);
        return;
    }
}

bool ShowroomFraming::subjectOnScreen(const GameObject& subject, const Box& bounds, const Vec2& screen,
                                      ScreenBox& out) const {
    const glm::mat4& toWorld = subject.transform().localToWorldMatrix();
    const glm::ivec2 pixels(screen);
    out = {glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{(corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                              (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                              (corner & 4) != 0 ? bounds.max.z : bounds.min.z};
        const glm::vec3 seen = camera->worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)), pixels);
        // One corner level with the camera or behind it is enough to give the subject up, since
        // its projection would spoil the box.
        if (seen.z <= 0.0f) return false;
        // Flips y to count from the bottom: on a screen 1080 high, 200 becomes 880.
        const glm::vec2 fromBottom{seen.x, screen.y - seen.y};
        out.low = glm::min(out.low, fromBottom);
        out.high = glm::max(out.high, fromBottom);
    }
    return true;
}

float ShowroomFraming::fitScale(const Vec2& room, const Vec2& subject) {
    if (room.x <= 0.0f || room.y <= 0.0f) return 0.0f;
    // The cap of 1 means a car is never enlarged. A subject of 800 by 300 in a room of 400 by 600
    // gives min(1, 0.5, 2) = 0.5. The floor of one pixel keeps a flat box from dividing by zero.
    return std::min({1.0f, room.x / std::max(subject.x, 1.0f), room.y / std::max(subject.y, 1.0f)});
}

ShowroomFraming::ScreenBox ShowroomFraming::roomBeside(const ScreenBox& room, const ScreenBox& obstacle,
                                                       const Vec2& subject) {
    const bool apart = obstacle.high.x <= room.low.x || obstacle.low.x >= room.high.x ||
                       obstacle.high.y <= room.low.y || obstacle.low.y >= room.high.y;
    if (apart) return room;
    // Each candidate is the whole room with one edge pulled back. With a room from 12 to 1908
    // across and an obstacle from 1200 to 1800, the left side ends at 1188 and the right one
    // begins at 1812. A side with no space comes out with a zero or negative size, which fitScale
    // rates 0.
    const std::array<ScreenBox, 4> sides{{
        {room.low, {std::min(room.high.x, obstacle.low.x - kMarginPixels), room.high.y}},  // left of it
        {{std::max(room.low.x, obstacle.high.x + kMarginPixels), room.low.y}, room.high},  // right of it
        {room.low, {room.high.x, std::min(room.high.y, obstacle.low.y - kMarginPixels)}},  // below it
        {{room.low.x, std::max(room.low.y, obstacle.high.y + kMarginPixels)}, room.high},  // above it
    }};
    // The side where the car stands largest; of nearly equals, the roomiest in its narrower
    // direction (a column beside a window rather than a strip over it).
    const auto better = [&subject](const ScreenBox& a, const ScreenBox& b) {
        const float scaleA = fitScale(a.size(), subject), scaleB = fitScale(b.size(), subject);
        // Scales of 1.0 and 0.9 count as equal and the narrower extent decides, while 1.0 beats
        // 0.8 outright.
        if (std::abs(scaleA - scaleB) > kScaleTolerance) return scaleA < scaleB;
        return std::min(a.size().x, a.size().y) < std::min(b.size().x, b.size().y);
    };
    return *std::max_element(sides.begin(), sides.end(), better);
}

// Narrowing the view scales the picture about the screen's centre; the lens then moves it by
// the least that brings it into the room.
void ShowroomFraming::frame(const ScreenBox& subject, const Vec2& screen) {
    ScreenBox room{glm::vec2(kMarginPixels), screen - glm::vec2(kMarginPixels)};
    // Each obstacle cuts the room the earlier ones left, so the order of the list can change the
    // result.
    for (const Ref<GameObject>& obstacle : obstacles) {
        const GameObject* window = obstacle.get();
        const RectTransform* rect = window != nullptr ? window->getComponent<RectTransform>() : nullptr;
        if (rect == nullptr || !window->activeInHierarchy()) continue;
        const std::array<glm::vec2, 4> corners = rect->worldCorners();
        ScreenBox box{corners[0], corners[0]};
        for (const Vec2& corner : corners) {
            box.low = glm::min(box.low, corner);
            box.high = glm::max(box.high, corner);
        }
        room = roomBeside(room, box, subject.size());
    }
    const float scale = fitScale(room.size(), subject.size());
    // No room is left anywhere, so the camera keeps the view lateUpdate has just restored.
    if (scale <= 0.0f) return;
    const glm::vec2 centre = screen * 0.5f;
    const ScreenBox scaled{centre + (subject.low - centre) * scale, centre + (subject.high - centre) * scale};
    // With a room from 12 to 600 across and the scaled car from 500 to 900, leastMove is 0 and
    // mostMove is -300, so the car goes 300 pixels left. The two cannot both act on an axis
    // because the scale has already made the car no larger than the room.
    const glm::vec2 leastMove = glm::max(room.low - scaled.low, glm::vec2(0.0f));
    const glm::vec2 mostMove = glm::min(room.high - scaled.high, glm::vec2(0.0f));
    const glm::vec2 move = leastMove + mostMove;  // at most one of them is not zero on each axis
    const float halfAngle = glm::radians(baseFieldOfView_) * 0.5f;
    // Size on screen goes with one over the tangent of the half angle, so the tangent is divided
    // and not the angle. At 60 degrees and a scale of 0.5 the result is about 98 degrees, not 120.
    camera->fieldOfView = glm::degrees(2.0f * std::atan(std::tan(halfAngle) / scale));
    // The shift is a fraction of the screen: -300 pixels on a width of 1920 is about -0.156.
    camera->lensShift = move / screen;
}

}  // namespace ss
