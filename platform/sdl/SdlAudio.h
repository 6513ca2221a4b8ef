#pragma once
// The sound device through SDL: SDL's audio callback pulls our Mixer, so the mixing is
// ours (fixed voices, no allocation, the same samples as the sound test writes) and SDL
// only carries them to the speaker, converting to whatever format the device wants.
//
// Usage:
//   SdlAudioDevice device;
//   if (!device.Open(mixer, &error)) { log(error); use a NullAudioDevice; }

#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace gw {

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(Mixer& mixer, std::string* error) override;
    void Close() override;
    std::string Name() const override;

  private:
    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
};

}  // namespace gw
