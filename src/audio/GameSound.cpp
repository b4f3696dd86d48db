/*
 * Plays two clips in turn from one routine, which waits out the first clip's length in between.
 */
#include "audio/GameSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace ss {

void GameSound::start() { startRoutine(playBothParts()); }

Routine GameSound::playBothParts() {
    const Ref<AudioSource> source = getComponent<AudioSource>();
    if (!source) co_return;
    source->play();
    const AudioClipPtr first = source->clip();
    co_await WaitForSeconds{first ? static_cast<float>(first->length()) : 0.0f};
    // The source is tested again because it may have gone during the wait.
    if (!source) co_return;
    source->setClip(otherClip);
    source->play();
}

}  // namespace ss
