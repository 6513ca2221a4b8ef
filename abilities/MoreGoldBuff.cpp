#include "abilities/MoreGoldBuff.h"

#include "core/GlobalVar.h"

namespace gw {

void MoreGoldBuff::ReadContent(const ContentNode& root) {
    ReadTable(root.Object("levels"), "goldModificator", goldModificator, 0, 1000);
}

void MoreGoldBuff::LevelUpActivate() {
    ++level;
    GlobalVar::goldGainModifBuff =
        static_cast<float>(TalentValue(TalentsEnum::Magnate) + AtLevel(goldModificator));
}

const std::string& MoreGoldBuff::GetDescription() {
    // The value of the level the card gives: the table at index level (0 before the first
    // card), the last entry beyond it.
    const size_t next = static_cast<size_t>(level < 3 ? (level < 0 ? 0 : level) : 3);
    return FillValue(DescriptionFor(level), std::to_string(goldModificator[next]));
}

}  // namespace gw
