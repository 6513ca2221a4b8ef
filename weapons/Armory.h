#pragma once
// The battle's armory: picks the selected gun's data at battle start and hands out the
// pooled projectiles the guns fire.
//
// Usage (the player hub, at battle start, in this order):
//   armory.LoadPlayerWeapon();                          // the save record's selected gun
//   hands.ChangeWeapons(armory.GetCurrentGunTemplate()); // also readies the bullet pool
//   buffs.LoadNewBuffs(armory.GetCurrentGunBuffs());

#include <vector>

#include "core/GameEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Template.h"
#include "weapons/GunData.h"

namespace gw {

class Bullet;
class PoolBullets;

class Armory : public Component {
  public:
    Weapon playerWeapon = Weapon::Pistols;
    std::vector<GunData> gunDatas;  // one per Weapon value, in that order
    Handle<PoolBullets> poolBullets;

    // playerWeapon = the save record's selected gun (kept when there is no boot object).
    void LoadPlayerWeapon();
    const Template& GetCurrentGunTemplate();
    const std::vector<Template>& GetCurrentGunBuffs() const;
    const GunData& GetCurrentGunData() const;
    const Template& GetNewGun(Weapon weapon);
    Bullet* SpawnBullet();
    Bullet* SpawnLittleBuddyBullet();

  private:
    const GunData& DataOf(Weapon weapon) const;
};

}  // namespace gw
