/*
 * Picks the weapon settings from content already loaded or from disk, builds the armory and then
 * the character's arms, and hands both to the player. A failed read is logged and the build goes
 * on with what `content` holds, so the return value only tells whether the read worked. The
 * character and its rig must exist before the call, since the arms are built on them.
 */
#include "scenes/BattleWeapons.h"

#include <string>

#include "core/GameManager.h"
#include "platform/content/Content.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/BattleScene.h"
#include "scenes/GameContent.h"
#include "scenes/GunModels.h"
#include "scenes/Layers.h"
#include "weapons/Armory.h"
#include "weapons/HandController.h"

namespace gw {

bool AttachBattleWeapons(Runtime& runtime, BattleScene& scene, const BattleSceneOptions& options) {
    WeaponsContent content;
    bool ok = true;
    if (options.content) {
        content = options.content->weapons;
    } else {
        std::string error;
        const std::string folder =
            options.contentFolder.empty() ? ContentFolder() : options.contentFolder;
        ok = LoadWeaponsContent(folder, content, error);
        if (!ok) {
            Log::Error(error);
        }
    }
    // The pool's regular bullet takes the look of the gun the save record will select.
    Weapon selected = Weapon::Pistols;
    if (const GameManager* boot = GameManager::instance.Get()) {
        const int gun = boot->saveData.selectedGun;
        // A saved number outside the enum keeps Pistols: -1 or the enum's count itself fails this
        // test, so the cast only meets real weapons.
        if (gun >= 0 && gun < EnumCount<Weapon>::value) {
            selected = static_cast<Weapon>(gun);
        }
    }
    Armory& armory = BuildArmory(runtime, content, selected, layers::Projectile);

    const CharacterRig& rig = scene.rig;
    HandController& arms = BuildArms(*scene.character, *rig.rotator,
                                     {rig.left.shoulder, rig.left.elbow, rig.left.hand},
                                     {rig.right.shoulder, rig.right.elbow, rig.right.hand},
                                     content.leftArm, content.rightArm, rig.neck, rig.head);
    // Without a player the armory and arms are still built, just not linked.
    if (Player* player = scene.player) {
        player->armory = armory;
        player->handController = arms;
    }
    return ok;
}

}  // namespace gw
