/*
 * Reads a weapon's JSON gun file into a GunStats and works out the armory bonuses for a stored
 * level. Parsing from text and loading from a folder both end in ReadGun, which runs the common
 * reader, then the reader for the weapon's own fields. A failed check does not stop the reading;
 * the outcome is asked of the file once, at the end. GunStats is therefore written field by field
 * even when the result is false, so callers must look at the return value before using it.
 */
#include "weapons/GunData.h"

#include <algorithm>

#include "platform/content/Content.h"

namespace gw {
namespace {

const char* WeaponName(Weapon weapon) {
    switch (weapon) {
        case Weapon::Pistols:
            return "Pistols";
        case Weapon::Shotguns:
            return "Shotguns";
        case Weapon::Crossbows:
            return "Crossbows";
    }
    // Reached only by a value outside the three enumerators; without a default label a compiler
    // can warn when a new weapon is not handled.
    return "?";
}

void ReadCommon(const ContentNode& root, Weapon expected, GunStats& out) {
    const std::string weapon = root.String("weapon");
    // An empty string skips this comparison, so the message about a mismatch always quotes a name
    // that was found.
    if (!weapon.empty() && weapon != WeaponName(expected)) {
        root.Fail("weapon", std::string("expected \"") + WeaponName(expected) + "\", found \"" +
                                weapon + "\"");
    }
    // Taken from the caller, not from the text, so the field is right even after a mismatch.
    out.weapon = expected;
    out.name = root.String("name");
    out.damage = root.Int("damage", 1, 1000000);
    out.fireRateTime = root.Float("fireRateTime", 0.01f, 60.0f);
    out.bulletSpeed = root.Float("bulletSpeed", 0.1f, 500.0f);
    out.bulletTimeAlive = root.Float("bulletTimeAlive", 0.01f, 60.0f);
    out.poolSize = root.Int("poolSize", 1, 2000);

    // Pistol and shotgun spawn regular bullets, the crossbow arrows: the pool must hand out
    // the class the gun spawns.
    const std::string projectile = root.String("projectile");
    const bool arrow = expected == Weapon::Crossbows;
    const char* wanted = arrow ? "arrow" : "regular";
    // Unlike the weapon name above, an empty string fails here too, since it equals neither word.
    if (projectile != wanted) {
        root.Fail("projectile",
                  std::string("expected \"") + wanted + "\", found \"" + projectile + "\"");
    }
    out.projectile = arrow ? ProjectileKind::Arrow : ProjectileKind::Regular;

    out.armoryBaseBuff = root.IntArray("armoryBaseBuff", 0, 100000);
    // Three is a minimum: further entries are kept, and ArmoryGunModifs scales them as well.
    if (root.Has("armoryBaseBuff") && out.armoryBaseBuff.size() < 3) {
        root.Fail("armoryBaseBuff",
                  "expected at least three bonuses (damage, interval, third stat), found " +
                      std::to_string(out.armoryBaseBuff.size()));
    }
    // Whether the interval bonus leaves a positive interval at the top level is checked
    // with the armory's table, which owns the top (content/lobby/armory.json).

    out.upgrades.clear();
    // The loop appends, so without the clear a GunStats filled twice would hold six names and fail
    // the count below.
    for (const ContentNode& name : root.Array("upgrades")) {
        out.upgrades.push_back(name.AsString());
    }
    if (root.Has("upgrades") && out.upgrades.size() != 3) {
        root.Fail("upgrades", "expected the names of three upgrade abilities, found " +
                                  std::to_string(out.upgrades.size()));
    }

    const ContentNode look = root.Object("look");
    out.muzzle = look.Vector3("muzzle");
    out.look.body = look.ColorValue("body");
    out.look.accent = look.ColorValue("accent");
    out.look.projectile = look.ColorValue("projectile");
    out.look.flash = look.ColorValue("flash");
    out.look.projectileRadius = look.Float("projectileRadius", 0.02f, 1.0f);
}

void ReadPistol(const ContentNode& root, GunStats& out) {
    out.critChance = root.Float("critChance", 0.0f, 1.0f);
}

void ReadShotgun(const ContentNode& root, GunStats& out) {
    out.bulletsPerShot = root.Int("bulletsPerShot", 0, 100);
    // The pellet disc must stay a narrow spray ahead of the character.
    out.scatter = root.Float("scatter", 1.0f, 3.0f);
    out.distanceRandomScatter = root.Float("distanceRandomScatter", 0.5f, 50.0f);
}

void ReadCrossbow(const ContentNode& root, GunStats& out) {
    out.pierce = root.Int("pierce", 1, 1000);
    // The fans of two to five arrows, by name, each with as many angles as arrows.
    const ContentNode fans = root.Object("arrowFans");
    const char* keys[] = {"two", "three", "four", "five"};
    // Slot k holds the fan of k + 2 arrows: k = 0 reads "two" and wants 2 angles, k = 3 reads
    // "five" and wants 5. The array's size bounds the loop, so `keys` needs a name for each slot.
    for (size_t k = 0; k < out.arrowFans.size(); ++k) {
        out.arrowFans[k] = fans.FloatArray(keys[k], -90.0f, 90.0f);
        if (fans.Has(keys[k]) && out.arrowFans[k].size() != k + 2) {
            fans.Fail(keys[k], "expected " + std::to_string(k + 2) + " angles, found " +
                                   std::to_string(out.arrowFans[k].size()));
        }
    }
}

}  // namespace

std::string GunFileName(Weapon weapon) {
    switch (weapon) {
        case Weapon::Pistols:
            return "guns/pistol.json";
        case Weapon::Shotguns:
            return "guns/shotgun.json";
        case Weapon::Crossbows:
            return "guns/crossbow.json";
    }
    return "guns/pistol.json";
}

namespace {
// The common end of parsing and loading. `error` is cleared on success, so a caller may reuse one
// string for several guns without seeing an old message.
bool ReadGun(const ContentFile& file, Weapon expected, GunStats& out, std::string& error) {
    const ContentNode root = file.Root();
    ReadCommon(root, expected, out);
    switch (expected) {
        case Weapon::Pistols:
            ReadPistol(root, out);
            break;
        case Weapon::Shotguns:
            ReadShotgun(root, out);
            break;
        case Weapon::Crossbows:
            ReadCrossbow(root, out);
            break;
    }
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    error.clear();
    return true;
}
}  // namespace

bool ParseGunStats(const std::string& text, const std::string& fileName, Weapon expected,
                   GunStats& out, std::string& error) {
    // The temporary ContentFile lives until the whole expression ends, so the nodes ReadGun takes
    // from it stay usable throughout.
    return ReadGun(ContentFile::Parse(text, fileName), expected, out, error);
}

bool LoadGunStats(const std::string& folder, Weapon weapon, GunStats& out, std::string& error) {
    // The slash is added here, so `folder` is given without one at its end.
    return ReadGun(ContentFile::Load(folder + "/" + GunFileName(weapon)), weapon, out, error);
}

bool LoadGunStats(Weapon weapon, GunStats& out, std::string& error) {
    return LoadGunStats(ContentFolder(), weapon, out, error);
}

std::vector<int32_t> ArmoryGunModifs(const std::vector<int32_t>& baseBuff, int32_t storedLevel) {
    std::vector<int32_t> modifs(baseBuff.size(), 0);
    // Level 1 gives no steps, and a level of 0 or less is held at none instead of turning the
    // bonuses negative.
    const int32_t steps = std::max(storedLevel - 1, 0);
    for (size_t b = 0; b < baseBuff.size(); ++b) {
        // A base of {3, 1, 20} at level 4 has 3 steps and gives {9, 3, 60}. The largest base a
        // file may hold, 100000, gives 5,000,000 at level 51, well within int32_t.
        modifs[b] = baseBuff[b] * steps;
    }
    return modifs;
}

}  // namespace gw
