/*
 * Builds the fixtures of the ability tests: clean battle statics, the shipped content, and a whole
 * battle with character, HUD, abilities, controller and card menu. The battle resets the statics
 * first, writes the talents over them, builds and links its objects in one build scope, and steps
 * the world once so that the starts run before the gun upgrades are loaded. The statics outlive a
 * battle, so its destructor resets them again for the next test.
 */
#include "game/abilities/AbilityTestSupport.h"

#include <stdexcept>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/content/Content.h"
#include "platform/ui/Label.h"
#include "player/Player.h"
#include "scenes/CardMenu.h"
#include "scenes/Layers.h"
#include "scenes/UiKit.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace gw::abilitytest {

void ResetAbilityStatics(uint32_t seed) {
    playertest::ResetBattleStatics(seed);
    // Ten entries keep index 9 valid, the highest talent the battle set-up reads.
    GlobalVar::talentModifs.assign(10, 0);
    GamePause::ClearHolders();
    GamePause::isUnpausing = false;
    GamePause::time = 0.0f;
}

const AbilitiesContent& Shipped() {
    // The static is filled on the first call. A failed load throws out of the initializer, which
    // leaves the static unset, so the next call reads the files again.
    static const AbilitiesContent content = [] {
        AbilitiesContent c;
        std::string error;
        if (!LoadAbilitiesContent(ContentFolder(), c, error)) {
            throw std::runtime_error("shipped ability content: " + error);
        }
        return c;
    }();
    return content;
}

void ReadyShipped(Buff& buff, const std::string& name, Runtime& runtime, GameObject& pools,
                  uint32_t enemyMask) {
    // The pointer leads into the static content, which lives until the program ends, so the
    // ability cannot outlive what it was given.
    const BuffContent* c = Shipped().Find(name);
    if (!c) {
        throw std::runtime_error("no shipped content for " + name);
    }
    buff.ApplyContent(*c);
    buff.ReadContent(c->file.Root());
    const AbilitySetUp setUp{runtime,
                             pools,
                             test::kProjectileLayer,
                             test::kProjectileLayer,
                             enemyMask,
                             c->file.Root(),
                             MakeAbilityModelBuilder(c->file.Root())};
    buff.SetUpPools(setUp);
}

void Ticker::OnFrame() {
    // The two ways of ticking are independent: an ability listed here and also taken through the
    // controller would tick twice a frame.
    for (Buff* buff : buffs) {
        buff->Working();
    }
    if (controller) {
        controller->WorkOn();
    }
}

AbilityBattle::AbilityBattle(uint32_t seed, std::vector<int32_t> talents) {
    ResetAbilityStatics(seed);
    // A list that is given needs at least ten entries, since index 9 is read below. An empty one
    // leaves the values of the reset in place.
    if (!talents.empty()) {
        GlobalVar::talentModifs = talents;
        // The battle set-up copies the talents into the modifiers.
        GlobalVar::armorModifBuff = static_cast<float>(talents[1]);
        GlobalVar::talentRecoveryBuff = talents[3];
        GlobalVar::reducesCDModifBuff = talents[5];
        GlobalVar::sizeAbilityModifBuff = static_cast<float>(talents[6]);
        GlobalVar::goldGainModifBuff = static_cast<float>(talents[9]);
    }
    character = playertest::MakeCharacter(world.runtime);
    {
        Runtime::BuildScope scope(world.runtime);
        // Eases time back after the card menu, as the battle scene does.
        world.runtime.CreateObject("GamePause").AddComponent<GamePause>();
        const UiKit kit(LoadUiStylesOrShipped());
        hud = BuildBattleHud(world.runtime, HudContent{}, kit);
        made = BuildAbilityObjects(world.runtime, Shipped(),
                                   {layers::Ability, layers::Projectile, layers::EnemyMask});
        controller = made.controller;
        CardMenuContent look;
        std::string error;
        if (!LoadCardMenuContent(ContentPath("abilities/cards.json"), look, error)) {
            throw std::runtime_error(error);
        }
        ui = &BuildCardMenu(world.runtime, hud, look, kit);
        // Both links must stand before the first step, because the hub's start resets the
        // controller it finds through the player.
        controller->buffUI = *ui;
        character.player->buffController = *controller;
    }
    world.Step();  // every start: the hub resets the controller, abilities subscribe
    // The pistol's upgrades, as the hub loads them from the armory.
    std::vector<Template> guns;
    std::string error;
    if (!MakeGunBuffTemplates(Shipped(), {"PistolATKBuff", "PistolASPDBuff", "PistolCRITBuff"},
                              guns, error)) {
        throw std::runtime_error(error);
    }
    controller->LoadNewBuffs(guns);
}

AbilityBattle::~AbilityBattle() {
    ResetAbilityStatics();
}

// Returns the first ability with that name and throws when there is none, so a misspelt name fails
// with the name in the message and the reference is never null.
Buff& AbilityBattle::Find(const std::string& name) const {
    for (Buff* buff : controller->AllBuffs()) {
        if (buff->abilityName == name) {
            return *buff;
        }
    }
    throw std::runtime_error("no ability " + name);
}

std::vector<std::string> AbilityBattle::CardTexts() const {
    std::vector<std::string> texts;
    for (const Handle<AbilityBox>& box : ui->abilityBoxes) {
        texts.push_back(box->abilityDescriptionTMP->GetText());
    }
    return texts;
}

std::vector<std::string> AbilityBattle::CardTitles() const {
    std::vector<std::string> titles;
    for (const Handle<AbilityBox>& box : ui->abilityBoxes) {
        titles.push_back(box->abilityNameTMP->GetText());
    }
    return titles;
}

}  // namespace gw::abilitytest
