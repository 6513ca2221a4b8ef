/*
 * Builds a small runtime in which tests run abilities without loading a battle scene. Ready
 * prepares a buff with its shipped content, Take raises its level and puts it on the ticker's
 * list, and Seconds then advances the frames. A LastBoss reports the level's end through the
 * global event, which a counter component adds to levelCompletes.
 */
#include "game/abilities/AbilityFieldTestSupport.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/GlobalEventManager.h"
#include "platform/physics/Collider.h"
#include "scenes/BattleAbilities.h"

namespace gw::abilitytest {

namespace {

// Counts the level's end for the field that is alive.
class LevelEndCounter : public Component {
  public:
    // Points at the field's levelCompletes and is set right after AddComponent; the event must not
    // fire before that, as the handler dereferences it unchecked.
    int* count = nullptr;
    void OnCreate() override {
        GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { ++*count; });
    }
};

}  // namespace

// Raises the event on every call, without looking at health, so levelCompletes shows how often the
// kill check ran.
void LastBoss::CheckKill() {
    GlobalEventManager::LevelComplete();
}

AbilityField::AbilityField() {
    // Ability statics outlive a field, so they are reset here and again in the destructor to keep
    // one test's state out of the next.
    ResetAbilityStatics();
    Runtime::BuildScope scope(runtime);
    pools = &runtime.CreateObject("AbilityPools");
    ticker = &runtime.CreateObject("Ticker").AddComponent<Ticker>();
    runtime.CreateObject("LevelEnd").AddComponent<LevelEndCounter>().count = &levelCompletes;
}

AbilityField::~AbilityField() {
    ResetAbilityStatics();
}

void AbilityField::Ready(Buff& buff, const std::string& name) {
    ReadyShipped(buff, name, runtime, *pools, player->enemyLayerMask);
}

LastBoss& AbilityField::AddLastBoss(Vec3 position, int32_t health) {
    GameObject& object = runtime.CreateObject("LastBoss");
    object.SetLayer(test::kEnemyLayer);
    object.transform().SetPosition(position);
    auto& body = object.AddComponent<CapsuleCollider>(0.35f, 1.8f);
    body.SetCenter({0.0f, 0.9f, 0.0f});
    auto& boss = object.AddComponent<LastBoss>();
    boss.maxHealth = health;
    boss.curHealth = health;
    boss.capsuleCollider = &body;
    boss.log = &log;
    return boss;
}

void AbilityField::Take(Buff& buff, int level) {
    // Climbs one level at a time so each LevelUp takes effect; a buff already at or above the
    // level is left as it is. The list keeps a plain pointer, once per buff, so the buff must
    // outlive the frames run after this.
    while (buff.level < level) {
        buff.LevelUp();
    }
    if (std::find(ticker->buffs.begin(), ticker->buffs.end(), &buff) == ticker->buffs.end()) {
        ticker->buffs.push_back(&buff);
    }
}

void AbilityField::MoveCharacter(Vec3 position) {
    character->transform().SetPosition(position);
}

void AbilityField::Seconds(float seconds) {
    // Fifty frames make a second, rounded to the nearest whole frame: 0.25 seconds is 12.5 and
    // runs 13.
    Frames(static_cast<int>(std::lround(seconds * 50.0f)));
}

}  // namespace gw::abilitytest
