#include "PhysicsFixture.h"

namespace ss::testing {
namespace {

// A world whose steps are split into `Bodies` substeps of the bodies' contacts and motion, each
// with `Wheels` substeps of the wheels.
template <int Bodies, int Wheels>
struct Split {
    static PhysicsSettings settings() {
        PhysicsSettings settings;
        settings.substeps = Bodies;
        settings.wheelSubsteps = Wheels;
        return settings;
    }
};

template <typename S>
class WheelSubstepsTest : public PhysicsFixture {
protected:
    WheelSubstepsTest() : PhysicsFixture(S::settings()) {}
};

using Splits = ::testing::Types<Split<4, 1>, Split<2, 2>, Split<1, 4>>;
TYPED_TEST_SUITE(WheelSubstepsTest, Splits);

// The wheels see 5 ms substeps however the step is split between the bodies and the wheels: the
// spring's damper feels each substep's share of gravity, so a car parked on wheels simulated in
// longer substeps would ride higher (2.5 cm at 20 ms).
TYPED_TEST(WheelSubstepsTest, AParkedCarRestsAtTheHeightItsWheelsGiveAt5Ms) {
    this->meshGround();
    const TestCar car = this->buildCar({0, 0.5f, 0});
    this->seconds(2.0f);
    for (const WheelCollider* wheel : car.wheels) {
        ASSERT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->suspensionExtension(), 0.1063f, 0.002f);
    }
}

}  // namespace
}  // namespace ss::testing
