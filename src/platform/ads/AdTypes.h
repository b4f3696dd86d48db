#pragma once

namespace ss {

// An advert's size in the advertising SDK's density-independent units (the UI's canvas units).
struct AdSize {
    int width = 0;
    int height = 0;

    friend bool operator==(AdSize, AdSize) = default;
};

// Where a banner sits: across the top or the bottom of the screen.
enum class AdPosition { Top, Bottom };

// What an advert is requested with. The game asks with the default options only: no targeting,
// no keywords, no extras, nothing about the player.
struct AdRequest {};

}  // namespace ss
