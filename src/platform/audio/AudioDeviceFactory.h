#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <memory>
#include <string>

namespace ss {

// Chooses the audio backend once at start-up. Headless runs get the virtual backend. Otherwise
// the OpenAL output named by `outputName` (the system default when empty) is opened; when that
// fails the game runs silently on the virtual backend and the log gets one warning saying so.
std::unique_ptr<AudioDevice> createAudioDevice(bool headless, Log& log, const std::string& outputName = {});

}  // namespace ss
