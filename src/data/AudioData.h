#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// Music and menu sounds. Tracks and sounds are named by the identifiers of the game's
// synthesized clips; the audio content turns each name into a clip.
class AudioData {
public:
    enum class MusicSelection : std::int32_t {
        ListOrder = 0,  // the following track, the first after the last
        Random = 1,     // a track drawn at random
    };

    MusicSelection musicSelection = MusicSelection::ListOrder;
    std::vector<std::string> music;  // empty: no music
    std::string menuSelect;
    std::string menuBack;
    std::int32_t currentAudioTrack = 0;
};

}  // namespace ss
