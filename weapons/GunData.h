#pragma once
// A gun's data asset and the content file it is authored in.
//
// GunData is what the armory hands out at battle start: the template whose copy each arm
// holds, and the templates of the gun's three upgrade cards. GunStats is the gun file of
// content/guns/: the numbers the template's Gun is built with, the pool size, the armory
// card's bonus per level and the look of the model and its projectile.
//
// Usage:
//   GunStats stats;
//   std::string error;
//   if (!LoadGunStats(Weapon::Shotguns, stats, error)) { report(error); }
//   GlobalVar::armoryGunModif = ArmoryGunModifs(stats.armoryBaseBuff, storedLevel);

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Template.h"

namespace gw {

struct GunData {
    Template gunPrefab;              // carries a Gun
    std::vector<Template> gunBuffs;  // the gun's three upgrade abilities
    // Names of the upgrade abilities in gunBuffs' order, from the gun file: the ability
    // controller matches its templates by them.
    std::vector<std::string> gunBuffNames;
};

// Which projectile template of the bullet pool a gun fires.
enum class ProjectileKind { Regular = 0, Arrow = 1 };

struct GunLook {
    Color body;
    Color accent;
    Color projectile;
    Color flash;
    float projectileRadius = 0.12f;  // of the projectile's trigger sphere, world units
};

struct GunStats {
    Weapon weapon = Weapon::Pistols;
    std::string name;  // shown on cards and in the bot's report

    int32_t damage = 1;
    float fireRateTime = 1.0f;  // seconds between shots
    float bulletSpeed = 10.0f;  // world units per second
    float bulletTimeAlive = 1.0f;

    ProjectileKind projectile = ProjectileKind::Regular;
    int32_t poolSize = 50;  // projectiles in the gun's pool ring

    // Bonus per armory level of the card's stat lines: damage %, fire interval %, third stat
    // (pistol: critical multiplier %; shotgun and crossbow: hundredths of a pellet / pierce).
    std::vector<int32_t> armoryBaseBuff;
    std::vector<std::string> upgrades;

    // Pistol.
    float critChance = 0.25f;
    // Shotgun.
    int32_t bulletsPerShot = 6;
    float scatter = 1.5f;
    float distanceRandomScatter = 6.0f;
    // Crossbow.
    int32_t pierce = 1;
    // Fans of two to five arrows, degrees from the aim.
    std::array<std::vector<float>, 4> arrowFans;

    Vec3 muzzle{0.0f, 0.0f, 0.4f};  // local position of the muzzle on the model
    GunLook look;
};

// content/guns/<name>.json for the weapon: pistol, shotgun, crossbow.
std::string GunFileName(Weapon weapon);

// Reads and checks a gun file. On failure `error` names the file, the field and what was
// expected, and `out` holds defaults for the fields that could not be read.
bool ParseGunStats(const std::string& text, const std::string& fileName, Weapon expected,
                   GunStats& out, std::string& error);
// From the content folder `folder`; the second form from the game's content folder.
bool LoadGunStats(const std::string& folder, Weapon weapon, GunStats& out, std::string& error);
bool LoadGunStats(Weapon weapon, GunStats& out, std::string& error);

// The armory's modifiers for a gun at stored level `storedLevel` (1 = locked, 2 = first
// level, 51 = top): entry b = baseBuff[b] × (level − 1), never below zero.
std::vector<int32_t> ArmoryGunModifs(const std::vector<int32_t>& baseBuff, int32_t storedLevel);

}  // namespace gw
