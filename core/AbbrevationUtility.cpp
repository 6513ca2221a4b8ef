#include "core/AbbrevationUtility.h"

#include <cmath>
#include <map>

#include "platform/math/FloatText.h"

namespace gw {
namespace {

// Ascending by threshold; walked from the largest down.
const std::map<int, std::string> abbrevations = {
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
};

std::string Shortest(float v) {
    return FloatText::Shortest(v);
}

// `v` with exactly one decimal, halves away from zero. The rounding works on v's shortest
// decimal form, so 1050 / 1000 reads "1.1" as a person expects, not "1.0" from the binary
// value just below 1.05.
std::string OneDecimal(float v) {
    const std::string digits = FloatText::ShortestFixed(std::fabs(v));  // "999.999" or "2"
    std::string whole = digits;
    std::string fraction;
    if (const size_t dot = digits.find('.'); dot != std::string::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    int tenth = fraction.empty() ? 0 : fraction[0] - '0';
    const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    if (roundUp && ++tenth == 10) {
        tenth = 0;
        // Carry into the whole part, digit by digit from the right.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[static_cast<size_t>(i)] == '9'; --i) {
            whole[static_cast<size_t>(i)] = '0';
        }
        if (i < 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[static_cast<size_t>(i)];
        }
    }
    return (v < 0 ? "-" : "") + whole + "." + static_cast<char>('0' + tenth);
}

}  // namespace

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        if (std::fabs(number) >= static_cast<float>(it->first)) {
            return OneDecimal(number / static_cast<float>(it->first)) + it->second;
        }
    }
    if (number == 0.0f) {
        return "0";  // no "-0"
    }
    return Shortest(number);
}

}  // namespace gw
