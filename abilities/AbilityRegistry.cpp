/*
 * Finds abilities by scanning AbilityList() from the front, so the first match wins; the returned
 * pointer refers to an entry of that function's static list, so the caller never frees it.
 */
#include "abilities/AbilityRegistry.h"

#include "abilities/Buff.h"

namespace gw {

const AbilityDef* FindAbility(std::string_view name) {
    for (const AbilityDef& def : AbilityList()) {
        if (def.name == name) {
            return &def;
        }
    }
    return nullptr;
}

const AbilityDef* FindAbilityByClass(std::string_view className) {
    for (const AbilityDef& def : AbilityList()) {
        if (def.className == className) {
            return &def;
        }
    }
    return nullptr;
}

std::string KnownAbilityNames() {
    std::string names;
    for (const AbilityDef& def : AbilityList()) {
        // Written before a name once there is text, so no comma trails.
        if (!names.empty()) {
            names += ", ";
        }
        names += def.name;
    }
    return names;
}

}  // namespace gw
