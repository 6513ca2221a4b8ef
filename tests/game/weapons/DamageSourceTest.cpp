// A gun's projectiles carry the gun's damage source to every enemy they hurt.

#include <gtest/gtest.h>

#include <string>

#include "core/DamageLedger.h"
#include "game/weapons/WeaponsTestSupport.h"
#include "weapons/Gun.h"

namespace gw {
namespace {

TEST(DamageSourceTest, AGunsProjectilesCountUnderTheGunsName) {
    test::ResetWeaponStatics();
    // A fresh world for each weapon starts with its own hit log, so the hits read below belong to
    // that gun alone.
    for (const Weapon weapon : {Weapon::Pistols, Weapon::Shotguns, Weapon::Crossbows}) {
        test::WeaponsWorld w(weapon);
        w.FillPool();
        const std::string name = w.content.guns[static_cast<size_t>(weapon)].name;
        DamageSource expected = DamageSource::Other;
        test::LoggedEnemy& enemy = w.AddEnemy({4.0f, 0.0f, 0.0f});
        Gun& gun = w.AddGun(weapon, {0.0f, 1.0f, 0.0f});
        ASSERT_TRUE(DamageLedger::Battle().Find(name, expected)) << name;
        EXPECT_EQ(gun.damageSource, expected) << name;
        // Aiming one unit above the enemy's root puts the target level with the gun, which is
        // placed at height 1.
        gun.Shot(enemy.transform().Position() + Vec3{0.0f, 1.0f, 0.0f});
        w.Frames(60);
        // Without this stop an empty log would let the loop below pass with nothing compared.
        ASSERT_FALSE(w.log.hits.empty()) << name << ": the shot hit";
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.source, expected) << name;
        }
    }
}

}  // namespace
}  // namespace gw
