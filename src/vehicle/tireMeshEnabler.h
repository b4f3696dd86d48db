#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ss {

class GameObject;
class Rigidbody;

// Swaps the detailed wheel meshes for blurred, turning ones at speed: above kSwapSpeedMph the
// high-detail meshes hide and the low ones show and spin about their own z axis; below it the
// reverse. At exactly that speed whichever set shows stays.
class tireMeshEnabler : public Behaviour<tireMeshEnabler> {
public:
    static constexpr float kSwapSpeedMph = 50.0f;
    static constexpr float kLowMeshDegreesPerSecond = 50.0f;
    static constexpr std::size_t kDefaultSlots = 4;

    std::vector<Ref<GameObject>> m_HighWheelMeshes = std::vector<Ref<GameObject>>(kDefaultSlots);
    std::vector<Ref<GameObject>> m_LowWheelMeshes = std::vector<Ref<GameObject>>(kDefaultSlots);

protected:
    void awake() override;
    void update() override;

private:
    void showHighMeshes(bool high);
    void spinLowMeshes(float degrees);

    Ref<Rigidbody> m_Rigidbody;
};

}  // namespace ss
