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
#include "scenes/Scenes.h"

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

void BuildLobbyView(Runtime& runtime) {
    GameObject& cameraObject = runtime.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearColor = {0.16f, 0.2f, 0.3f, 1.0f};
    runtime.CreateObject("Light").AddComponent<DirectionalLight>();

    GameObject& canvasObject = runtime.CreateObject("LobbyCanvas");
    canvasObject.AddComponent<Canvas>();

    GameObject& title = runtime.CreateObject("Title", &canvasObject.transform());
    auto& titleRect = AddRect(title);
    titleRect.SetAnchors({0.0f, 0.62f}, {1.0f, 0.82f});
    titleRect.sizeDelta = {0.0f, 0.0f};
    auto& titleLabel = title.AddComponent<Label>();
    titleLabel.fontSize = 140.0f;
    titleLabel.alignment = TextAlign::MiddleCenter;
    titleLabel.SetText("GUNWAKE");

    GameObject& battle = runtime.CreateObject("BattleButton", &canvasObject.transform());
    auto& battleRect = AddRect(battle);
    battleRect.SetAnchors({0.5f, 0.22f}, {0.5f, 0.22f});
    battleRect.sizeDelta = {620.0f, 170.0f};
    auto& battleImage = battle.AddComponent<Image>();
    battleImage.sprite = "rounded";
    battleImage.color = Color::FromBytes(240, 170, 40);
    auto& battleButton = battle.AddComponent<Button>();
    battleButton.argument = kBattleScene;
    battleButton.onClick.Subscribe(battle, [](int scene) {
        if (GameManager* manager = GameManager::instance.Get()) {
            if (SceneController* controller = manager->sceneController.Get()) {
                controller->LoadScene(scene, kFadeSeconds, kFadeWaitSeconds);
            }
        }
    });
    GameObject& caption = runtime.CreateObject("Caption", &battle.transform());
    AddRect(caption).Stretch();
    auto& captionLabel = caption.AddComponent<Label>();
    captionLabel.fontSize = 80.0f;
    captionLabel.alignment = TextAlign::MiddleCenter;
    captionLabel.SetColor(Color::FromBytes(40, 24, 8));
    captionLabel.SetText("BATTLE");
}

}  // namespace

void BuildLobbyScene(Runtime& runtime) {
    BuildBootObject(runtime);
    BuildLobbyView(runtime);
}

}  // namespace gw
