#pragma once
// Picks the particle effects and line renderers of a runtime that have something to draw
// this frame, from the lists of enabled ones they keep themselves, into vectors that keep
// their capacity (a warm frame allocates nothing and walks no object tree).

#include <vector>

namespace gw {
class LineRenderer;
class ParticleSystem;
class Runtime;
}  // namespace gw

namespace gw::gles3 {

class EffectCollector {
  public:
    void Collect(const Runtime& runtime);
    const std::vector<ParticleSystem*>& Particles() const { return particles_; }
    const std::vector<LineRenderer*>& Lines() const { return lines_; }

  private:
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
};

}  // namespace gw::gles3
