#pragma once
// A short vibration for the game's feel (a hit taken, a boss arriving), where the device
// has a motor. The null one does nothing: headless runs and machines without one.
//
// Usage:
//   haptics.Rumble(0.6f, 120);       // strength 0 .. 1, milliseconds

namespace gw {

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void Rumble(float strength, int milliseconds) = 0;
    virtual bool Available() const = 0;
};

class NullHaptics final : public Haptics {
  public:
    void Rumble(float, int) override {}
    bool Available() const override { return false; }
};

}  // namespace gw
