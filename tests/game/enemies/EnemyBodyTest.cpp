// The enemy's damage intake, death and drop, and the boss variant.

#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyMovement.h"
#include "enemies/FlashEffect.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/ui/Image.h"

namespace gw {
namespace {

using test::BattleRig;
using test::TestKind;

// One row of the hit test. The modifier is a percentage and raised is both the health expected to
// be lost and the number expected on screen, so 25 at 10 percent is 27.5 and gives 28.
struct DamageCase {
    const char* name;
    float modifier;
    int damage;
    TypeDamage type;
    int raised;
};

// The damage-up modifier raises every hit, halves rounding to even; 0 or below leaves it.
TEST(EnemyBodyTest, HitRaisedByTheModifierShownFlashedAndTakenFromHealth) {
    const DamageCase cases[] = {
        {"no modifier", 0.0f, 15, TypeDamage::Default, 15},
        {"16.5 rounds to even", 10.0f, 15, TypeDamage::Default, 16},
        {"27.5 rounds to even", 10.0f, 25, TypeDamage::Critical, 28},
        {"fire ticks are raised too", 10.0f, 25, TypeDamage::Fire, 28},
        {"a negative modifier does nothing", -5.0f, 20, TypeDamage::Default, 20},
    };
    // Each case gets its own rig, so exactly one visible number can only come from this row's hit.
    // The modifier is set after the rig is built because the rig's constructor resets the global
    // state.
    for (const DamageCase& c : cases) {
        BattleRig rig;
        Enemy& enemy = rig.Spawn(TestKind(100));
        GlobalVar::damageUpModifBuff = c.modifier;
        enemy.TakeDamage(c.damage, c.type);
        // The largest raised hit is 28 against 100 health, so the enemy survives every row and the
        // flash and alive checks below hold for all of them.
        EXPECT_EQ(enemy.curHealth, 100 - c.raised) << c.name;
        EXPECT_EQ(rig.VisibleNumbers(), 1) << c.name;
        EXPECT_EQ(rig.LastNumber(), std::to_string(c.raised)) << c.name;
        EXPECT_TRUE(enemy.flashEffect->isBusy) << c.name << ": the model flashes";
        EXPECT_FALSE(enemy.isDead) << c.name;
    }
}

TEST(EnemyBodyTest, DeadEnemyIgnoresHitsAndExactZeroKills) {
    BattleRig rig;
    Enemy& enemy = rig.Spawn(TestKind(30));
    // The hit equals the full health of 30, which pins the edge: death comes at 0 and not only
    // below it.
    enemy.TakeDamage(30, TypeDamage::Default);
    ASSERT_TRUE(enemy.isDead) << "a hit to exactly 0 kills";
    EXPECT_EQ(enemy.curHealth, 0);
    EXPECT_FALSE(enemy.capsuleCollider->Enabled()) << "nothing touches a corpse";
    EXPECT_EQ(enemy.enemyAI->curState, AIState::Dead);

    rig.Frames(5);  // numbers and flash settle
    // The count is taken after the wait, and no frame runs between here and the checks, so a
    // difference could only come from the two hits that follow. The second of them uses the
    // knock-back form.
    const int shown = rig.VisibleNumbers();
    enemy.TakeDamage(50, TypeDamage::Default);
    enemy.TakeDamage(5, TypeDamage::Fire, 2.0f, 1.0f);
    EXPECT_EQ(enemy.curHealth, 0) << "no health change on a dead enemy";
    EXPECT_EQ(rig.VisibleNumbers(), shown) << "no number on a dead enemy";
    EXPECT_FALSE(enemy.flashEffect->isBusy) << "no flash on a dead enemy";
    EXPECT_EQ(GlobalVar::levelKills, 1) << "a second death is ignored";
}

// A regular mob's death counts once, raises the counter update once and drops one coin with
// its own money and experience, never a chest; the corpse leaves one second later.
TEST(EnemyBodyTest, DeathCountsAndDropsOnceThenTheBodyGoesAfterOneSecond) {
    BattleRig rig;
    int updates = 0;
    GameObject& listener = rig.runtime.CreateObject("listener");
    // The subscription is made before the killing hit, so the counter sees each update the death
    // raises.
    GlobalEventManager::OnLevelUIUpdate.Subscribe(listener, [&updates] { ++updates; });

    Enemy& enemy = rig.Spawn(TestKind(20), {4.0f, 0.0f, 0.0f});
    // The reference becomes invalid once the body is destroyed. The handle can still be asked
    // afterwards whether the enemy exists, so the last checks use it alone.
    const Handle<Enemy> handle(enemy);
    enemy.TakeDamage(25, TypeDamage::Default);  // below 0 on the killing hit
    enemy.TakeDamage(25, TypeDamage::Default);
    // 20 health less 25 gives -5. A second hit that still counted would leave -30, so this also
    // shows that the dead enemy took nothing more.
    EXPECT_EQ(enemy.curHealth, -5);
    EXPECT_EQ(GlobalVar::levelKills, 1);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(rig.ActiveCoins(), 1);
    EXPECT_EQ(rig.ActiveChests(), 0);
    // The pool keeps its idle coins in the same list, so inactive ones are skipped. Exactly one is
    // active here, and its 3 money and 7 experience are the values TestKind gives.
    for (const Handle<Money>& coin : rig.coins->moneys) {
        if (coin->gameObject().ActiveSelf()) {
            EXPECT_EQ(coin->money, 3);
            EXPECT_EQ(coin->experience, 7);
            EXPECT_NEAR(coin->transform().Position().x, 4.0f, 1e-3f) << "dropped where it stood";
        }
    }
    EXPECT_EQ(rig.registry->Count(), 1) << "the corpse stays registered";

    rig.Frames(55);  // 0.92 s
    EXPECT_TRUE(handle) << "still lying there before one second";
    EXPECT_EQ(rig.registry->Count(), 1);
    // The two waits lie on either side of the one second mark: 55 frames are 0.92 s and 65 frames
    // are 1.08 s.
    rig.Frames(10);
    EXPECT_FALSE(handle) << "destroyed one second after the death";
    EXPECT_EQ(rig.registry->Count(), 0) << "and gone from the registry";
}

// Re-used enemies (ghosts, flowers, dragons) are hidden at death and come back whole.
TEST(EnemyBodyTest, ReusedEnemyHidesAtDeathAndComesBackWhole) {
    BattleRig rig;
    // MoveToPoint makes this a re-used enemy, which is hidden and not destroyed, so the reference
    // stays good for the second Init below.
    Enemy& flower = rig.Spawn(TestKind(40), {3.0f, 0.0f, 0.0f}, AIType::MoveToPoint);
    flower.TakeDamage(40, TypeDamage::Default);
    EXPECT_FALSE(flower.gameObject().ActiveSelf()) << "hidden at once";
    EXPECT_EQ(rig.registry->Count(), 0) << "and unregistered";
    EXPECT_EQ(rig.ActiveCoins(), 1);

    // Spawn has already called Init once. This second call alone must undo the death: active
    // object, alive flag, full health, collider and the normal colour on the material.
    flower.Init(rig.player->transform(), AIType::MoveToPoint);
    EXPECT_TRUE(flower.gameObject().ActiveSelf());
    EXPECT_FALSE(flower.isDead);
    EXPECT_EQ(flower.curHealth, 40);
    EXPECT_TRUE(flower.capsuleCollider->Enabled());
    EXPECT_EQ(flower.flashEffect->material->GetColor(), flower.flashEffect->normalColor);
}

// A row of the knock-back test, where recoils says whether the movement should be busy and carry
// the hit's strength of 3, or stay at its resting value of 1.
struct RepelCase {
    const char* name;
    bool boss;
    AIType type;
    int damage;
    bool recoils;
};

TEST(EnemyBodyTest, KnockBackOnlyForLivingMobsFlowersAndDragons) {
    const RepelCase cases[] = {
        {"regular mob", false, AIType::MoveToPlayer, 10, true},
        {"dragon", false, AIType::MoveToPoint, 10, true},
        {"ghost", false, AIType::OnlyForward, 10, false},
        {"boss", true, AIType::MoveToPlayer, 10, false},
        {"killing hit", false, AIType::MoveToPlayer, 500, false},
    };
    for (const RepelCase& c : cases) {
        BattleRig rig;
        Enemy& enemy = rig.Spawn(TestKind(100, c.boss), {6.0f, 0.0f, 0.0f}, c.type);
        // No frame runs between the hit and the checks, so the recoil cannot have run out before
        // it is read. The killing row leaves 100 - 500 = -400 health and must not start one.
        enemy.TakeDamage(c.damage, TypeDamage::Default, 3.0f, 0.5f);
        EnemyMovement& movement = *enemy.enemyAI->enemyMovement.Get();
        EXPECT_EQ(enemy.curHealth, 100 - c.damage) << c.name << ": the damage is dealt";
        EXPECT_EQ(movement.isBusy, c.recoils) << c.name;
        EXPECT_FLOAT_EQ(movement.repelModif, c.recoils ? 3.0f : 1.0f) << c.name;
    }
}

TEST(EnemyBodyTest, BossBarFollowsHealthAndShowsEmptyAfterTheKillingHit) {
    BattleRig rig;
    // The cast relies on the kind being made with its boss flag set, which is what puts an
    // EnemyBoss on the copy.
    auto& boss = static_cast<EnemyBoss&>(rig.Spawn(TestKind(200, true)));
    const Image& bar = *boss.enemyBar->frontHPImage.Get();
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f) << "full at Init";
    boss.TakeDamage(50, TypeDamage::Default, 2.0f, 1.0f);
    // 200 less 50 leaves 150, and 150 / 200 is 0.75.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.75f) << "the knock-back form updates the bar too";
    boss.TakeDamage(400, TypeDamage::Default);
    EXPECT_TRUE(boss.isDead);
    // Health is now 150 - 400 = -250, so the clamped value is read, which is the share of the bar
    // that is drawn.
    EXPECT_FLOAT_EQ(bar.ClampedFill(), 0.0f) << "empty, not negative";
}

// A boss that is not the last drops a chest and neither counts as a kill nor drops a coin;
// the last one completes the level once and drops nothing.
TEST(EnemyBodyTest, BossesDropChestsAndTheLastCompletesTheLevelOnce) {
    // The rig lists two bosses whose own spawn times are never reached. Both are spawned by hand,
    // and the count of two is what keeps the first death from being the last.
    BattleRig rig(2);
    int completions = 0;
    GameObject& listener = rig.runtime.CreateObject("listener");
    GlobalEventManager::OnLevelComplete.Subscribe(listener, [&completions] { ++completions; });
    // This mob is never hit, so if it is hidden at the end, the win did it and not a death.
    Enemy& mob = rig.Spawn(TestKind(100), {3.0f, 0.0f, 3.0f});

    Enemy& first = rig.Spawn(TestKind(100, true));
    first.TakeDamage(100, TypeDamage::Default);
    EXPECT_EQ(GlobalVar::bossesKilled, 1);
    EXPECT_EQ(GlobalVar::levelKills, 0);
    EXPECT_EQ(rig.ActiveCoins(), 0);
    EXPECT_EQ(rig.ActiveChests(), 1);
    EXPECT_EQ(completions, 0);

    Enemy& last = rig.Spawn(TestKind(100, true));
    last.TakeDamage(100, TypeDamage::Default);
    // The repeated hit on the dead boss would show up as a third boss kill or a second completion
    // if it were counted.
    last.TakeDamage(100, TypeDamage::Default);
    EXPECT_EQ(GlobalVar::bossesKilled, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rig.ActiveChests(), 1) << "the last boss drops nothing";
    EXPECT_EQ(rig.ActiveCoins(), 0);
    EXPECT_FALSE(mob.gameObject().ActiveSelf()) << "the win hides every registered enemy";
    EXPECT_FALSE(last.gameObject().ActiveSelf());
    EXPECT_EQ(rig.registry->Count(), 0);
}

}  // namespace
}  // namespace gw
