/*
 * Turns floats into text by separating the digits from their layout. ShortestDigits finds the
 * fewest digits that survive a round trip, and the two Append functions write them in fixed or
 * scientific form. Special must run first, since infinities and NaN have no digits to collect. The
 * sign is added by the public functions, because Digits does not hold it.
 */
#include "platform/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gw::FloatText {
namespace {

// v = 0.d1d2…dn × 10^(exponent + 1), with the fewest digits that read back as v.
struct Digits {
    // Digits only, without sign or point: 1500 is "15" with exponent 3.
    std::string digits;
    int exponent = 0;
};

// The decimal point is whatever character the C locale uses; only digits are read back.
Digits ShortestDigits(float v) {
    Digits out;
    char text[48];
    // Precision counts digits after the first, so the last try has nine significant digits, enough
    // to identify any float.
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v || precision == 8) {
            break;
        }
    }
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            out.digits.push_back(*p);
        }
    }
    if (*p == 'e') {
        out.exponent = std::atoi(p + 1);
    }
    // At least one digit stays, as AppendScientific reads digits[0].
    while (out.digits.size() > 1 && out.digits.back() == '0') {
        out.digits.pop_back();
    }
    return out;
}

// Built by appending: GCC 12 misreads "literal" + std::string&& as an overlapping copy
// (-Wrestrict) in optimised builds.
void AppendFixed(const Digits& d, std::string& text) {
    const int n = static_cast<int>(d.digits.size());
    // Whole numbers are padded with zeros: "15" with exponent 3 gets two and gives "1500".
    if (d.exponent >= n - 1) {
        text.append(d.digits);
        text.append(static_cast<size_t>(d.exponent - n + 1), '0');
    } else if (d.exponent >= 0) {
        // "225" with exponent 0 splits after one digit, giving "2.25".
        const auto whole = static_cast<size_t>(d.exponent + 1);
        text.append(d.digits, 0, whole);
        text.push_back('.');
        text.append(d.digits, whole, std::string::npos);
    } else {
        text.append("0.");
        // "1" with exponent -5 gets four zeros after the point, giving "0.00001".
        text.append(static_cast<size_t>(-d.exponent - 1), '0');
        text.append(d.digits);
    }
}

void AppendScientific(const Digits& d, std::string& text) {
    text.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        text.push_back('.');
        text.append(d.digits, 1, std::string::npos);
    }
    const int e = std::abs(d.exponent);
    text.append(d.exponent < 0 ? "e-" : "e+");
    // The exponent has at least two digits, which also counts in Shortest's length comparison.
    if (e < 10) {
        text.push_back('0');
    }
    text.append(std::to_string(e));
}

// Zero, infinities and NaN, which have no digits to shorten.
bool Special(float v, std::string& text) {
    if (std::isnan(v)) {
        text = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        text = v < 0 ? "-inf" : "inf";
    } else if (v == 0.0f) {
        // -0.0f compares equal to 0.0f, so only the sign bit tells them apart.
        text = std::signbit(v) ? "-0" : "0";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string Shortest(float v) {
    if (std::string special; Special(v, special)) {
        return special;
    }
    const Digits d = ShortestDigits(v);
    std::string fixed;
    AppendFixed(d, fixed);
    std::string scientific;
    AppendScientific(d, scientific);
    std::string text;
    if (v < 0) {
        text.push_back('-');
    }
    // 10000 ties with "1e+04" and stays fixed; 100000 is longer than "1e+05" and turns scientific.
    text.append(scientific.size() < fixed.size() ? scientific : fixed);
    return text;
}

std::string ShortestFixed(float v) {
    if (std::string special; Special(v, special)) {
        return special;
    }
    std::string text;
    if (v < 0) {
        text.push_back('-');
    }
    AppendFixed(ShortestDigits(v), text);
    return text;
}

std::string Fixed(float v, int decimals) {
    std::string text;
    // Zero is not sent to Special here, so it keeps its decimals: two give "0.00".
    if (std::isnan(v) || std::isinf(v)) {
        Special(v, text);
        return text;
    }
    // The largest float has 39 digits before the point, so with sign, point and terminator up to
    // 38 decimals fit for every value.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    text = buffer;
    for (char& c : text) {
        if (c == ',') {
            c = '.';  // a locale's decimal comma
        }
    }
    return text;
}

}  // namespace gw::FloatText
