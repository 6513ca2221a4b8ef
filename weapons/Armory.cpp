/*
 * Turns the selected weapon into its gun data and passes bullet requests on to the pool, yielding
 * null without one. Asking for a template is what fills that pool, so it has to come before the
 * first shot.
 */
#include "weapons/Armory.h"

#include "core/GameManager.h"
#include "weapons/PoolBullets.h"

namespace gw {

void Armory::LoadPlayerWeapon() {
    if (GameManager* boot = GameManager::instance.Get()) {
        playerWeapon = static_cast<Weapon>(boot->saveData.selectedGun);
    }
}

const GunData& Armory::DataOf(Weapon weapon) const {
    // Static, so the reference returned for a weapon beyond the end of gunDatas stays valid:
    // callers get an empty entry.
    static const GunData kNone;
    const auto index = static_cast<size_t>(weapon);
    return index < gunDatas.size() ? gunDatas[index] : kNone;
}

const Template& Armory::GetCurrentGunTemplate() {
    return GetNewGun(playerWeapon);
}

const Template& Armory::GetNewGun(Weapon weapon) {
    if (PoolBullets* pool = poolBullets.Get()) {
        pool->CreateNewBullets(weapon);
    }
    return DataOf(weapon).gunPrefab;
}

const std::vector<Template>& Armory::GetCurrentGunBuffs() const {
    return DataOf(playerWeapon).gunBuffs;
}

const GunData& Armory::GetCurrentGunData() const {
    return DataOf(playerWeapon);
}

Bullet* Armory::SpawnBullet() {
    PoolBullets* pool = poolBullets.Get();
    return pool ? pool->SpawnBullet() : nullptr;
}

Bullet* Armory::SpawnLittleBuddyBullet() {
    PoolBullets* pool = poolBullets.Get();
    return pool ? pool->SpawnLittleBuddyBullet() : nullptr;
}

}  // namespace gw
