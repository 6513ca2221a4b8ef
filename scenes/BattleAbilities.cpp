#include "scenes/BattleAbilities.h"

#include "abilities/AbilityRegistry.h"
#include "abilities/Buff.h"
#include "abilities/BuffController.h"
#include "platform/runtime/Runtime.h"

namespace gw {

Template MakeAbilityTemplate(const AbilityDef& def, const BuffContent& content) {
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

    const AbilitySetUp setUp{runtime, *made.pools, layers.abilityLayer, layers.projectileLayer,
                             layers.enemyMask};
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

}  // namespace gw
