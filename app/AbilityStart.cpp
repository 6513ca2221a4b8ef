/*
 * Parses the ability texts in order and hands the list on only when all are valid; the first bad
 * one reports its error and returns 2, leaving the starting abilities unset.
 */
#include "app/AbilityStart.h"

#include <ostream>

#include "scenes/BattleAbilities.h"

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
    SetStartingAbilities(std::move(starting));
    return 0;
}

}  // namespace gw
