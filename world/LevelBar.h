#pragma once
// The HUD's experience bar: the fill shows the experience gathered towards the next
// level, the label the character's level, which it reads from the shared state (so it is
// right even when the experience passed in is from before a level-up).
//
// Usage:
//   bar._Reset();             // "Lv.1", empty
//   bar.UpdateBar(150, 200);  // three quarters full

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gw {

class LevelBar : public Component {
  public:
    Handle<Image> frontImage;
    Handle<Label> levelTMP;
    const std::string levelStr = "Lv.";

    void UpdateBar(int value, int maxValue);
    void _Reset();

  private:
    void UpdateLevel();
    std::string label_;
};

}  // namespace gw
