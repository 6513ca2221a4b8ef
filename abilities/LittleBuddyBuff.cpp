/*
 * Builds a hidden companion at set-up and, on each activation, casts a ray fan from its position
 * and passes the hit point to it as a shot. ReadContent has to run before SetUpPools, which copies
 * the offsets and bullet values into the built objects. OnStart links the battle's bullet pool to
 * the companion, the first level shows it, and Reset hides it again. The companion is held through
 * a handle that each method checks before use.
 */
#include "abilities/LittleBuddyBuff.h"

#include "core/GlobalEventManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "player/Player.h"
#include "weapons/Armory.h"
#include "weapons/Bullet.h"

namespace gw {
namespace {

// The sight fan every active ability casts: nearly all the way round.
constexpr float kFov = 345.0f;
constexpr int32_t kRayCount = 24;

}  // namespace

void LittleBuddyBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    viewDistance = levels.Float("viewDistance", 0.1f, 100.0f);
    bulletSpeed = levels.Float("bulletSpeed", 0.1f, 1000.0f);
    bulletTimeAlive = levels.Float("bulletTimeAlive", 0.01f, 60.0f);
    const ContentNode look = root.Object("look");
    hoverOffset = look.Vector3("hoverOffset");
    leftBladeOffset = look.Vector3("leftBladeOffset");
    rightBladeOffset = look.Vector3("rightBladeOffset");
    gunOffset = look.Vector3("gunOffset");
    muzzleOffset = look.Vector3("muzzleOffset");
    RequireModel(root, "body");
    RequireModel(root, "blade");
    RequireModel(root, "gun");
}

void LittleBuddyBuff::SetUpPools(const AbilitySetUp& setUp) {
    Runtime& runtime = setUp.runtime;
    GameObject& root = runtime.CreateObject("LittleBuddy", &setUp.poolParent.transform());
    // The follow point sits on the ground with the character; the drone hovers above it.
    GameObject& hover = runtime.CreateObject("Hover", &root.transform());
    hover.transform().SetLocalPosition(hoverOffset);
    GameObject& rotator = runtime.CreateObject("Rotator", &hover.transform());
    setUp.BuildModel(rotator, "body");
    GameObject& left = runtime.CreateObject("LeftBlade", &rotator.transform());
    left.transform().SetLocalPosition(leftBladeOffset);
    setUp.BuildModel(left, "blade");
    GameObject& right = runtime.CreateObject("RightBlade", &rotator.transform());
    right.transform().SetLocalPosition(rightBladeOffset);
    setUp.BuildModel(right, "blade");
    GameObject& gunObject = runtime.CreateObject("Gun", &rotator.transform());
    gunObject.transform().SetLocalPosition(gunOffset);
    setUp.BuildModel(gunObject, "gun");
    GameObject& muzzle = runtime.CreateObject("Muzzle", &gunObject.transform());
    muzzle.transform().SetLocalPosition(muzzleOffset);

    auto& gun = gunObject.AddComponent<LittleBuddyGun>();
    gun.startPosition = muzzle;
    gun.bulletSpeed = bulletSpeed;
    gun.bulletTimeAlive = bulletTimeAlive;
    // Only a starting value: Activate passes the current level's damage with each shot.
    gun.damage = damage[0];
    gun.damageSource = damageSource;
    if (ParticleSystem* flash = setUp.BuildEffect(muzzle, "muzzleFlash")) {
        gun.muzzleFlash = *flash;
    }

    auto& buddy = root.AddComponent<LittleBuddy>();
    buddy.gun = gun;
    buddy.rotator = rotator;
    buddy.gunTransform = gunObject;
    buddy.leftBlade = left;
    buddy.rightBlade = right;
    littleBuddy = buddy;
    // Hidden until LevelUpActivate shows it on the first level.
    root.SetActive(false);
}

void LittleBuddyBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    ListenForBattleEnd();
    // The companion's bullets are made with the battle, not when the card is taken.
    const Player* player = Player::instance.Get();
    Armory* armory = player ? player->GetArmory() : nullptr;
    PoolBullets* pool = armory ? armory->poolBullets.Get() : nullptr;
    if (LittleBuddy* buddy = littleBuddy.Get(); buddy && pool) {
        // BattleEnded reaches the bullets through this link, so without it there is nothing to
        // hide.
        buddy->poolBullets = *pool;
        pool->CreateLittleBuddyBullets();
    }
}

void LittleBuddyBuff::LevelUpActivate() {
    const int32_t before = level;
    ++level;
    // Only the step up from 0 shows the companion; going from 1 to 2 changes just the level.
    if (before <= 0) {
        if (LittleBuddy* buddy = littleBuddy.Get()) {
            buddy->Show();
        }
    }
}

void LittleBuddyBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void LittleBuddyBuff::Activate() {
    Player* player = Player::instance.Get();
    LittleBuddy* buddy = littleBuddy.Get();
    if (!player || !buddy) {
        return;
    }
    Vec3 hit;
    // The fan starts at the companion, not the character, so reach is measured from where the shot
    // leaves. The false picks the nearest enemy, where the rocket passes true for a random one.
    if (!player->Raycasting(viewDistance, kFov, kRayCount, false, buddy->transform().Position(),
                            hit)) {
        return;  // nobody in the companion's sight: the shot is lost
    }
    buddy->FireToTarget(hit, AtLevel(damage));
}

void LittleBuddyBuff::Reset() {
    Buff::Reset();
    // The companion stays hidden until the level next rises from 0.
    if (LittleBuddy* buddy = littleBuddy.Get()) {
        buddy->Hide();
    }
}

void LittleBuddyBuff::BattleEnded() {
    StopAllSequences();
    LittleBuddy* buddy = littleBuddy.Get();
    PoolBullets* pool = buddy ? buddy->poolBullets.Get() : nullptr;
    if (pool) {
        pool->littleBuddyBullets.ForEach([](Bullet& b) { b.HideObject(); });
    }
}

}  // namespace gw
