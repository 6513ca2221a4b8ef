#pragma once
// Where the mixer's sound goes: a device that pulls Mixer::Render from its own thread.
// The null device is used headless and where no sound device exists: it opens always,
// pulls nothing and costs nothing, and the game asks it whether to make sounds at all.
//
// Usage:
//   std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
//   if (!device->Open(mixer, &error)) { ... fall back to NullAudioDevice ... }
//   ...
//   device->Close();                 // before the mixer goes

#include <string>

namespace gw {

class Mixer;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts pulling `mixer`; false, with one line in `error`, when there is no device.
    virtual bool Open(Mixer& mixer, std::string* error) = 0;
    virtual void Close() = 0;
    // "null", "sdl:pulseaudio" ...
    virtual std::string Name() const = 0;
    // True for a device that plays nothing (so nothing need be made or mixed for it).
    virtual bool IsNull() const { return false; }
};

class NullAudioDevice final : public AudioDevice {
  public:
    bool Open(Mixer&, std::string*) override { return true; }
    void Close() override {}
    std::string Name() const override { return "null"; }
    bool IsNull() const override { return true; }
};

}  // namespace gw
