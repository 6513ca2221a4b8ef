#pragma once
// Vibration through SDL's haptic interface: the first haptic device that can rumble (a
// phone's motor, a game pad's). Without one, Rumble does nothing.
//
// Usage:
//   SdlHaptics haptics;
//   haptics.Open();                  // false: nothing to vibrate
//   haptics.Rumble(0.5f, 100);

#include "platform/audio/Haptics.h"

struct _SDL_Haptic;

namespace gw {

class SdlHaptics final : public Haptics {
  public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool Open();
    void Close();
    void Rumble(float strength, int milliseconds) override;
    bool Available() const override { return haptic_ != nullptr; }

  private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace gw
