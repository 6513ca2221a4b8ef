#pragma once
// Finds the particle effects and line renderers of a runtime to draw. They keep no list
// of themselves, so the active object tree is walked once a frame into vectors that keep
// their capacity (a warm walk allocates nothing).

#include <vector>

namespace gw {
class GameObject;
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
    void Visit(const GameObject& object);
    std::vector<GameObject*> roots_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
};

}  // namespace gw::gles3
