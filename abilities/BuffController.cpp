/*
 * Holds the abilities a character has taken, ticks them and draws the cards that offer more. A
 * draw collects the kinds that can still rise, then their candidates, shuffles positions and fills
 * the cards; the chosen card comes back through ActivateBuff, which gives a new ability its slot
 * and raises its level. The draw lists are members reused by each draw, so a returned list is
 * overwritten by a later one. _Reset belongs before LoadNewBuffs, because it also resets the
 * fillers, including the recovery one that LoadNewBuffs raises.
 */
#include "abilities/BuffController.h"

#include <algorithm>

#include "abilities/BuffUI.h"
#include "core/GlobalVar.h"
#include "platform/runtime/Runtime.h"

namespace gw {

BuffController::BuffController() {
    // The taken lists never grow past a line's slots, so taking a card allocates nothing.
    activeBuffsOnPlayer.reserve(16);
    passiveBuffsOnPlayer.reserve(16);
}

// A list too short for `which` and an empty handle both give null, so callers test the result.
Buff* BuffController::Other(OtherBuff which) const {
    const auto index = static_cast<size_t>(GlobalVar::IntValue(which));
    return index < others.size() ? others[index].Get() : nullptr;
}

// Empty handles are skipped, so a position here need not match the position in its array. The
// taken lists are left out, as they repeat abilities of the arrays.
std::vector<Buff*> BuffController::AllBuffs() const {
    std::vector<Buff*> all;
    for (const auto* list : {&active, &passive, &guns, &others}) {
        for (const Handle<Buff>& handle : *list) {
            if (Buff* buff = handle.Get()) {
                all.push_back(buff);
            }
        }
    }
    return all;
}

// The taken abilities must be reset before the lists are cleared, since those lists are the record
// of what was taken. Gun upgrades are not touched: LoadGunBuffs replaces them with fresh copies.
void BuffController::_Reset() {
    for (const auto* list : {&activeBuffsOnPlayer, &passiveBuffsOnPlayer, &others}) {
        for (const Handle<Buff>& handle : *list) {
            if (Buff* buff = handle.Get()) {
                buff->Reset();
            }
        }
    }
    activeBuffsOnPlayer.clear();
    passiveBuffsOnPlayer.clear();
    activeSlots = 0;
    passiveSlots = 0;
    if (BuffUI* ui = buffUI.Get()) {
        ui->_Reset();
    }
}

// The reserve comes last because it counts the gun upgrades just made.
void BuffController::LoadNewBuffs(const std::vector<Template>& gunBuffsObjects) {
    LoadGunBuffs(gunBuffsObjects);
    LoadOtherBuffs();
    ReserveDrawLists();
}

void BuffController::ReserveDrawLists() {
    // An upper bound for one draw, with the last 1 for the money filler. With 10 active, 12
    // passive, 5 gun upgrades and nothing taken it is 28.
    const size_t everything = active.size() + passive.size() + activeBuffsOnPlayer.size() +
                              passiveBuffsOnPlayer.size() + guns.size() + 1;
    drawKinds_.reserve(3);
    drawCandidates_.reserve(everything);
    drawPositions_.reserve(everything);
    drawn_.reserve(std::max<size_t>(everything, 3));
}

void BuffController::LoadGunBuffs(const std::vector<Template>& gunBuffsObjects) {
    Runtime& runtime = gameObject().runtime();
    // Destroys the whole game object, since each upgrade was instantiated as an object of its own.
    // This has to happen before assign drops the handles that lead to them.
    for (const Handle<Buff>& handle : guns) {
        if (Buff* buff = handle.Get()) {
            runtime.Destroy(buff->gameObject());
        }
    }
    guns.assign(gunBuffsObjects.size(), Handle<Buff>());
    GameObject* parent = gunBuffsParent.Get();
    for (size_t i = 0; i < gunBuffsObjects.size(); ++i) {
        GameObject& copy =
            runtime.Instantiate(gunBuffsObjects[i], parent ? &parent->transform() : nullptr);
        guns[i] = copy.GetComponent<Buff>();
    }
}

void BuffController::LoadOtherBuffs() {
    if (GlobalVar::talentRecoveryBuff <= 0) {
        return;
    }
    if (Buff* recovery = Other(OtherBuff::TalentRecovery)) {
        // At the top level it is never offered as a card, and WorkOn ticks it all battle.
        recovery->level = maxLevel - 1;
        recovery->LevelUpActivate();
        recovery->CalculateCooldown();
    }
}

void BuffController::Tick(const std::vector<Handle<Buff>>& buffs) {
    // By index: an ability's effect may take a card of its own (never in this game, but a
    // list that grew under a range loop would read freed storage).
    for (size_t i = 0; i < buffs.size(); ++i) {
        if (Buff* buff = buffs[i].Get()) {
            buff->Working();
        }
    }
}

// Fillers never enter a taken list, so a level above 0 is what marks one as running. For taken
// abilities needWorking is not tested here, and gun upgrades are not ticked at all.
void BuffController::WorkOn() {
    Tick(activeBuffsOnPlayer);
    Tick(passiveBuffsOnPlayer);
    for (const Handle<Buff>& handle : others) {
        Buff* buff = handle.Get();
        if (buff && buff->needWorking && buff->level > 0) {
            buff->Working();
        }
    }
}

void BuffController::ActivateBuff(Buff& buff) {
    // Level 0 means a first take, so this must be asked before LevelUpActivate below. An upgrade
    // skips the block and gets no second icon or slot.
    if (buff.level <= 0) {
        BuffUI* ui = buffUI.Get();
        switch (buff.buffType) {
            case BuffType::Passive:
                if (ui) {
                    // The slot is passed before it is counted: the third passive is drawn at index
                    // 2 and passiveSlots then becomes 3. Counter and list advance together even
                    // without a BuffUI.
                    ui->AddAbilityIconOnLine(BuffType::Passive, passiveSlots, buff.icon);
                }
                ++passiveSlots;
                passiveBuffsOnPlayer.emplace_back(buff);
                break;
            case BuffType::Active:
                if (ui) {
                    ui->AddAbilityIconOnLine(BuffType::Active, activeSlots, buff.icon);
                }
                ++activeSlots;
                activeBuffsOnPlayer.emplace_back(buff);
                break;
            case BuffType::Gun:
            case BuffType::Other:
                break;
        }
    }
    buff.LevelUpActivate();
    buff.CalculateCooldown();
}

bool BuffController::IsCanUpgrade(const Buff& buff) const {
    return buff.level < maxLevel;
}

bool BuffController::IsCanUpgrade(const std::vector<Handle<Buff>>& buffs) const {
    for (const Handle<Buff>& handle : buffs) {
        if (const Buff* buff = handle.Get(); buff && IsCanUpgrade(*buff)) {
            return true;
        }
    }
    return false;
}

// Adds to `out` without clearing it, so several lists can be gathered into one; the caller clears
// first.
void BuffController::AppendUpgradableBuffs(const std::vector<Handle<Buff>>& buffs,
                                           std::vector<Buff*>& out) const {
    for (const Handle<Buff>& handle : buffs) {
        if (Buff* buff = handle.Get(); buff && IsCanUpgrade(*buff)) {
            out.push_back(buff);
        }
    }
}

// A first sieve over the full arrays, blind to slots. A kind may pass here and still yield no
// candidate, when its line is full and the abilities on it are at the top level.
const std::vector<BuffType>& BuffController::GetActualTypesOfBuffs() {
    std::vector<BuffType>& kinds = drawKinds_;
    kinds.clear();
    if (IsCanUpgrade(active)) {
        kinds.push_back(BuffType::Active);
    }
    if (IsCanUpgrade(passive)) {
        kinds.push_back(BuffType::Passive);
    }
    if (IsCanUpgrade(guns)) {
        kinds.push_back(BuffType::Gun);
    }
    return kinds;
}

const std::vector<Buff*>& BuffController::GetListOfActualBuffs(
    const std::vector<BuffType>& buffsTypes, int32_t maxBuffsCard) {
    std::vector<Buff*>& candidates = drawCandidates_;
    candidates.clear();
    for (BuffType kind : buffsTypes) {
        switch (kind) {
            case BuffType::Active:
                // A full line offers only upgrades of what it holds.
                AppendUpgradableBuffs(activeSlots < maxSlots ? active : activeBuffsOnPlayer,
                                      candidates);
                break;
            case BuffType::Passive:
                AppendUpgradableBuffs(passiveSlots < maxSlots ? passive : passiveBuffsOnPlayer,
                                      candidates);
                break;
            case BuffType::Gun:
                AppendUpgradableBuffs(guns, candidates);
                break;
            case BuffType::Other:
                break;
        }
    }
    // Money joins once, and only when cards would be left over: for 3 cards, 2 candidates bring it
    // in and 3 keep it out.
    if (static_cast<int32_t>(candidates.size()) < maxBuffsCard) {
        if (Buff* money = Other(OtherBuff::Money)) {
            candidates.push_back(money);
        }
    }
    return candidates;
}

const std::vector<Buff*>& BuffController::ReturnRandomBuffs(int32_t count) {
    std::vector<Buff*>& result = drawn_;
    result.assign(static_cast<size_t>(std::max(count, 0)), nullptr);
    if (count < 1) {
        return result;
    }
    const std::vector<Buff*>& candidates = GetListOfActualBuffs(GetActualTypesOfBuffs(), count);
    std::vector<int32_t>& positions = drawPositions_;
    positions.resize(candidates.size());
    // Positions are shuffled instead of the candidates; as each occurs once, no ability lands on
    // two cards.
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = static_cast<int32_t>(i);
    }
    if (count > 1) {
        GlobalVar::Shuffle(positions);
    }
    Buff* money = Other(OtherBuff::Money);
    for (size_t i = 0; i < result.size(); ++i) {
        // With 3 cards and one ability left the candidates are that ability and money, and the
        // third card falls back to money again. If the scene set no money filler, such places stay
        // null.
        result[i] = i < positions.size() ? candidates[static_cast<size_t>(positions[i])] : money;
    }
    return result;
}

// Looks at taken abilities alone, so it never opens a new slot. It reuses drawCandidates_ but
// leaves drawn_ as the last card draw filled it.
Buff* BuffController::ReturnRandomUpgradableBuff() {
    std::vector<Buff*>& candidates = drawCandidates_;
    candidates.clear();
    AppendUpgradableBuffs(activeBuffsOnPlayer, candidates);
    AppendUpgradableBuffs(passiveBuffsOnPlayer, candidates);
    if (candidates.empty()) {
        return Other(OtherBuff::Money);
    }
    // Relies on Random leaving out its upper bound: with 3 candidates the index must be 0 to 2.
    return candidates[static_cast<size_t>(
        GlobalVar::Random(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace gw
