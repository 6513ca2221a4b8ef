#include "app/AbilityStart.h"

#include <ostream>

#include "abilities/BuffContent.h"
#include "platform/content/Content.h"
#include "scenes/BattleAbilities.h"
#include "scenes/CardMenu.h"
#include "scenes/GunModels.h"

namespace gw {

int PrepareAbilities(const AppOptions& options, std::ostream& err) {
    std::vector<StartingAbility> starting;
    std::string error;
    for (const std::string& text : options.abilities) {
        StartingAbility ability;
        if (!ParseStartingAbility(text, ability, error)) {
            err << "gunwake: " << error << "\n";
            return 2;
        }
        starting.push_back(ability);
    }
    const std::string folder = ContentFolder();
    AbilitiesContent content;
    CardMenuContent menu;
    WeaponsContent weapons;
    if (!LoadBattleAbilitiesContent(folder, content, error) ||
        !LoadCardMenuContent(folder + "/abilities/cards.json", menu, error) ||
        !LoadWeaponsContent(weapons, error)) {
        err << "gunwake: content: " << error << "\n";
        return 2;
    }
    for (const GunStats& gun : weapons.guns) {
        std::vector<Template> templates;
        if (!MakeGunBuffTemplates(content, gun.upgrades, templates, error)) {
            err << "gunwake: content: " << GunFileName(gun.weapon) << ": " << error << "\n";
            return 2;
        }
    }
    SetStartingAbilities(std::move(starting));
    return 0;
}

}  // namespace gw
