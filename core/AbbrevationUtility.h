#pragma once
// Short money texts for the battle HUD: 1500 -> "1.5K", 2000000 -> "2.0M".

#include <string>

namespace gw {

class AbbrevationUtility {
  public:
    AbbrevationUtility() = delete;

    // Above a threshold: number / threshold with one decimal and the suffix; below 1000 the
    // number as it is ("999", "-12").
    static std::string AbbreviateNumber(float number);
};

}  // namespace gw
