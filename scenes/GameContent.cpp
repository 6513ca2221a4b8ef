/*
 * Loads the whole content folder in one pass and collects the failures, one after another, instead
 * of stopping at the first. Checks that span several files run after the files they compare, and
 * only when the abilities or the lobby they need have loaded. Success means that no step added any
 * text to the error.
 */
#include "scenes/GameContent.h"

#include "scenes/BattleAbilities.h"

#include <filesystem>
#include <system_error>

namespace gw {

std::array<std::vector<int32_t>, 3> ArmoryBaseBuffs(const WeaponsContent& weapons) {
    std::array<std::vector<int32_t>, 3> buffs;
    for (size_t w = 0; w < buffs.size(); ++w) {
        buffs[w] = weapons.guns[w].armoryBaseBuff;
    }
    return buffs;
}

bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error) {
    error.clear();
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as no directory instead
    // of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "content folder '" + folder +
                "' does not exist; set GUNWAKE_CONTENT_DIR to the game's content/ folder";
        return false;
    }
    // Takes the text by reference, so it sees what the loader in the same call has just written to
    // `one`. Text left from an earlier failure is harmless, since it is read only when the current
    // step fails.
    const auto note = [&error](bool loaded, const std::string& what) {
        if (!loaded) {
            error += (error.empty() ? "" : "\n") + what;
        }
    };
    std::string one;
    note(LoadBattleContent(folder, out.battle, one), one);
    note(LoadLevelContent(folder, out.level, one), one);
    note(LoadWeaponsContent(folder, out.weapons, one), one);
    note(LoadUiStyles(folder + "/ui.json", out.ui, one), one);
    const bool abilities = LoadBattleAbilitiesContent(folder, out.abilities, one);
    note(abilities, one);
    note(LoadCardMenuContent(folder + "/abilities/cards.json", out.cardMenu, one), one);
    // The gun files name their upgrades by class: each must be a gun upgrade with content.
    if (abilities) {
        note(CheckGunUpgrades(out.abilities, out.weapons, one), one);
    }
    // The armory's cards take their bonus per level from the gun files.
    if (const bool lobby = LoadLobbyContent(folder, out.lobby, one); !lobby) {
        note(lobby, one);
    } else {
        // Runs after the weapons step because it takes the bonuses from out.weapons.
        note(JoinGunBonuses(out.lobby.armory, ArmoryBaseBuffs(out.weapons), one), one);
    }
    note(LoadSoundContent(folder + "/sounds.json", out.sounds, one), one);
    note(LoadMeshDetail(folder + "/render.json", out.meshDetail, one), one);
    return error.empty();
}

}  // namespace gw
