/*
 * Sets up the source and the click listener once at start; each click then looks the source up
 * again and plays nothing if it or the sound is missing.
 */
#include "audio/audioManger.h"

#include "platform/core/GameObject.h"

namespace ss {

void audioManger::start() {
    gameObject().addComponent<AudioSource>();
    AudioSource& first = *source();
    first.setClip(sound);
    first.setPlayOnAwake(false);
    if (Button* clicked = button()) clicked->onClick.addListener(Ref<audioManger>(*this), &audioManger::PlaySound);
}

void audioManger::PlaySound() {
    AudioSource* player = source();
    if (player && sound) player->playOneShot(sound);
}

}  // namespace ss
