#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Moves its object along a smooth, time-based curve through a list of nodes: positions on
// Catmull–Rom segments, orientations (when asked) by squad, each segment eased by its start
// node's ease pair. The path is built in state "Reset" (AddPoint, SetAutoCloseMode) and then
// started once; misuse fails with an Error carrying one of the fixed messages below.
class SplineInterpolator : public Behaviour<SplineInterpolator> {
public:
    enum class eEndPointsMode { AUTO = 0, AUTOCLOSED = 1, EXPLICIT = 2 };
    enum class eWrapMode { ONCE = 0, LOOP = 1 };
    using OnEndCallback = std::function<void()>;

    struct SplineNode {
        Vec3 Point{0.0f};
        Quat Rot{1.0f, 0.0f, 0.0f, 0.0f};
        float Time = 0.0f;        // seconds from the start of the path
        Vec2 EaseIO{0.0f, 1.0f};  // ease-in and ease-out (k1, k2) of the segment starting here
    };

    class Error : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    static constexpr std::string_view kAddAfterStart = "Cannot add points after start";
    static constexpr std::string_view kModeAfterStart = "Cannot change mode after start";
    static constexpr std::string_view kStartNotReset = "First reset, add points and then call here";
    static constexpr std::string_view kTooFewPoints = "Invalid number of points";

    static constexpr std::string_view kStateReset = "Reset";
    static constexpr std::string_view kStateOnce = "Once";
    static constexpr std::string_view kStateLoop = "Loop";
    static constexpr std::string_view kStateStopped = "Stopped";

    eEndPointsMode mEndPointsMode = eEndPointsMode::AUTO;
    std::vector<SplineNode> mNodes;
    std::string mState;
    bool mRotations = false;
    OnEndCallback mOnEndCallback;
    float mCurrentTime = 0.0f;
    int mCurrentIdx = 1;
    // For a driver on the path (TrafficYield): the share of game time the run moves on by (1 keeps
    // the path's timing, 0 holds the object where it is), and metres the object is placed to the
    // right of the curve (negative: to the left), across its orientation.
    float pace = 1.0f;
    float lateralOffset = 0.0f;

    void Reset();
    void AddPoint(const Vec3& position, const Quat& rotation, float timeInSeconds, const Vec2& easeInOut);
    // Closes the path: a copy of the first node at `joiningPointTime`, plus lead-in and lead-out
    // nodes so that the curve runs smoothly through the join.
    void SetAutoCloseMode(float joiningPointTime);
    void StartInterpolation(OnEndCallback onEnd, bool rotations, eWrapMode mode);

    // The curve between nodes i and i+1 at u in 0..1 (nodes i-1 and i+2 shape it).
    Vec3 GetHermiteInternal(int i, float u) const;
    Quat GetSquad(int i, float u) const;

protected:
    void awake() override;
    void update() override;

private:
    void requireState(std::string_view state, std::string_view failure) const;
    void SetInput();
    void makeRotationsTakeTheShortWay();
    // The segment's progress for the current time: eased, and never past its end (a frame longer
    // than a whole segment moves on by one segment only and would otherwise overshoot it).
    float segmentProgress() const;
    void finishPass();
    void place(const Vec3& position, const Quat& rotation);
    const SplineNode& node(int index) const { return mNodes[static_cast<std::size_t>(index)]; }
    int nodeCount() const { return static_cast<int>(mNodes.size()); }
};

}  // namespace ss
