#include "content/GameContentNames.h"

#include "content/GameSounds.h"
#include "platform/input/KeyNames.h"

namespace ss {

ContentNames gameContentNames() {
    ContentNames names;
    names.isSound = [](std::string_view name) { return GameSounds::isKnownName(name); };
    names.isKeyName = [](std::string_view name) { return isKnownKeyName(name); };
    return names;
}

}  // namespace ss
