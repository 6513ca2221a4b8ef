#include "game/abilities/AbilityTestSupport.h"

#include <stdexcept>

#include "abilities/BuffController.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/content/Content.h"

namespace gw::abilitytest {

void ResetAbilityStatics(uint32_t seed) {
    playertest::ResetBattleStatics(seed);
    GlobalVar::talentModifs.assign(10, 0);
    GamePause::ClearHolders();
    GamePause::isUnpausing = false;
    GamePause::time = 0.0f;
}

const AbilitiesContent& Shipped() {
    static const AbilitiesContent content = [] {
        AbilitiesContent c;
        std::string error;
        if (!LoadAbilitiesContent(ContentFolder(), c, error)) {
            throw std::runtime_error("shipped ability content: " + error);
        }
        return c;
    }();
    return content;
}

void Ticker::OnFrame() {
    for (Buff* buff : buffs) {
        buff->Working();
    }
    if (controller) {
        controller->WorkOn();
    }
}

}  // namespace gw::abilitytest
