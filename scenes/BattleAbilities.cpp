/*
 * Turns loaded ability content into the battle's objects and templates and wires them into the
 * scene. AttachBattleAbilities drives it: it picks the content, builds one object per non-gun
 * ability under the controller, fills each gun's upgrade templates, then adds the card menu and,
 * if the command line asked for any, the component that takes the starting abilities. That list is
 * shared by the whole process and must be set before the scene is built. Loading checks the models
 * with the same reader that later builds them.
 */
#include "scenes/BattleAbilities.h"

#include <charconv>

#include "abilities/AbilityRegistry.h"
#include "abilities/Buff.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "platform/content/Content.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"
#include "scenes/BattleScene.h"
#include "scenes/CardMenu.h"
#include "scenes/GameContent.h"
#include "scenes/GunModels.h"
#include "scenes/Layers.h"
#include "scenes/ModelKit.h"
#include "scenes/UiKit.h"
#include "weapons/Armory.h"

namespace gw {
namespace {

// A function-local static, so the list is made on first use and does not depend on the order in
// which globals are initialised.
std::vector<StartingAbility>& StartingList() {
    static std::vector<StartingAbility> list;
    return list;
}

// Takes the abilities of the command line once the hub has started the battle (its start
// runs first: it was made first), so they sit on the lines as if chosen from cards.
class StartingAbilitiesTaker : public Component {
  public:
    Handle<BuffController> controller;
    std::vector<StartingAbility> abilities;

    void OnStart() override {
        BuffController* buffs = controller.Get();
        if (!buffs) {
            return;
        }
        for (const StartingAbility& wanted : abilities) {
            Buff* found = nullptr;
            for (Buff* buff : buffs->AllBuffs()) {
                if (buff->abilityName == wanted.name) {
                    found = buff;
                }
            }
            if (!found) {
                Log::Warning("--ability " + wanted.name +
                             ": not in this battle (a gun upgrade of another gun?)");
                continue;
            }
            // Only active and passive abilities take an icon slot, and only when first taken, so
            // the notice below looks at level 0. For other kinds taken is computed but not used.
            const bool line =
                found->buffType == BuffType::Active || found->buffType == BuffType::Passive;
            const int32_t taken =
                found->buffType == BuffType::Active ? buffs->activeSlots : buffs->passiveSlots;
            // Trying abilities out may take more than a line holds (all ten actives at once,
            // say); the extra ones play without an icon, and the draw offers only upgrades.
            if (line && found->level == 0 && taken >= buffs->maxSlots) {
                Log::Info("--ability " + wanted.name + ": past the icon line's " +
                          std::to_string(buffs->maxSlots) + " slots, shown without an icon");
            }
            // Each ActivateBuff call stands for one card choice and is relied on to raise the
            // level, which ends the loop. A wanted level above maxLevel stops at maxLevel.
            while (found->level < wanted.level && found->level < buffs->maxLevel) {
                buffs->ActivateBuff(*found);
            }
        }
    }
};

}  // namespace

bool ParseStartingAbility(const std::string& text, StartingAbility& out, std::string& error) {
    const size_t colon = text.find(':');
    // Without a colon find returns npos, and substr then takes the whole text as the name. out is
    // written before the checks, so on failure it may hold an unusable name.
    out.name = text.substr(0, colon);
    out.level = 1;
    const AbilityDef* def = FindAbility(out.name);
    if (!def || def->kind == BuffType::Other) {
        std::string known;
        for (const AbilityDef& d : AbilityList()) {
            if (d.kind != BuffType::Other) {
                known += (known.empty() ? "" : ", ") + d.name;
            }
        }
        error = "--ability " + text + ": no such ability; known: " + known;
        return false;
    }
    if (colon != std::string::npos) {
        const std::string level = text.substr(colon + 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), value);
        // The end check refuses trailing characters that from_chars leaves unread, as in 3x. Empty
        // text after the colon fails through ec, and so does +2, because from_chars takes no plus
        // sign.
        if (ec != std::errc() || end != level.data() + level.size() || value < 1 || value > 4) {
            error = "--ability " + text + ": the level must be 1 to 4";
            return false;
        }
        out.level = value;
    }
    return true;
}

void SetStartingAbilities(std::vector<StartingAbility> abilities) {
    StartingList() = std::move(abilities);
}

const std::vector<StartingAbility>& StartingAbilities() {
    return StartingList();
}

bool LoadBattleAbilitiesContent(const std::string& folder, AbilitiesContent& out,
                                std::string& error) {
    return LoadAbilitiesContent(folder, out, error, CheckAbilityModel);
}

void CheckAbilityModel(const ContentNode& model, const std::vector<std::string>& paints) {
    // The parsed data is dropped; the read is done only for its checks, so a bad model shows up at
    // loading rather than when the battle builds it.
    model::ModelData data;
    model::ReadModel(model, paints, data);
}

AbilityModelBuilder MakeAbilityModelBuilder(const ContentNode& abilityContent) {
    // One material per palette entry for the whole battle: every pooled copy shares it.
    model::Palette palette;
    std::vector<std::string> paints;
    for (const AbilityPaint& paint : ReadPalette(abilityContent)) {
        palette.emplace_back(paint.name, model::Paint(paint.color, paint.emission));
        paints.push_back(paint.name);
    }
    // Captures by value, so the builder keeps the palette and paint names after this function
    // returns and needs only the node it is handed.
    return [palette, paints](GameObject& root, const ContentNode& node) -> MeshRenderer* {
        model::ModelData data;
        model::ReadModel(node, paints, data);
        return model::BuildModel(root, data, palette);
    };
}

Template MakeAbilityTemplate(const AbilityDef& def, const BuffContent& content) {
    // def is held by reference and must outlive the template; content is copied, so the template
    // does not depend on the caller's object staying alive.
    return Template(def.className, [&def, content](GameObject& root) {
        Buff& buff = def.add(root);
        buff.ApplyContent(content);
        buff.ReadContent(content.file.Root());
    });
}

BattleAbilityObjects BuildAbilityObjects(Runtime& runtime, const AbilitiesContent& content,
                                         const AbilityLayers& layers) {
    BattleAbilityObjects made;
    GameObject& root = runtime.CreateObject("Abilities");
    made.root = &root;
    made.pools = &runtime.CreateObject("AbilityPools");
    auto& controller = root.AddComponent<BuffController>();
    controller.gunBuffsParent = root;
    made.controller = &controller;

    // Sized up front with empty handles so that Other abilities can be assigned by index; a place
    // that no ability fills stays empty.
    controller.others.assign(static_cast<size_t>(EnumCount<OtherBuff>::value), Handle<Buff>());
    int otherPlace = 0;
    for (const AbilityDef& def : AbilityList()) {
        const BuffContent* c = content.Find(def.name);
        if (!c || def.kind == BuffType::Gun) {
            continue;  // gun upgrades are made per battle from the gun's templates
        }
        GameObject& object = runtime.CreateObject(def.className, &root.transform());
        Buff& buff = def.add(object);
        buff.ApplyContent(*c);
        buff.ReadContent(c->file.Root());
        const AbilitySetUp setUp{runtime,
                                 *made.pools,
                                 layers.abilityLayer,
                                 layers.projectileLayer,
                                 layers.enemyMask,
                                 c->file.Root(),
                                 MakeAbilityModelBuilder(c->file.Root())};
        // Comes after ApplyContent and ReadContent, so the ability already holds its own values
        // when it makes its pooled objects.
        buff.SetUpPools(setUp);
        switch (def.kind) {
            case BuffType::Active:
                controller.active.emplace_back(buff);
                break;
            case BuffType::Passive:
                controller.passive.emplace_back(buff);
                break;
            case BuffType::Other:
                if (otherPlace < EnumCount<OtherBuff>::value) {
                    controller.others[static_cast<size_t>(otherPlace)] = buff;
                }
                ++otherPlace;
                break;
            case BuffType::Gun:
                break;
        }
    }
    return made;
}

bool MakeGunBuffTemplates(const AbilitiesContent& content,
                          const std::vector<std::string>& classNames, std::vector<Template>& out,
                          std::string& error) {
    // Templates keep the order of classNames. On failure out holds those made before the bad name,
    // so only the return value tells whether the list is complete.
    out.clear();
    for (const std::string& name : classNames) {
        const AbilityDef* def = FindAbilityByClass(name);
        const BuffContent* c = def ? content.Find(def->name) : nullptr;
        if (!def || def->kind != BuffType::Gun || !c) {
            error = "upgrades: no gun upgrade ability of class \"" + name + "\"";
            return false;
        }
        out.push_back(MakeAbilityTemplate(*def, *c));
    }
    return true;
}

bool CheckGunUpgrades(const AbilitiesContent& abilities, const WeaponsContent& weapons,
                      std::string& error) {
    for (const GunStats& gun : weapons.guns) {
        // Built only to see whether they can be, then thrown away; the first gun that fails ends
        // the check, and its file name is put before the message.
        std::vector<Template> templates;
        if (!MakeGunBuffTemplates(abilities, gun.upgrades, templates, error)) {
            error = GunFileName(gun.weapon) + ": " + error;
            return false;
        }
    }
    return true;
}

bool AttachBattleAbilities(Runtime& runtime, BattleScene& scene,
                           const BattleSceneOptions& options) {
    AbilitiesContent loaded;
    CardMenuContent loadedMenu;
    // Points at preloaded content when there is some, else at the locals filled below, so nothing
    // is copied here and the later steps treat both cases alike. The locals last only until this
    // function returns.
    const AbilitiesContent* content = options.content ? &options.content->abilities : &loaded;
    const CardMenuContent* menu = options.content ? &options.content->cardMenu : &loadedMenu;
    std::string error;
    bool ok = true;
    if (!options.content) {
        const std::string folder =
            options.contentFolder.empty() ? ContentFolder() : options.contentFolder;
        // Leaves before anything is created, whereas a failed card menu below only marks the
        // result false and the build goes on.
        if (!LoadBattleAbilitiesContent(folder, loaded, error)) {
            Log::Error(error);
            return false;
        }
        if (!LoadCardMenuContent(folder + "/abilities/cards.json", loadedMenu, error)) {
            Log::Error(error);
            ok = false;
        }
    }
    const BattleAbilityObjects made = BuildAbilityObjects(
        runtime, *content, {layers::Ability, layers::Projectile, layers::EnemyMask});
    Player* player = scene.player;
    if (player) {
        player->buffController = *made.controller;
    }
    if (Armory* armory = player ? player->armory.Get() : nullptr) {
        // A gun whose upgrades fail is logged and the next ones are still tried.
        for (GunData& gun : armory->gunDatas) {
            if (!MakeGunBuffTemplates(*content, gun.gunBuffNames, gun.gunBuffs, error)) {
                Log::Error("gun content: " + error);
                ok = false;
            }
        }
    }
    const UiKit kit(options.content ? options.content->ui
                                    : LoadUiStylesOrShipped(options.contentFolder));
    BuffUI& ui = BuildCardMenu(runtime, scene.hud, *menu, kit);
    made.controller->buffUI = ui;

    // The taker works from its own copy of the list and acts in OnStart, so nothing is activated
    // while the scene is still being built.
    if (!StartingList().empty()) {
        auto& taker = made.root->AddComponent<StartingAbilitiesTaker>();
        taker.controller = *made.controller;
        taker.abilities = StartingList();
    }
    return ok;
}

}  // namespace gw
