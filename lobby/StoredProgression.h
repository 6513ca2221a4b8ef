#pragma once
// The shared state a battle reads from the lobby's purchases, rebuilt straight from the
// save record and the lobby's tables: the ten talent values (GlobalVar::talentModifs), the
// sum spent on them, and the chosen gun's bonuses (GlobalVar::armoryGunModif).
//
// The lobby's panels compute the same values as the player buys; a battle set up without
// passing through the lobby's panels (started with --scene 1, by the bot, or after --gun
// changed the chosen gun) gets them from here, so every battle carries what was bought.
// Levels are held to the tables' range, as the panels hold them.
//
// Usage (the battle's builder, before the battle set-up is created):
//   LoadStoredProgression(GameManager::instance->saveData, lobby.armory, lobby.talents);

#include "core/SaveData.h"
#include "lobby/LobbyContent.h"

namespace gw {

void LoadStoredProgression(const SaveData& record, const ArmoryContent& armory,
                           const TalentsContent& talents);

}  // namespace gw
