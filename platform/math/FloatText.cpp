#include "platform/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gw::FloatText {
namespace {

// v = 0.d1d2…dn × 10^(exponent + 1), with the fewest digits that read back as v.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The decimal point is whatever character the C locale uses; only digits are read back.
Digits ShortestDigits(float v) {
    Digits out;
    char text[48];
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
    while (out.digits.size() > 1 && out.digits.back() == '0') {
        out.digits.pop_back();
    }
    return out;
}

std::string FixedForm(const Digits& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        return d.digits + std::string(static_cast<size_t>(d.exponent - n + 1), '0');
    }
    if (d.exponent >= 0) {
        const auto whole = static_cast<size_t>(d.exponent + 1);
        return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
    }
    return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string ScientificForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int e = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) {
        text += '0';
    }
    return text + std::to_string(e);
}

// Zero, infinities and NaN, which have no digits to shorten.
bool Special(float v, std::string& text) {
    if (std::isnan(v)) {
        text = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        text = v < 0 ? "-inf" : "inf";
    } else if (v == 0.0f) {
        text = std::signbit(v) ? "-0" : "0";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string Shortest(float v) {
    std::string text;
    if (Special(v, text)) {
        return text;
    }
    const Digits d = ShortestDigits(v);
    std::string fixed = FixedForm(d);
    std::string scientific = ScientificForm(d);
    const std::string sign = v < 0 ? "-" : "";
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string ShortestFixed(float v) {
    std::string text;
    if (Special(v, text)) {
        return text;
    }
    return (v < 0 ? "-" : "") + FixedForm(ShortestDigits(v));
}

std::string Fixed(float v, int decimals) {
    std::string text;
    if (std::isnan(v) || std::isinf(v)) {
        Special(v, text);
        return text;
    }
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
