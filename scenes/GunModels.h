#pragma once
// The weapons of the battle scene: the three gun templates with their models, muzzles and
// flashes, the projectile templates, the armory with its bullet pool, and the character's
// two arms (the Hand components on the rigged arms, their IK targets and rest points).
//
// Usage (the battle scene builder):
//   WeaponsContent guns;
//   if (!LoadWeaponsContent(guns, error)) { ... }
//   Armory& armory = BuildArmory(runtime, guns, GlobalVar::IntValue(selected), layer);
//   HandController& arms = BuildArms(character, rotator, left, right, guns.leftArm,
//                                    guns.rightArm);
//   player.armory = &armory; player.handController = &arms;

#include <array>
#include <string>

#include "core/GameEnums.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Template.h"
#include "weapons/GunData.h"

namespace gw {

class Armory;
class GameObject;
class HandController;
class Runtime;

// The authored values of each arm (the Hand component's content fields).
struct ArmContent {
    float fov = 200.0f;
    int32_t rayCount = 24;
    float viewDistance = 7.0f;
    float offsetAngle = 0.0f;
    float handRange = 0.6f;
    float handPositionY = 0.0f;
    Vec3 rotationHandOffset{0.0f};
};

struct WeaponsContent {
    std::array<GunStats, 3> guns;  // in Weapon order
    ArmContent leftArm;
    ArmContent rightArm;
};

// Reads guns/*.json of the content folder `folder` (the three guns and arms.json); `error`
// names the file, the field and what was expected. The second form reads the game's
// content folder.
bool LoadWeaponsContent(const std::string& folder, WeaponsContent& out, std::string& error);
bool LoadWeaponsContent(WeaponsContent& out, std::string& error);

// The gun's model alone, with no gun behind it (the lobby's character holds it).
void BuildGunModel(GameObject& root, const GunStats& stats);

// A copy carries the gun class of the stats' weapon, its model and its muzzle (with the
// flash for the pistol and the shotgun).
Template MakeGunTemplate(const GunStats& stats);
// A pooled projectile on physics layer `layer`: a RegularBullet or an ArrowBullet.
Template MakeBulletTemplate(const GunLook& look, ProjectileKind kind, int layer);

// The armory and its pool on one object of the scene. The regular bullet template takes
// the look of the selected gun (the pistol's and the shotgun's differ).
Armory& BuildArmory(Runtime& runtime, const WeaponsContent& content, Weapon selected,
                    int projectileLayer);

// The bones of one arm, from the shoulder to the hand.
struct ArmRig {
    GameObject* shoulder = nullptr;
    GameObject* elbow = nullptr;
    GameObject* hand = nullptr;
};

// Puts a Hand on each arm's shoulder (left first), with a chain IK from the shoulder to
// the hand, an IK target and a rest point in front of the body, and a gun slot in the
// hand; the HandController goes on `character`. `rotator` is the turning body, `head`
// and `neck` (optional) the head's look-at chain.
HandController& BuildArms(GameObject& character, GameObject& rotator, const ArmRig& left,
                          const ArmRig& right, const ArmContent& leftArm,
                          const ArmContent& rightArm, GameObject* neck = nullptr,
                          GameObject* head = nullptr);

}  // namespace gw
