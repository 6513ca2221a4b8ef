#include "scenes/Scenes.h"

#include "platform/runtime/Runtime.h"

namespace gw {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(kLobbyScene, "Lobby", [](Runtime& rt) { rt.CreateObject("Lobby"); });
    runtime.RegisterScene(kBattleScene, "Battle", [](Runtime& rt) { rt.CreateObject("Battle"); });
}

}  // namespace gw
