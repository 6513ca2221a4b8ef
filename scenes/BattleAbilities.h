#pragma once
// The abilities of the battle scene: one scene object per ability of AbilityList() under
// an "Abilities" object, each with its content and its pools, in the controller's arrays
// by kind; the gun upgrades as templates in the armory's gun data; the controller in the
// player hub. The card menu and the icon lines are added by BuildCardMenu.
//
// Usage:
//   AbilitiesContent content;
//   LoadAbilitiesContent(ContentFolder(), content, error);
//   BattleAbilityObjects made = BuildAbilityObjects(runtime, content, setUpLayers);
//   armory.gunDatas[w].gunBuffs = MakeGunBuffTemplates(content, names, error);

#include <functional>
#include <string>
#include <vector>

#include "abilities/BuffContent.h"
#include "platform/runtime/Template.h"

namespace gw {

class BuffController;
class GameObject;
class MeshRenderer;
class Runtime;
struct BattleScene;

struct AbilityLayers {
    int abilityLayer = 0;
    int projectileLayer = 0;
    uint32_t enemyMask = 0;
};

struct BattleAbilityObjects {
    GameObject* root = nullptr;   // "Abilities": every ability's object, the gun upgrades' parent
    GameObject* pools = nullptr;  // the abilities' pooled objects
    BuffController* controller = nullptr;
};

// The ability content with each ability's models checked by the model kit.
bool LoadBattleAbilitiesContent(const std::string& folder, AbilitiesContent& out,
                                std::string& error);
// The model kit's check of one "models" entry, with the names of the file's palette.
void CheckAbilityModel(const ContentNode& model, const std::vector<std::string>& paints);

// The model seam of one ability (AbilitySetUp::modelBuilder): draws entries of its
// "models" with the model kit, painted from its "palette" (one shared material per entry).
using AbilityModelBuilder =
    std::function<MeshRenderer*(GameObject& root, const ContentNode& model)>;
AbilityModelBuilder MakeAbilityModelBuilder(const ContentNode& abilityContent);

// Must run inside a build scope. Abilities whose content is missing are left out.
BattleAbilityObjects BuildAbilityObjects(Runtime& runtime, const AbilitiesContent& content,
                                         const AbilityLayers& layers);

// A template carrying the ability of `def` with its content.
Template MakeAbilityTemplate(const AbilityDef& def, const BuffContent& content);

// The templates of the upgrades a gun file names by class, in its order. False with
// `error` naming the class when one is unknown or has no content.
bool MakeGunBuffTemplates(const AbilitiesContent& content,
                          const std::vector<std::string>& classNames, std::vector<Template>& out,
                          std::string& error);

// An ability to take at battle start, `level` times (1 to 4): `--ability NAME[:LEVEL]`.
struct StartingAbility {
    std::string name;
    int level = 1;
};
// Reads "NAME" or "NAME:LEVEL". False with `error` naming the known card abilities when
// the name is not one, or the level is not 1 to 4.
bool ParseStartingAbility(const std::string& text, StartingAbility& out, std::string& error);
// The abilities every battle of this process starts with (the command line sets them).
void SetStartingAbilities(std::vector<StartingAbility> abilities);
const std::vector<StartingAbility>& StartingAbilities();

// Every gun of `weapons` names three upgrades that exist with content; false with `error`
// naming the gun file.
struct WeaponsContent;
bool CheckGunUpgrades(const AbilitiesContent& abilities, const WeaponsContent& weapons,
                      std::string& error);

// Everything above for the battle scene: the abilities, the gun upgrade templates in the
// armory, the controller in the player hub, the card menu on the HUD, and the starting
// abilities. The content comes from the options (loaded at start), else from their
// folder; false, after logging the problem, when that does not read: the battle then
// runs without abilities.
struct BattleSceneOptions;
bool AttachBattleAbilities(Runtime& runtime, BattleScene& scene, const BattleSceneOptions& options);

}  // namespace gw
