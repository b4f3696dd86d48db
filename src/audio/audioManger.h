#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace ss {

// Gives a button its click sound. At start-up it adds an audio source to its object, readies the
// object's first source with `sound` (not playing at creation) and listens to the button's
// clicks: each click plays the sound once on top of the others, so quick clicks overlap rather
// than restart. On an object without a button there is nothing to listen to.
class audioManger : public Behaviour<audioManger> {
public:
    AudioClipPtr sound;

    Button* button() const { return getComponent<Button>(); }
    AudioSource* source() const { return getComponent<AudioSource>(); }

protected:
    void start() override;

private:
    void PlaySound();
};

}  // namespace ss
