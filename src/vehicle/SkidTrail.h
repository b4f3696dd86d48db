#pragma once

#include "platform/core/Component.h"

namespace ss {

// On the skid-mark template. While the mark rides under a wheel it draws; once it hangs
// directly under the scene's "Skid Trails - Detached" object (the wheel let it go) it stops
// drawing and is destroyed m_PersistTime seconds later. Its trail renderers fade the mark.
class SkidTrail : public Behaviour<SkidTrail> {
public:
    float m_PersistTime = 10.0f;  // seconds a detached mark stays

    bool detached() const { return detached_; }

protected:
    void update() override;

private:
    bool hangsUnderDetachedParent() const;
    void stopDrawing();

    bool detached_ = false;
};

}  // namespace ss
