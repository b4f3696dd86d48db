#pragma once

namespace ss {

// A phase-accumulating oscillator. Saw and square are band-limited (polyBLEP), so they stay clean
// when swept high; the frequency may change every sample for vibrato and pitch sweeps.
class Oscillator {
public:
    enum class Waveform { Sine, Triangle, Saw, Square };

    Oscillator(Waveform waveform, float sampleRate, float frequency = 440.0f);

    void setFrequency(float hertz) { increment_ = hertz / sampleRate_; }
    // Starting phase in cycles (0..1), e.g. to decorrelate detuned copies.
    void setPhase(float cycles);
    // Fraction of the cycle a square wave is high (0.5: square, smaller: thinner pulse).
    void setPulseWidth(float width) { pulseWidth_ = width; }

    float next();

private:
    float blep(float phase) const;

    Waveform waveform_;
    float sampleRate_;
    float increment_ = 0.0f;
    float phase_ = 0.0f;
    float pulseWidth_ = 0.5f;
};

}  // namespace ss
