#include "scenes/Scenes.h"

#include "platform/runtime/Runtime.h"
#include "scenes/BattleScene.h"
#include "scenes/LobbyScene.h"

namespace gw {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(kLobbyScene, "Lobby", [](Runtime& rt) { BuildLobbyScene(rt); });
    runtime.RegisterScene(kBattleScene, "Battle", [](Runtime& rt) { BuildBattleScene(rt); });
}

}  // namespace gw
