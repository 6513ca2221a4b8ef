#pragma once
// Switches scenes behind a full-screen fader: darken over `duration`, load, wait
// `waitTime`, clear over `duration`. Game time drives it, so it stands still while the game
// is paused; nobody starts a scene change from a paused screen.
//
// The controller lives on the boot object's hierarchy, so its fade runs across the load.
// Hidden means the fader image is disabled; its object stays as the scene made it.
//
// Usage:
//   GameManager::instance->sceneController->LoadScene(1, 1, 1);

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Sequence.h"
#include "platform/ui/Image.h"

namespace gw {

class SceneController : public Component {
  public:
    Handle<Image> fader;        // a screen-covering image drawn over everything
    float blackColor = 0.078f;  // red, green and blue of the fader; only alpha changes

    void LoadScene(int index, float duration, float waitTime);

    void OnCreate() override;

  private:
    Sequence Fade(int index, float duration, float waitTime);
    void ShowFader(bool shown);
    void SetFaderAlpha(float alpha);
};

}  // namespace gw
