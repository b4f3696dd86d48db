#pragma once

namespace ss {

// Attack-decay-sustain-release loudness curve of a note, read at any time since the note began.
// Attack rises linearly, decay falls exponentially towards the sustain level (time constant
// `decay`), release fades to silence in `release` seconds once the note is let go.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;

    // A struck sound: quick attack, then an exponential fall to silence.
    static Envelope percussive(float attack, float decay) { return Envelope{attack, decay, 0.0f, 0.0f}; }

    // Level at `seconds` after the start of a note held for `gate` seconds.
    float at(float seconds, float gate) const;
    // When the note has fully faded.
    float end(float gate) const { return gate + release; }

private:
    float held(float seconds) const;
};

}  // namespace ss
