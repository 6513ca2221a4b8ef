#pragma once
// The character's owner of every ability: the four arrays (every active, passive and
// filler ability of the game, and the upgrades of the equipped gun), the two lists of taken
// active and passive abilities whose positions are their slots on the icon lines, the
// once-a-frame tick, the card draw and the taking of a card.
//
// Rules:
// - At most maxSlots (6) abilities per line and no level above maxLevel (4). ActivateBuff
//   does not check either: the draws never offer a new ability for a full line nor an
//   ability at the top level.
// - The draw offers every candidate with the same chance and never shows one ability on
//   two cards; the money filler fills the places no ability can.
// - The abilities in active, passive and others belong to the battle scene; the gun
//   upgrades are made here from the gun's templates and destroyed when replaced.
//
// Usage (the player hub):
//   controller._Reset();                                 // battle start, death
//   controller.LoadNewBuffs(armory.GetCurrentGunBuffs()); // after the gun is equipped
//   controller.WorkOn();                                 // every frame while alive
//   std::vector<Buff*> cards = controller.ReturnRandomBuffs(3);  // the card menu
//   controller.ActivateBuff(*cards[0]);

#include <cstdint>
#include <vector>

#include "abilities/Buff.h"
#include "abilities/BuffType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Template.h"

namespace gw {

class BuffUI;

class BuffController : public Component {
  public:
    Handle<BuffUI> buffUI;
    std::vector<Handle<Buff>> active;
    std::vector<Handle<Buff>> passive;
    std::vector<Handle<Buff>> others;  // indexed by OtherBuff
    std::vector<Handle<Buff>> guns;    // the equipped gun's upgrades, made at battle start
    Handle<GameObject> gunBuffsParent;
    std::vector<Handle<Buff>> activeBuffsOnPlayer;
    std::vector<Handle<Buff>> passiveBuffsOnPlayer;
    int32_t activeSlots = 0;
    int32_t passiveSlots = 0;
    int32_t maxSlots = 6;
    int32_t maxLevel = 4;

    BuffController();

    void _Reset();
    void LoadNewBuffs(const std::vector<Template>& gunBuffsObjects);
    void WorkOn();
    void ActivateBuff(Buff& buff);
    // `count` cards; the list and its pointers are valid until the next draw.
    const std::vector<Buff*>& ReturnRandomBuffs(int32_t count);
    // One taken ability that can still rise, or the money filler (the chest).
    Buff* ReturnRandomUpgradableBuff();

    // The filler at `which`; null when the scene set none.
    Buff* Other(OtherBuff which) const;
    // Every ability of the four arrays, in array order (tools, the bot, the report).
    std::vector<Buff*> AllBuffs() const;

  private:
    friend struct BuffTestAccess;

    void LoadGunBuffs(const std::vector<Template>& gunBuffsObjects);
    void LoadOtherBuffs();
    const std::vector<BuffType>& GetActualTypesOfBuffs();
    const std::vector<Buff*>& GetListOfActualBuffs(const std::vector<BuffType>& buffsTypes,
                                                   int32_t maxBuffsCard);
    // Room for every list a draw builds, made when the abilities are loaded, so a level-up
    // in the middle of a battle allocates nothing.
    void ReserveDrawLists();
    void AppendUpgradableBuffs(const std::vector<Handle<Buff>>& buffs,
                               std::vector<Buff*>& out) const;
    bool IsCanUpgrade(const Buff& buff) const;
    bool IsCanUpgrade(const std::vector<Handle<Buff>>& buffs) const;
    static void Tick(const std::vector<Handle<Buff>>& buffs);

    std::vector<BuffType> drawKinds_;
    std::vector<Buff*> drawCandidates_;
    std::vector<int32_t> drawPositions_;
    std::vector<Buff*> drawn_;
};

}  // namespace gw
