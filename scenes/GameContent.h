#pragma once
// Every content file the game reads, loaded and checked once when the game starts, before
// any scene is built: a broken or missing file stops the game there, naming the file and
// the field, instead of a scene opening with defaults (or a battle that never ends). The
// scene builders take their values from the loaded content.
//
// Usage (the app):
//   GameContent content;
//   std::string error;
//   if (!LoadGameContent(ContentFolder(), content, error)) { print(error); return 2; }
//   RegisterScenes(runtime, &content);   // content outlives the runtime

#include <string>

#include "abilities/BuffContent.h"
#include "lobby/LobbyContent.h"
#include "platform/render/MeshDetail.h"
#include "scenes/BattleContent.h"
#include "scenes/BattleEnemies.h"
#include "scenes/CardMenu.h"
#include "scenes/GunModels.h"
#include "scenes/SoundContent.h"
#include "scenes/UiStyles.h"

namespace gw {

struct GameContent {
    BattleContent battle;        // player.json, pickups.json, hud.json, floor.json, battle.json
    LevelContent level;          // level.json and every enemies/<kind>.json it names
    WeaponsContent weapons;      // guns/
    UiStyles ui;                 // ui.json: the styles of every screen
    AbilitiesContent abilities;  // abilities/<name>.json, one per ability
    CardMenuContent cardMenu;    // abilities/cards.json: the level-up menu's look
    LobbyContent lobby;          // lobby/: the armory's and talents' tables, the lobby screen
    SoundContent sounds;         // sounds.json: every effect, the music, the feel
    MeshDetail meshDetail;       // render.json: the meshes' levels of detail
};

// Reads every file from `folder`; false with `error` holding one line per failed file
// ("<file>: <field>: <what was expected>"), or saying the folder does not exist.
bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error);

// The armory bonus per level of each gun file, in Weapon order (the armory cards' baseBuff).
std::array<std::vector<int32_t>, 3> ArmoryBaseBuffs(const WeaponsContent& weapons);

}  // namespace gw
