#include "vehicle/CarController.h"

#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle/WheelEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace ss {

namespace {

// Below this the drive step treats the car as rolling, not moving forwards: the brake input
// then reverses instead of braking.
constexpr float kForwardMotionMinMph = 5.0f;
// Velocity further than this from the car's heading is not "moving forwards".
constexpr float kForwardMotionMaxAngle = 50.0f;
// A heading change this large between two steps is a wrap-around or a teleport, not a turn.
constexpr float kSteerHelperMaxYawStep = 10.0f;
constexpr float kGearFactorSmoothing = 5.0f;  // per second
constexpr float kTractionControlStep = 10.0f;
// When the full torque drops (a nitro burn ending) the drive eases down to it at this rate
// rather than at once. Held at its speed cap, a car pushes against the cap with all the torque
// it has; losing the boost's share in one step would slow it in that step by the whole lost
// push on top of the cap's own ease (2.6 m/s² more for the hypercar): a jolt.
constexpr float kTorqueEaseNewtonMetresPerSecond = 2000.0f;
// A reverse gear is short: the car backs up at no more than this share of its top speed.
constexpr float kReverseTopSpeedFraction = 0.25f;
// When the speed limit drops (a nitro burn ending) the car is eased down to it rather than
// losing the whole boost in one step: at 0.75 g, so that with the air's drag and the rolling
// resistance of a car pressed down hard on top it still slows at less than 1 g.
constexpr float kSpeedLimitEaseMetresPerSecondSquared = 0.75f * 9.81f;
// Slower than this with no pedal and no handbrake pressed, the car stands parked.
constexpr float kParkedMph = 1.0f;
// A tyre smokes, marks the road and squeals once its slip reaches this share of the slip at
// which its grip peaks, in either direction: it is then at its limit, cornering or braking.
constexpr float kSkidPeakSlipShare = 0.5f;
// Of what its tyre carries, the brake torque left on a wheel that has started to lock.
constexpr float kAntiLockRelease = 0.5f;
// A tank at or below this cannot be lit.
constexpr float kNitroMinimumToLight = 2.0f;
// The weight pickup: light and loose at once, then the car settles heavier on the road.
constexpr float kPickupDownforce = 200.0f;
constexpr float kPickupMass = 800.0f;
constexpr float kMassUpDelay = 2.0f;
constexpr float kMassUpMass = 200.0f;
constexpr float kMassUpDownforce = 1000.0f;
// The RPM gauge of a km/h car in the fourth gear runs backwards from here.
constexpr float kKphFourthGearGaugeTop = 0.9f;
constexpr int kKphGaugeReversedGear = 3;

// A driver input that is not a number counts as released, so it cannot poison the physics.
float clampedInput(float value, float min, float max) {
    return std::isfinite(value) ? std::clamp(value, min, max) : 0.0f;
}

WheelHit groundHit(const WheelCollider& wheel) {
    WheelHit hit;
    wheel.getGroundHit(hit);
    return hit;
}

// The brake torque the tyre can pass to the road under its load of the last step. More only
// locks the wheel, and a sliding tyre stops the car in a longer distance and cannot steer it. A
// wheel that slid past its peak all the same (its load fell away within the step) is eased off
// for a step, so that it turns again.
float antiLockTorque(const WheelCollider& wheel, float wanted) {
    const WheelHit hit = groundHit(wheel);
    const float carried = hit.force * wheel.forwardFriction.peak() * wheel.radius;
    const bool locking = -hit.forwardSlip > wheel.forwardFriction.extremumSlip;
    return std::min(wanted, locking ? kAntiLockRelease * carried : carried);
}

// How near its limit the tyre works: its slip over the slip of the curve's peak, the larger of
// the two directions (the sideways slip is reported as an angle).
float slipOverPeak(const WheelCollider& wheel, const WheelHit& hit) {
    const float forward = std::abs(hit.forwardSlip) / std::max(wheel.forwardFriction.extremumSlip, 1e-4f);
    const float sideways = std::abs(std::tan(hit.sidewaysSlip)) / std::max(wheel.sidewaysFriction.extremumSlip, 1e-4f);
    return std::max(forward, sideways);
}

}  // namespace

void CarController::awake() {
    registerOperation("massUp", [this] { massUp(); });
}

void CarController::start() {
    if (playerCar) {
        readAudioSetting();
        hideLoadingImage();
        vehicleNumber = engine().store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
        applyStoredUpgrades();
        hookUpNitro();
    }
    findDashboard();
    if (WheelCollider* front = m_WheelColliders[0].get()) {
        if (Rigidbody* body = front->attachedRigidbody()) body->setCenterOfMass(m_CentreOfMassOffset);
    }
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody = getComponent<Rigidbody>();
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;

    if (!m_Rigidbody)
        engine().log().warning("CarController on '{}': no Rigidbody on the car's object; it will not drive",
                               gameObject().name());
    if (!(m_Topspeed > 0.0f)) {
        engine().log().warning("CarController on '{}': m_Topspeed is {} but must be above 0; the car cannot move",
                               gameObject().name(), m_Topspeed);
    }
}

// --- Creation ----------------------------------------------------------------------------

void CarController::readAudioSetting() {
    isAudioMuted = engine().store().getString(prefs_keys::audio(), prefs_defaults::audio) == prefs_values::off;
}

void CarController::hideLoadingImage() {
    if (GameObject* image = engine().scene().find(kLoadingImageName)) image->setActive(false);
}

void CarController::applyStoredUpgrades() {
    PrefsStore& store = engine().store();
    auto level = [&](prefs_keys::Upgrade upgrade) {
        const std::string key = prefs_keys::upgradeLevel(upgrade, vehicleNumber);
        const int stored = store.getInt(key, prefs_defaults::upgradeLevel);
        // The garage sells levels 0 .. 9 only; anything else is a damaged store, and taken at face
        // value it would give a car thousands of mph.
        const int level = std::clamp(stored, 0, prefs_values::topUpgradeLevel);
        if (level != stored) {
            engine().log().warning("CarController on '{}': stored {} is {}, outside 0..{}; using {}",
                                   gameObject().name(), key, stored, prefs_values::topUpgradeLevel, level);
        }
        return level;
    };
    levelTopSpeed = level(prefs_keys::Upgrade::TopSpeed);
    levelAcceleration = level(prefs_keys::Upgrade::Torque);
    levelBrakePower = level(prefs_keys::Upgrade::Brake);
    levelTireTraction = level(prefs_keys::Upgrade::TireTraction);
    levelSteerSensitivity = level(prefs_keys::Upgrade::SteerSensitivity);

    m_Topspeed += static_cast<float>(levelTopSpeed) * levelBonusTopSpeed;
    m_FullTorqueOverAllWheels += static_cast<float>(levelAcceleration) * levelBonusAcceleration;
    m_BrakeTorque += static_cast<float>(levelBrakePower) * levelBonusBrakePower;
    // Better tyres grip harder, forwards and sideways. (Raising the traction control instead
    // would cut the torque sooner and make the car slower off the line.)
    gripTyres(1.0f + static_cast<float>(levelTireTraction) * levelBonusTireTraction);
    // A sharper steering makes the car's path follow its nose more closely at every speed. (A
    // higher speed sensitivity would narrow the lock sooner and make the car turn less at speed;
    // a wider lock only slides the front tyres past their peak.)
    m_SteerHelper =
        std::min(1.0f, m_SteerHelper + static_cast<float>(levelSteerSensitivity) * levelBonusSteerSensitivity);
}

void CarController::gripTyres(float gain) {
    for (const Ref<WheelCollider>& ref : m_WheelColliders) {
        if (WheelCollider* wheel = ref.get()) {
            wheel->forwardFriction.stiffness *= gain;
            wheel->sidewaysFriction.stiffness *= gain;
        }
    }
}

void CarController::hookUpNitro() {
    const Scene& scene = engine().scene();
    const Log& log = engine().log();
    if (scene.find(kCarInputName)) {
        GameObject* button = scene.find(kNitroButtonName);
        if (EventTrigger* trigger = button ? button->getComponent<EventTrigger>() : nullptr) {
            trigger->triggers.push_back(nitroON);
            trigger->triggers.push_back(nitroOFF);
        } else {
            log.warning(
                "CarController on '{}': the on-screen controls have no '{}' with an EventTrigger; nitro has no button",
                gameObject().name(), kNitroButtonName);
        }
    }
    GameObject* gauge = scene.find(kNitroSliderName);
    nitroSlider = gauge ? gauge->getComponent<Slider>() : nullptr;
    if (!nitroSlider)
        log.warning("CarController on '{}': no '{}' with a Slider; the nitro gauge stays blank", gameObject().name(),
                    kNitroSliderName);
    nitroAmount = nitroDuration;
}

void CarController::findDashboard() {
    const Scene& scene = engine().scene();
    // A failed lookup clears the reference, even one assigned earlier, and the show methods then
    // skip that widget. With its autoFind flag off, a reference stays as it was set.
    auto widget = [&]<typename T>(std::string_view name, Ref<T>& into) {
        GameObject* object = scene.find(name);
        into = object ? object->getComponent<T>() : nullptr;
        if (!into) engine().log().warning("CarController on '{}': no dashboard widget '{}'", gameObject().name(), name);
    };
    if (autoFindDistanceMetricText) {
        widget(kSpeedUnitTextName, distanceMetricText);
        if (Text* unit = distanceMetricText.get()) unit->setText(m_SpeedType == SpeedType::KPH ? "KPH" : "MPH");
    }
    if (autoFindSpeedText) widget(kSpeedTextName, speedText);
    if (autoFindGearText) widget(kGearTextName, gearText);
    if (autoFindRPMSlider) widget(kRpmSliderName, RPMSlider);
}

void CarController::bindNitroEntries() {
    const Ref<CarController> self(this);
    // Assigning new entries drops the listeners of an earlier call, so binding twice does not make
    // one press call NitroOn twice.
    nitroON = EventTrigger::Entry{EventTriggerType::PointerDown, {}};
    nitroON.callback.addListener(self, &CarController::NitroOn);
    nitroOFF = EventTrigger::Entry{EventTriggerType::PointerUp, {}};
    nitroOFF.callback.addListener(self, &CarController::NitroOff);
}

// --- Speed measures ----------------------------------------------------------------------

float CarController::CurrentSpeed() const {
    const Rigidbody* body = m_Rigidbody.get();
    // The length of the whole velocity, so it has no sign and includes sliding and falling: 20 m/s
    // gives about 44.7 in any direction.
    return body ? glm::length(body->velocity()) * kMetresPerSecondToMph : 0.0f;
}

float CarController::gearSpeedFraction() const {
    // Always mph over the top speed in the car's own unit, as the gearbox was tuned with.
    return m_Topspeed > 0.0f ? std::abs(CurrentSpeed() / m_Topspeed) : 0.0f;
}

// --- The drive step ----------------------------------------------------------------------

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    if (!m_Rigidbody) return;
    poseWheelMeshes();

    steering = clampedInput(steering, -1.0f, 1.0f);
    accelInput_ = accel = clampedInput(accel, 0.0f, 1.0f);
    brakeInput_ = footbrake = -clampedInput(footbrake, -1.0f, 0.0f);
    handbrake = clampedInput(handbrake, 0.0f, 1.0f);

    steerFrontWheels(steering);
    SteerHelper();
    updateParked(accel + footbrake + handbrake);
    ApplyDrive(accel, footbrake);
    CapSpeed();
    applyHandbrake(handbrake);
    CalculateRevs();
    GearChanging();
    AddDownForce();
    CheckForWheelSpin();
    easeTorqueDown();
    TractionControl();
}

void CarController::poseWheelMeshes() {
    for (int i = 0; i < kWheelCount; ++i) {
        WheelCollider* wheel = m_WheelColliders[i].get();
        GameObject* mesh = m_WheelMeshes[i].get();
        if (!wheel || !mesh) continue;
        Vec3 position;
        Quat rotation;
        wheel->getWorldPose(position, rotation);
        mesh->transform().setPositionAndRotation(position, rotation);
    }
}

void CarController::steerFrontWheels(float steering) {
    const float speedTerm =
        m_Topspeed > 0.0f ? math::clamp01(m_SteerSensitivity * CurrentSpeed() * kMphToKph / m_Topspeed) : 0.0f;
    m_SteerAngle = steering * (m_MaximumSteerAngle + (m_SteerAngleAtMaxSpeed - m_MaximumSteerAngle) * speedTerm);
    for (int i = 0; i < 2; ++i) {
        if (WheelCollider* wheel = m_WheelColliders[i].get()) wheel->steerAngle = m_SteerAngle;
    }
}

bool CarController::allWheelsGrounded() const {
    return std::all_of(m_WheelColliders.begin(), m_WheelColliders.end(),
                       [](const Ref<WheelCollider>& wheel) { return wheel && groundHit(*wheel).normal != Vec3(0.0f); });
}

void CarController::SteerHelper() {
    // In the air the car keeps its old heading reference, so landing does not yank the velocity.
    if (!allWheelsGrounded()) return;
    const float yaw = transform().eulerAngles().y;
    // Going from 359 to 1 degrees reads as a change of 358 and is skipped, but the reference below
    // is still updated, so the next step compares normally.
    if (std::abs(m_OldRotation - yaw) < kSteerHelperMaxYawStep) {
        // With m_SteerHelper at 0.5, a heading change from 30 to 32 degrees swings the velocity by
        // 1 degree and keeps its length.
        const float turn = (yaw - m_OldRotation) * m_SteerHelper;
        m_Rigidbody->setVelocity(math::angleAxis(turn, math::kUp) * m_Rigidbody->velocity());
    }
    m_OldRotation = yaw;
}

void CarController::setMotorTorque(int wheel, float torque) {
    if (WheelCollider* collider = m_WheelColliders[wheel].get()) collider->motorTorque = torque;
}

void CarController::ApplyDrive(float accel, float footbrake) {
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            for (int i = 0; i < kWheelCount; ++i) setMotorTorque(i, accel * (m_CurrentTorque / 4.0f));
            break;
        // The wheels that are not driven are set too: reversing puts torque on all four, and an
        // undriven pair left with it would pull the car backwards for good.
        case CarDriveType::FrontWheelDrive:
            setMotorTorque(0, accel * (m_CurrentTorque / 2.0f));
            setMotorTorque(1, accel * (m_CurrentTorque / 2.0f));
            setMotorTorque(2, 0.0f);
            setMotorTorque(3, 0.0f);
            break;
        case CarDriveType::RearWheelDrive:
            setMotorTorque(0, 0.0f);
            setMotorTorque(1, 0.0f);
            setMotorTorque(2, accel * (m_CurrentTorque / 2.0f));
            setMotorTorque(3, accel * (m_CurrentTorque / 2.0f));
            break;
    }

    const bool movingForwards = CurrentSpeed() > kForwardMotionMinMph &&
                                math::angle(transform().forward(), m_Rigidbody->velocity()) < kForwardMotionMaxAngle;
    for (const Ref<WheelCollider>& ref : m_WheelColliders) {
        WheelCollider* wheel = ref.get();
        if (!wheel) continue;
        if (parked_) {
            wheel->brakeTorque = antiLockTorque(*wheel, m_BrakeTorque);
        } else if (movingForwards) {
            reversing = false;
            wheel->brakeTorque = antiLockTorque(*wheel, m_BrakeTorque * footbrake);
        } else if (footbrake > 0.0f) {
            reversing = true;
            wheel->brakeTorque = 0.0f;
            wheel->motorTorque = -m_ReverseTorque * footbrake;
        } else {
            // Slow or standing with the brake released: let go of any brake left on (a handbrake
            // hold would otherwise keep the rear wheels locked for good, since the car could
            // never reach the speed at which the footbrake branch resets them).
            wheel->brakeTorque = 0.0f;
        }
    }
}

void CarController::updateParked(float controlsPressed) {
    if (controlsPressed > 0.0f) {
        parked_ = false;
    } else if (CurrentSpeed() < kParkedMph) {
        parked_ = true;
    }
}

void CarController::CapSpeed() {
    const Vec3 velocity = m_Rigidbody->velocity();
    speed = glm::length(velocity);
    const float factor = m_SpeedType == SpeedType::KPH ? kMetresPerSecondToKph : kMetresPerSecondToMph;
    speed *= factor;
    showSpeed();
    easeSpeedLimit(factor);
    const bool backingUp = reversing && glm::dot(velocity, transform().forward()) < 0.0f;
    const float limit = backingUp ? kReverseTopSpeedFraction * m_Topspeed : m_SpeedLimit;
    if (speed > limit) m_Rigidbody->setVelocity(math::normalizeSafe(velocity) * (limit / factor));
}

void CarController::easeSpeedLimit(float unitsPerMetrePerSecond) {
    const float fall = kSpeedLimitEaseMetresPerSecondSquared * unitsPerMetrePerSecond *
                       engine().time().fixedDeltaTime();
    m_SpeedLimit = std::max(m_Topspeed, std::min(m_SpeedLimit - fall, std::max(speed, m_Topspeed)));
}

void CarController::applyHandbrake(float handbrake) {
    if (handbrake <= 0.0f) return;
    for (int i = 2; i < kWheelCount; ++i) {
        if (WheelCollider* wheel = m_WheelColliders[i].get()) wheel->brakeTorque = handbrake * m_MaxHandbrakeTorque;
    }
}

void CarController::CalculateGearFactor() {
    const float band = 1.0f / static_cast<float>(NoOfGears);
    const float target = math::inverseLerp(band * static_cast<float>(m_GearNum),
                                           band * static_cast<float>(m_GearNum + 1), gearSpeedFraction());
    const float frameTime = engine().time().fixedDeltaTime();
    m_GearFactor += (target - m_GearFactor) * std::min(1.0f, frameTime * kGearFactorSmoothing);
    showRevs();
}

void CarController::CalculateRevs() {
    CalculateGearFactor();
    const float gearFraction = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
    // Higher gears start higher in the rev range. Gear index 2 with m_RevRangeBoundary 1 gives
    // 0.4, curved to 0.64, so the range is 0.64 to 1 and a gear factor of 0.5 yields revs of 0.82.
    const float revsRangeMin = ULerp(0.0f, m_RevRangeBoundary, CurveFactor(gearFraction));
    const float revsRangeMax = ULerp(m_RevRangeBoundary, 1.0f, gearFraction);
    revs_ = ULerp(revsRangeMin, revsRangeMax, m_GearFactor);
}

void CarController::GearChanging() {
    const float f = gearSpeedFraction();
    const float upLimit = static_cast<float>(m_GearNum + 1) / static_cast<float>(NoOfGears);
    const float downLimit = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
    // Both limits were taken before any change, so at most one shift happens per step, and a
    // sudden stop in fifth gear takes four steps to reach first. The index stays within
    // 0..NoOfGears - 1.
    if (m_GearNum > 0 && f < downLimit) --m_GearNum;
    if (f > upLimit && m_GearNum < NoOfGears - 1) ++m_GearNum;
    showGear();
}

void CarController::AddDownForce() {
    WheelCollider* front = m_WheelColliders[0].get();
    Rigidbody* body = front ? front->attachedRigidbody() : nullptr;
    if (!body) return;
    // Pushes along the car's own down axis and grows with speed: m_Downforce 100 at 30 m/s gives
    // 3000 newtons, and a standing car gets none.
    body->addForce(-transform().up() * (m_Downforce * glm::length(body->velocity())));
}

void CarController::CheckForWheelSpin() {
    for (int i = 0; i < kWheelCount; ++i) {
        WheelCollider* wheel = m_WheelColliders[i].get();
        WheelEffects* effects = m_WheelEffects[i].get();
        if (!wheel || !effects) continue;
        const WheelHit hit = groundHit(*wheel);
        const bool pastLimit = std::abs(hit.forwardSlip) >= m_SlipLimit || std::abs(hit.sidewaysSlip) >= m_SlipLimit;
        if (pastLimit || (hit.force > 0.0f && slipOverPeak(*wheel, hit) >= kSkidPeakSlipShare)) {
            effects->EmitTyreSmoke();
            // One skid sound for the car is enough; a second wheel would only double it.
            if (!AnySkidSoundPlaying()) effects->PlayAudio();
            continue;
        }
        if (effects->PlayingAudio()) effects->StopAudio();
        effects->EndSkidTrail();
    }
}

bool CarController::AnySkidSoundPlaying() const {
    return std::any_of(m_WheelEffects.begin(), m_WheelEffects.end(),
                       [](const Ref<WheelEffects>& effects) { return effects && effects->PlayingAudio(); });
}

void CarController::TractionControl() {
    int first = 0;
    int last = kWheelCount - 1;
    // Only driven wheels count. Each adjusts the shared torque once, so four driven wheels can
    // move it by four steps per call.
    if (m_CarDriveType == CarDriveType::FrontWheelDrive) last = 1;
    if (m_CarDriveType == CarDriveType::RearWheelDrive) first = 2;
    for (int i = first; i <= last; ++i) {
        if (WheelCollider* wheel = m_WheelColliders[i].get()) AdjustTorque(groundHit(*wheel).forwardSlip);
    }
}

void CarController::easeTorqueDown() {
    if (m_CurrentTorque <= m_FullTorqueOverAllWheels) return;
    const float fall = kTorqueEaseNewtonMetresPerSecond * engine().time().fixedDeltaTime();
    m_CurrentTorque = std::max(m_FullTorqueOverAllWheels, m_CurrentTorque - fall);
}

void CarController::AdjustTorque(float forwardSlip) {
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
        m_CurrentTorque -= kTractionControlStep * m_TractionControl;
    } else if (m_CurrentTorque < m_FullTorqueOverAllWheels) {
        m_CurrentTorque =
            std::min(m_CurrentTorque + kTractionControlStep * m_TractionControl, m_FullTorqueOverAllWheels);
    }
}

// Rises fast and then flattens: 0.2 gives 0.36, 0.5 gives 0.75 and 1 gives 1.
float CarController::CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }

float CarController::ULerp(float from, float to, float value) { return (1.0f - value) * from + value * to; }

// --- Read-outs ---------------------------------------------------------------------------

void CarController::showSpeed() {
    if (Text* label = speedText.get()) label->setText(std::to_string(std::lround(speed)));
}

void CarController::showGear() {
    Text* label = gearText.get();
    if (!label) return;
    // In a higher gear with the throttle closed, and not reversing, no branch applies and the
    // label keeps its last text.
    if (brakeInput_ > 0.0f && reversing) {
        label->setText("R");
    } else if (m_GearNum == 0) {
        label->setText("N");
    }
    // With the throttle open the gear number wins over both.
    if (accelInput_ > 0.0f) label->setText(std::to_string(m_GearNum + 1));
}

void CarController::showRevs() {
    Slider* gauge = RPMSlider.get();
    if (!gauge) return;
    const bool reversedGauge = m_SpeedType == SpeedType::KPH && m_GearNum == kKphGaugeReversedGear;
    gauge->setValue(reversedGauge ? kKphFourthGearGaugeTop - m_GearFactor : m_GearFactor);
}

// --- Nitro -------------------------------------------------------------------------------

void CarController::update() {
    if (!playerCar) return;
    const Input& input = engine().input();
    // The key and the controller's button both burn; the burn ends when the last of them is let go.
    if (input.getKeyDown(kNitroKey) || input.getKeyDown(kNitroButton)) NitroOn();
    const bool letGo = input.getKeyUp(kNitroKey) || input.getKeyUp(kNitroButton);
    if (letGo && !input.getKey(kNitroKey) && !input.getKey(kNitroButton)) NitroOff();
    if (Slider* gauge = nitroSlider.get()) gauge->setValue(nitroAmount);
    updateNitroTank(engine().time().deltaTime());
}

void CarController::updateNitroTank(float frameTime) {
    if (!nitroOn && nitroAmount < nitroDuration) {
        nitroAmount = std::min(nitroAmount + nitroRefillRate * frameTime, nitroDuration);
        return;
    }
    nitroAmount -= nitroSpendRate * frameTime;
    // Running dry puts the nitro out even while the key is held. Lighting it again takes a new
    // press and a tank above kNitroMinimumToLight.
    if (nitroAmount < 0.0f) {
        nitroAmount = 0.0f;
        NitroOff();
    }
}

void CarController::NitroOn() {
    // The key and the on-screen button both lead here; the nitroOn test keeps the bonuses below
    // from being added twice.
    if (nitroOn || !(nitroAmount > kNitroMinimumToLight)) return;
    if (!isAudioMuted) playNitroSound();
    if (GameObject* flame = nitroFX.get()) flame->setActive(true);
    nitroOn = true;
    m_Topspeed += nitroTopSpeed;
    m_FullTorqueOverAllWheels += nitroFullTorque;
}

void CarController::NitroOff() {
    if (!nitroOn) return;
    if (GameObject* flame = nitroFX.get()) flame->setActive(false);
    nitroOn = false;
    // Takes off what NitroOn added, so nitroTopSpeed and nitroFullTorque must not change while
    // nitro burns, or the difference would stay in the car's limits.
    m_Topspeed -= nitroTopSpeed;
    m_FullTorqueOverAllWheels -= nitroFullTorque;
}

void CarController::playNitroSound() {
    const AudioClipPtr clip = engine().resources().find<const AudioClip>(kNitroSoundName);
    if (!clip) {
        engine().log().warning("CarController on '{}': no sound '{}'", gameObject().name(), kNitroSoundName);
        return;
    }
    // A one-shot of its own that removes itself when the sound has ended; the car never stops it.
    Scene& scene = engine().scene();
    GameObject* sound = nullptr;
    {
        Scene::BuildScope build(scene);
        sound = &scene.createObject(std::string(kNitroSoundName));
        AudioSource& source = sound->addComponent<AudioSource>();
        source.setClip(clip);
        source.setPlayOnAwake(true);
    }
    engine().destroy(*sound, static_cast<float>(clip->length()));
}

// --- Weight pickup -----------------------------------------------------------------------

void CarController::onTriggerEnter(Component& otherCollider) {
    if (!otherCollider.gameObject().compareTag(SceneTags::kWeightPickup)) return;
    m_Downforce = kPickupDownforce;
    if (Rigidbody* body = m_Rigidbody.get()) body->setMass(kPickupMass);
    invoke("massUp", kMassUpDelay);
}

void CarController::massUp() {
    // The mass falls from 800 to 200 while the downforce factor rises from 200 to 1000, so the
    // added load comes from speed: at 10 m/s it is 10000 newtons.
    if (Rigidbody* body = m_Rigidbody.get()) body->setMass(kMassUpMass);
    m_Downforce = kMassUpDownforce;
}

}  // namespace ss
