/*
 * Hands the runtime one builder per scene. The builders run when a scene is built, not at
 * registration, and hold the content pointer without owning it.
 */
#include "scenes/Scenes.h"

#include "platform/runtime/Runtime.h"
#include "scenes/BattleScene.h"
#include "scenes/LobbyScene.h"

namespace gw {

void RegisterScenes(Runtime& runtime, const GameContent* content) {
    runtime.RegisterScene(kLobbyScene, "Lobby",
                          [content](Runtime& rt) { BuildLobbyScene(rt, content); });
    runtime.RegisterScene(kBattleScene, "Battle", [content](Runtime& rt) {
        BattleSceneOptions options;
        options.content = content;
        BuildBattleScene(rt, options);
    });
}

}  // namespace gw
