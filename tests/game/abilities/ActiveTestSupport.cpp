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
    const BuffContent* c = Shipped().Find(name);
    if (!c) {
        throw std::runtime_error("no shipped content for " + name);
    }
    buff.ApplyContent(*c);
    buff.ReadContent(c->file.Root());
    const AbilitySetUp setUp{runtime,
                             *pools,
                             test::kProjectileLayer,
                             test::kProjectileLayer,
                             player->enemyLayerMask,
                             c->file.Root(),
                             MakeAbilityModelBuilder(c->file.Root())};
    buff.SetUpPools(setUp);
}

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
