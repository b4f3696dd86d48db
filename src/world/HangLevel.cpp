#include "world/HangLevel.h"

#include "platform/core/GameObject.h"

namespace ss {

void HangLevel::start() { level_ = transform().rotation(); }

// After the frame's updates, so it follows this frame's turn of the wheel.
void HangLevel::lateUpdate() { transform().setRotation(level_); }

}  // namespace ss
