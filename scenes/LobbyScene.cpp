#include "scenes/LobbyScene.h"

#include "core/GameManager.h"
#include "core/SceneController.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace gw {
namespace {

// The fader draws above every other canvas, in every scene, so it lives on its own canvas
// under the boot object.
constexpr int kFaderSortingOrder = 1000;
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeWaitSeconds = 1.0f;

RectTransform& AddRect(GameObject& object) {
    return object.AddComponent<RectTransform>();
}

void BuildBootObject(Runtime& runtime) {
    GameObject& boot = runtime.CreateObject("GameManager");
    auto& manager = boot.AddComponent<GameManager>();

    GameObject& faderCanvasObject = runtime.CreateObject("FaderCanvas", &boot.transform());
    auto& faderCanvas = faderCanvasObject.AddComponent<Canvas>();
    faderCanvas.sortingOrder = kFaderSortingOrder;
    GameObject& faderObject = runtime.CreateObject("Fader", &faderCanvasObject.transform());
    AddRect(faderObject).Stretch();
    auto& fader = faderObject.AddComponent<Image>();
    fader.raycastTarget = true;  // a fading screen takes no presses

    auto& controller = boot.AddComponent<SceneController>();
    controller.fader = fader;
    manager.sceneController = controller;
}

void OnClickBattleButton() {
    if (GameManager* manager = GameManager::instance.Get()) {
        if (SceneController* controller = manager->sceneController.Get()) {
            controller->LoadScene(kBattleScene, kFadeSeconds, kFadeWaitSeconds);
        }
    }
}

void BuildLobbyView(Runtime& runtime, const GameContent* content) {
    GameObject& cameraObject = runtime.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearColor = {0.16f, 0.2f, 0.3f, 1.0f};
    runtime.CreateObject("Light").AddComponent<DirectionalLight>();

    const UiKit kit(content ? content->ui : LoadUiStylesOrShipped());
    const UiScreen screen = kit.Screen(runtime, "LobbyCanvas");
    GameObject& page = *screen.safe;
    Label& title = kit.Label(page, "GUNWAKE", TextStyle::Title,
                             {Anchor::Top, {1000.0f, 180.0f}, {0.0f, 340.0f}});
    title.fontSize = 140.0f;
    UiButton battle =
        kit.Button(page, "BATTLE", [] { OnClickBattleButton(); }, ButtonStyle::Primary,
                   {Anchor::Bottom, {620.0f, 170.0f}, {0.0f, 340.0f}});
    battle.object->SetName("BattleButton");
}

}  // namespace

void BuildLobbyScene(Runtime& runtime, const GameContent* content) {
    BuildBootObject(runtime);
    BuildLobbyView(runtime, content);
}

}  // namespace gw
