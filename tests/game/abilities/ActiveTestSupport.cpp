/*
 * Makes and drives abilities in the weapons tests' world, with the shared statics reset before and
 * after; the pools object is made first because readying an ability needs it.
 */
#include "game/abilities/ActiveTestSupport.h"

#include <algorithm>
#include <stdexcept>

#include "core/GlobalVar.h"
#include "scenes/BattleAbilities.h"

namespace gw::abilitytest {

ActiveWorld::ActiveWorld() {
    ResetAbilityStatics();
    Runtime::BuildScope scope(runtime);
    pools = &runtime.CreateObject("AbilityPools");
    ticker = &runtime.CreateObject("Ticker").AddComponent<Ticker>();
}

ActiveWorld::~ActiveWorld() {
    ResetAbilityStatics();
}

void ActiveWorld::Ready(Buff& buff, const std::string& name) {
    ReadyShipped(buff, name, runtime, *pools, player->enemyLayerMask);
}

// Raises one level at a time and never lowers. The search keeps a second call from ticking the
// ability twice a frame.
void ActiveWorld::Take(Buff& buff, int level) {
    while (buff.level < level) {
        buff.LevelUp();
    }
    if (std::find(ticker->buffs.begin(), ticker->buffs.end(), &buff) == ticker->buffs.end()) {
        ticker->buffs.push_back(&buff);
    }
}

void ActiveWorld::MoveCharacter(Vec3 position) {
    character->transform().SetPosition(position);
}

}  // namespace gw::abilitytest
