// Every ability of the game, one line each. The battle makes them in this order: it is the
// order of the controller's arrays and so of the card draw. The fillers keep the order of
// OtherBuff (money first). Gun upgrades become templates that the gun files name by class.
#include "abilities/AbilityRegistry.h"
#include "abilities/ArmorBuff.h"
#include "abilities/BoomerangBuff.h"
#include "abilities/CocktailThrowerBuff.h"
#include "abilities/CrossbowAmmoBuff.h"
#include "abilities/CrossbowAtkBuff.h"
#include "abilities/CrossbowPierceBuff.h"
#include "abilities/DamageUpBuff.h"
#include "abilities/FireBootsBuff.h"
#include "abilities/GainExpBuff.h"
#include "abilities/HPBuff.h"
#include "abilities/KnivesBuff.h"
#include "abilities/LaserBuff.h"
#include "abilities/LittleBuddyBuff.h"
#include "abilities/MagneticBuff.h"
#include "abilities/MagnifierBuff.h"
#include "abilities/MoneyBuff.h"
#include "abilities/MoreGoldBuff.h"
#include "abilities/MultishotBuff.h"
#include "abilities/PistolASPDBuff.h"
#include "abilities/PistolATKBuff.h"
#include "abilities/PistolCRITBuff.h"
#include "abilities/RecoveryBuff.h"
#include "abilities/RocketBuff.h"
#include "abilities/SandglassBuff.h"
#include "abilities/SawsBuff.h"
#include "abilities/ShieldBuff.h"
#include "abilities/ShotgunASPDBuff.h"
#include "abilities/ShotgunATKBuff.h"
#include "abilities/ShotgunAmmoBuff.h"
#include "abilities/SoulCollectorBuff.h"
#include "abilities/TalentRecoveryBuff.h"

namespace gw {

const std::vector<AbilityDef>& AbilityList() {
    static const std::vector<AbilityDef> list = {
        // Active: the abilities that act by themselves.
        Ability<KnivesBuff>("knives", BuffType::Active, "KnivesBuff"),
        Ability<MultishotBuff>("multishot", BuffType::Active, "MultishotBuff"),
        Ability<BoomerangBuff>("boomerang", BuffType::Active, "BoomerangBuff"),
        Ability<SawsBuff>("saws", BuffType::Active, "SawsBuff"),
        Ability<CocktailThrowerBuff>("cocktail", BuffType::Active, "CocktailThrowerBuff"),
        Ability<FireBootsBuff>("fire-boots", BuffType::Active, "FireBootsBuff"),
        Ability<LaserBuff>("laser", BuffType::Active, "LaserBuff"),
        Ability<RocketBuff>("rocket", BuffType::Active, "RocketBuff"),
        Ability<LittleBuddyBuff>("little-buddy", BuffType::Active, "LittleBuddyBuff"),
        Ability<SoulCollectorBuff>("soul-collector", BuffType::Active, "SoulCollectorBuff"),

        // Passive: the stat abilities and the shield.
        Ability<ArmorBuff>("armor", BuffType::Passive, "ArmorBuff"),
        Ability<DamageUpBuff>("damage", BuffType::Passive, "DamageUpBuff"),
        Ability<GainExpBuff>("exp", BuffType::Passive, "GainExpBuff"),
        Ability<HPBuff>("hp", BuffType::Passive, "HPBuff"),
        Ability<MagneticBuff>("magnet", BuffType::Passive, "MagneticBuff"),
        Ability<MagnifierBuff>("magnifier", BuffType::Passive, "MagnifierBuff"),
        Ability<MoreGoldBuff>("gold", BuffType::Passive, "MoreGoldBuff"),
        Ability<RecoveryBuff>("recovery", BuffType::Passive, "RecoveryBuff"),
        Ability<SandglassBuff>("sandglass", BuffType::Passive, "SandglassBuff"),
        Ability<ShieldBuff>("shield", BuffType::Passive, "ShieldBuff"),

        // Gun: the three upgrades of each gun.
        Ability<PistolATKBuff>("pistol-atk", BuffType::Gun, "PistolATKBuff"),
        Ability<PistolASPDBuff>("pistol-aspd", BuffType::Gun, "PistolASPDBuff"),
        Ability<PistolCRITBuff>("pistol-crit", BuffType::Gun, "PistolCRITBuff"),
        Ability<ShotgunATKBuff>("shotgun-atk", BuffType::Gun, "ShotgunATKBuff"),
        Ability<ShotgunASPDBuff>("shotgun-aspd", BuffType::Gun, "ShotgunASPDBuff"),
        Ability<ShotgunAmmoBuff>("shotgun-ammo", BuffType::Gun, "ShotgunAmmoBuff"),
        Ability<CrossbowAtkBuff>("crossbow-atk", BuffType::Gun, "CrossbowAtkBuff"),
        Ability<CrossbowAmmoBuff>("crossbow-ammo", BuffType::Gun, "CrossbowAmmoBuff"),
        Ability<CrossbowPierceBuff>("crossbow-pierce", BuffType::Gun, "CrossbowPierceBuff"),

        // Other: the fillers, at the places of OtherBuff.
        Ability<MoneyBuff>("money", BuffType::Other, "MoneyBuff"),
        Ability<TalentRecoveryBuff>("talent-recovery", BuffType::Other, "TalentRecoveryBuff"),
    };
    return list;
}

}  // namespace gw
