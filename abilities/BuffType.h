#pragma once
// The kind of an ability, and the places of the two filler abilities in the controller's
// `others` array.
//
// The kind decides which icon line and slot counter an ability takes and the colour of
// its card title (the title colours are indexed by the kind's value).

#include "core/GameEnums.h"

namespace gw {

enum class BuffType { Active = 0, Passive = 1, Gun = 2, Other = 3 };
template <>
struct EnumCount<BuffType> {
    static constexpr int value = 4;
};

// Positions in BuffController::others.
enum class OtherBuff { Money = 0, TalentRecovery = 1 };
template <>
struct EnumCount<OtherBuff> {
    static constexpr int value = 2;
};

}  // namespace gw
