#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventTrigger.h"

#include <array>

namespace ss {

class GameObject;
class Rigidbody;
class Slider;
class Text;
class WheelCollider;
class WheelEffects;

// The drive model of every racing car, the player's and the opponents'. Its owner (the player's
// input or the AI driver) calls Move once per physics step; Move poses the visible wheels, steers,
// drives, brakes and reverses, caps the speed, works out gear and revs, presses the car down,
// drives the skid effects and runs traction control. The foot brake never asks more of a tyre
// than it carries, so it cannot lock a wheel (the handbrake can); the skid effects show where a
// tyre reaches its limit.
//
// The player's car (playerCar) also reads its bought upgrade levels at creation, burns nitro from
// a tank that refills, and honours the audio setting. Every car may drive the dashboard widgets
// it finds by name, and any car reacts to a weight pickup.
//
// Wheel arrays share one index: 0 and 1 are the front wheels (steered; driven in front-wheel
// drive), 2 and 3 the rear ones (driven in rear-wheel drive; the only ones the handbrake holds).
class CarController : public Behaviour<CarController> {
public:
    enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
    enum class SpeedType { MPH = 0, KPH = 1 };

    static constexpr int NoOfGears = 5;
    static constexpr int kWheelCount = 4;

    // Speed factors from metres per second, and from mph to km/h.
    static constexpr float kMetresPerSecondToMph = 2.23693629f;
    static constexpr float kMetresPerSecondToKph = 3.6f;
    static constexpr float kMphToKph = 1.609344f;

    // --- Upgrades (read at creation for the player's car only) -----------------------------
    int vehicleNumber = 0;
    bool playerCar = false;
    int levelTopSpeed = 0;
    int levelAcceleration = 0;
    int levelBrakePower = 0;
    int levelTireTraction = 0;
    int levelSteerSensitivity = 0;
    float levelBonusTopSpeed = 5.0f;  // speed units of m_SpeedType per level
    float levelBonusAcceleration = 75.0f;
    float levelBonusBrakePower = 100.0f;
    float levelBonusTireTraction = 0.04f;
    float levelBonusSteerSensitivity = 0.02f;

    // --- Tuning (set per car template) ------------------------------------------------------
    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 0.0f;                 // in the unit of m_SpeedType
    float m_FullTorqueOverAllWheels = 0.0f;  // N m over all driven wheels
    float m_ReverseTorque = 0.0f;            // N m per wheel at full reverse
    float m_BrakeTorque = 0.0f;              // N m per wheel at full brake
    float m_MaxHandbrakeTorque = 0.0f;       // replaced at creation: any handbrake locks the rear
    float m_Downforce = 100.0f;              // newtons per metre per second
    float m_RevRangeBoundary = 1.0f;         // 0..1
    float m_SlipLimit = 0.0f;                // forward slip the traction control holds under; any slip past it skids
    Vec3 m_CentreOfMassOffset{0.0f};         // local to the rigid body
    float m_SteerSensitivity = 0.0f;
    float m_MaximumSteerAngle = 0.0f;     // degrees at standstill
    float m_SteerAngleAtMaxSpeed = 0.0f;  // degrees once the speed term reaches 1
    float m_SteerHelper = 0.0f;           // 0 pure physics .. 1 velocity follows the heading
    float m_TractionControl = 0.0f;       // 0 = off
    std::array<Ref<WheelCollider>, kWheelCount> m_WheelColliders;
    std::array<Ref<GameObject>, kWheelCount> m_WheelMeshes;
    std::array<Ref<WheelEffects>, kWheelCount> m_WheelEffects;

    // --- Nitro (player's car) ---------------------------------------------------------------
    float nitroTopSpeed = 0.0f;    // added to m_Topspeed while burning
    float nitroFullTorque = 0.0f;  // added to m_FullTorqueOverAllWheels while burning
    float nitroDuration = 0.0f;    // tank capacity
    float nitroSpendRate = 0.0f;   // tank units per second while burning
    float nitroRefillRate = 0.0f;  // tank units per second while off
    Ref<GameObject> nitroFX;       // flame effect, shown exactly while burning
    Ref<Slider> nitroSlider;       // the tank gauge, found by name at creation
    // Appended to the nitro button's triggers at creation (press and release); see bindNitroEntries.
    EventTrigger::Entry nitroON;
    EventTrigger::Entry nitroOFF;
    bool nitroOn = false;
    float nitroAmount = 0.0f;
    bool isAudioMuted = false;

    // --- Dashboard --------------------------------------------------------------------------
    bool autoFindSpeedText = true;
    bool autoFindGearText = true;
    bool autoFindRPMSlider = true;
    bool autoFindDistanceMetricText = true;
    Ref<Text> distanceMetricText;
    Ref<Text> speedText;
    Ref<Text> gearText;
    Ref<Slider> RPMSlider;

    // --- Read by the other car parts ---------------------------------------------------------
    float speed = 0.0f;      // in the unit of m_SpeedType, as of the last physics step
    bool reversing = false;  // the brake input is driving the car backwards

    // Once per physics step. steering -1..1, accel 0..1, footbrake -1..0 (negative brakes or
    // reverses; positive does nothing), handbrake 0..1; each is clamped.
    void Move(float steering, float accel, float footbrake, float handbrake);

    float CurrentSpeed() const;  // always mph
    float MaxSpeed() const { return m_Topspeed; }
    float AccelInput() const { return accelInput_; }
    float BrakeInput() const { return brakeInput_; }
    float Revs() const { return revs_; }
    float CurrentSteerAngle() const { return m_SteerAngle; }
    int GearNumber() const { return m_GearNum; }
    float GearFactor() const { return m_GearFactor; }
    float CurrentTorque() const { return m_CurrentTorque; }

    void NitroOn();
    void NitroOff();
    // Called by name two seconds after a weight pickup.
    void massUp();

    // Makes nitroON a press that calls NitroOn and nitroOFF a release that calls NitroOff on this
    // car (templates call it on the template car; the copies follow their own car).
    void bindNitroEntries();

    // Scene names and tags this class looks up.
    static constexpr std::string_view kLoadingImageName = "Lobby Loading Image";
    static constexpr std::string_view kCarInputName = "Car Input";
    static constexpr std::string_view kNitroButtonName = "Nitro Button";
    static constexpr std::string_view kNitroSliderName = "Nitro Slider";
    static constexpr std::string_view kSpeedUnitTextName = "MPH Text";
    static constexpr std::string_view kSpeedTextName = "Speed Text";
    static constexpr std::string_view kGearTextName = "Gear Text";
    static constexpr std::string_view kRpmSliderName = "RPM Slider";
    static constexpr std::string_view kNitroSoundName = "Audio Clip - Nitro";
    static constexpr std::string_view kNitroKey = "n";
    static constexpr std::string_view kNitroButton = "gamepad a";  // a game controller's A

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Component& otherCollider) override;

private:
    // Creation.
    void readAudioSetting();
    void hideLoadingImage();
    void applyStoredUpgrades();
    void hookUpNitro();
    void findDashboard();

    // The drive step, in the order Move runs it.
    void poseWheelMeshes();
    void steerFrontWheels(float steering);
    void SteerHelper();
    void ApplyDrive(float accel, float footbrake);
    // A car brought to rest with no pedal and no handbrake pressed holds its foot brakes until one
    // is pressed again, as a car left in gear would: a nudge from another car does not roll it away.
    // `controlsPressed` is the sum of the three (each 0 .. 1).
    void updateParked(float controlsPressed);
    void CapSpeed();
    void applyHandbrake(float handbrake);
    void gripTyres(float gain);  // scales the stiffness of every wheel's friction curves
    // Follows m_Topspeed up at once and down at no more than 1 g.
    void easeSpeedLimit(float unitsPerMetrePerSecond);
    void CalculateRevs();
    void CalculateGearFactor();
    void GearChanging();
    void AddDownForce();
    void CheckForWheelSpin();
    bool AnySkidSoundPlaying() const;
    void TractionControl();
    // Brings a torque left above the full torque (the burn has ended) down to it, gradually.
    void easeTorqueDown();
    void AdjustTorque(float forwardSlip);

    // Read-outs.
    void showSpeed();
    void showGear();
    void showRevs();

    // Nitro, every frame.
    void updateNitroTank(float frameTime);
    void playNitroSound();

    // The speed fraction the gears and revs use: mph over the top speed in the car's unit.
    float gearSpeedFraction() const;
    bool allWheelsGrounded() const;
    void setMotorTorque(int wheel, float torque);

    static float CurveFactor(float factor);
    static float ULerp(float from, float to, float value);

    float m_SteerAngle = 0.0f;
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float m_OldRotation = 0.0f;
    float m_CurrentTorque = 0.0f;
    float m_SpeedLimit = 0.0f;  // the speed cap in the unit of m_SpeedType, eased down to m_Topspeed
    Ref<Rigidbody> m_Rigidbody;
    float accelInput_ = 0.0f;
    float brakeInput_ = 0.0f;
    float revs_ = 0.0f;
    bool parked_ = false;
};

}  // namespace ss
