/*
 * Opens the OpenAL output unless the run is headless, and otherwise falls back to the silent
 * virtual backend, so the caller gets a usable device on each path.
 */
#include "platform/audio/AudioDeviceFactory.h"

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/VirtualAudioDevice.h"

namespace ss {

std::unique_ptr<AudioDevice> createAudioDevice(bool headless, Log& log, const std::string& outputName) {
    if (headless) return std::make_unique<VirtualAudioDevice>();
    std::string failure;
    if (auto device = OpenAlAudioDevice::open(log, outputName, failure)) {
        log.info("Sound output: {}", device->outputName());
        return device;
    }
    // A failed open is not fatal.
    log.warning("Sound is off: {}; the game runs silently", failure);
    return std::make_unique<VirtualAudioDevice>();
}

}  // namespace ss
