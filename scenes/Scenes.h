#pragma once
// Registers the game's scenes with the runtime by build index: 0 the lobby, 1 the battle.

namespace gw {

class Runtime;

inline constexpr int kLobbyScene = 0;
inline constexpr int kBattleScene = 1;

void RegisterScenes(Runtime& runtime);

}  // namespace gw
