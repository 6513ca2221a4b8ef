#pragma once
// The one list of every ability of the game. The battle builder makes one scene object per
// Active, Passive and Other ability in this order (the order of the controller's arrays,
// so of the card draw) and a template per Gun ability for the gun data; the content
// loader reads one file per entry; --ability looks names up here.
//
// Other abilities sit in BuffController::others at the places of OtherBuff, so the list
// holds the money card before the talent recovery.
//
// Usage (abilities/AbilityList.cpp, one line per ability):
//   Ability<ArmorBuff>("armor", BuffType::Passive, "ArmorBuff"),

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/BuffType.h"
#include "platform/runtime/GameObject.h"

namespace gw {

class Buff;

struct AbilityDef {
    std::string name;  // content file and --ability name
    BuffType kind = BuffType::Passive;
    std::string className;  // how the gun files name their upgrades
    Buff& (*add)(GameObject& object) = nullptr;
    std::unique_ptr<Buff> (*make)() = nullptr;  // a detached probe, for checking content
};

template <class T>
AbilityDef Ability(std::string name, BuffType kind, std::string className) {
    return {std::move(name), kind, std::move(className),
            [](GameObject& object) -> Buff& { return object.AddComponent<T>(); },
            []() -> std::unique_ptr<Buff> { return std::make_unique<T>(); }};
}

const std::vector<AbilityDef>& AbilityList();
// By --ability name or by class name; null when unknown.
const AbilityDef* FindAbility(std::string_view name);
const AbilityDef* FindAbilityByClass(std::string_view className);
// "armor, damage, …" in list order, for messages.
std::string KnownAbilityNames();

}  // namespace gw
