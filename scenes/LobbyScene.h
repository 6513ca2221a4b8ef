#pragma once
// The lobby (scene 0), the first scene at launch. It brings the boot object (the game
// manager with the scene controller and its fader), which survives every later load; a
// lobby entered again finds the boot object already there and its own copy removes itself.
//
// The screen: the bank and the settings button at the top, the character on its podium
// holding the chosen gun in both hands before a slowly turning world, and the ARMORY,
// TALENTS and BATTLE buttons at the bottom. The armory, talents and settings panels open
// over it, anchored to the right edge: in portrait they fill the screen, in a landscape
// window they stand beside the character.

#include "lobby/LobbyContent.h"

namespace gw {

class ArmoryUI;
class LobbyManager;
class LobbyUI;
class LobbyWorld;
class Runtime;
class SettingsUI;
class TalentsUI;

struct GameContent;

struct LobbyScene {
    LobbyManager* manager = nullptr;
    LobbyUI* ui = nullptr;
    ArmoryUI* armory = nullptr;
    TalentsUI* talents = nullptr;
    SettingsUI* settings = nullptr;
    LobbyWorld* world = nullptr;
};

// `content`: what the game loaded and checked at start; without it (tests) the content
// folder is read here and what does not read is logged.
LobbyScene BuildLobbyScene(Runtime& runtime, const GameContent* content = nullptr);

// The lobby's tables the game loaded, or the content folder's when it loaded none (tests,
// tools); the second reads them once per process.
const LobbyContent& LobbyContentOf(const GameContent* content);

}  // namespace gw
