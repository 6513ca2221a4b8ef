#pragma once
// Registers the game's scenes with the runtime by build index: 0 the lobby, 1 the battle.

namespace gw {

class Runtime;
struct GameContent;

inline constexpr int kLobbyScene = 0;
inline constexpr int kBattleScene = 1;

// `content` is what the game loaded at start and must outlive the runtime; without it
// (tests) each scene reads the content folder when it is built.
void RegisterScenes(Runtime& runtime, const GameContent* content = nullptr);

}  // namespace gw
