#pragma once
// How the autoplay bot takes a level-up card, and what it reports of the abilities taken.
//
// The rule, one card per level-up: raise the ability of the highest level it holds that
// can still rise; if no card raises a taken ability, take a new active ability, else a new
// passive one, else a gun upgrade, else the first card (the money filler). Ties go to the
// leftmost card. It reads only the cards and the levels, so a seeded run repeats exactly.
//
// Usage:
//   int card = ChooseCard(shownCards);          // 0, 1 or 2; -1 with no card
//   line += TakenAbilitiesJson(controller);     // {"armor":2,"shield":1}

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

class Buff;
class BuffController;

int ChooseCard(const std::vector<Buff*>& cards);

// The abilities taken, by name with their levels: the active line in slot order, the
// passive line, then the gun upgrades taken. "{}" when none.
std::string TakenAbilitiesJson(const BuffController& controller);

// A number that changes whenever an ability's level or slot changes, computed without
// allocating, so the text above is built again only when there is something new to say.
uint64_t TakenAbilitiesSignature(const BuffController& controller);

}  // namespace gw
