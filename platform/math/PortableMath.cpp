#include "platform/math/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace gw::Math {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// π/2 in two parts, the first with its low bits zero, so k·kHalfPiHigh is exact for the
// arguments a game sees and the reduction keeps its precision.
constexpr double kHalfPiHigh = 1.57079632673412561417;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kLn2 = 0.69314718055994530942;

// Taylor series on |r| <= π/4: the terms fall below 1e-17 by the ninth.
double SinPoly(double r) {
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 11; ++n) {
        term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double CosPoly(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 11; ++n) {
        term *= -r2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// x = k·π/2 + r with |r| <= π/4; quadrant is k mod 4.
double Reduce(double x, int& quadrant) {
    const double k = std::nearbyint(x / kHalfPi);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    // k is a whole number; below 2^53 its residue is exact in integers (two's complement
    // keeps it non-negative), and far cheaper than a call to fmod, which every sine in a
    // frame's animation paid.
    if (std::fabs(k) < 9007199254740992.0) {
        quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
        return r;
    }
    const double m = std::fmod(k, 4.0);
    quadrant = static_cast<int>(m < 0 ? m + 4.0 : m);
    return r;
}

// atan on |x| <= 1: two halvings of the angle (atan x = 2·atan(x / (1 + √(1 + x²))))
// bring the argument below 0.2, where the series converges fast.
double AtanSmall(double x) {
    double v = x;
    for (int i = 0; i < 2; ++i) {
        v = v / (1.0 + std::sqrt(1.0 + v * v));
    }
    const double v2 = v * v;
    double power = v;
    double sum = v;
    for (int n = 1; n <= 14; ++n) {
        power *= -v2;
        sum += power / static_cast<double>(2 * n + 1);
    }
    return 4.0 * sum;
}

double AtanD(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (std::fabs(x) <= 1.0) {
        return AtanSmall(x);
    }
    const double outer = x > 0 ? kHalfPi : -kHalfPi;
    if (std::isinf(x)) {
        return outer;
    }
    return outer - AtanSmall(1.0 / x);
}

}  // namespace

double SinD(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0:
            return SinPoly(r);
        case 1:
            return CosPoly(r);
        case 2:
            return -SinPoly(r);
        default:
            return -CosPoly(r);
    }
}

double CosD(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0:
            return CosPoly(r);
        case 1:
            return -SinPoly(r);
        case 2:
            return -CosPoly(r);
        default:
            return SinPoly(r);
    }
}

void SinCosD(double x, double& sine, double& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (x == 0.0) {
        // Euler angles are mostly one turn and two zeros. The reduction of either zero
        // leaves +0, whose series give exactly +0 and 1.
        sine = 0.0;
        cosine = 1.0;
        return;
    }
    int q = 0;
    const double r = Reduce(x, q);
    const double s = SinPoly(r);
    const double c = CosPoly(r);
    // The quadrant turns (sin, cos) as SinD and CosD each do.
    switch (q) {
        case 0:
            sine = s;
            cosine = c;
            return;
        case 1:
            sine = c;
            cosine = -s;
            return;
        case 2:
            sine = -s;
            cosine = -c;
            return;
        default:
            sine = -c;
            cosine = s;
            return;
    }
}

double Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    if (x == 0.0 && y == 0.0) {
        // The signs decide, as for std::atan2: ±0 or ±π.
        return std::signbit(x) ? std::copysign(kPi, y) : y;
    }
    if (std::fabs(x) >= std::fabs(y)) {
        const double a = AtanD(y / x);
        if (x > 0) {
            return a;
        }
        return std::signbit(y) ? a - kPi : a + kPi;
    }
    // Near the y axis: π/2 minus the angle from it keeps the quotient small.
    const double a = AtanD(x / y);
    return (y > 0 ? kHalfPi : -kHalfPi) - a;
}

float Sin(float x) {
    return static_cast<float>(SinD(x));
}

float Cos(float x) {
    return static_cast<float>(CosD(x));
}

void SinCos(float x, float& sine, float& cosine) {
    double s = 0.0;
    double c = 0.0;
    SinCosD(x, s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}

float Tan(float x) {
    return static_cast<float>(SinD(x) / CosD(x));
}

float Atan(float x) {
    return static_cast<float>(AtanD(x));
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2D(y, x));
}

float Acos(float x) {
    const double c = x < -1.0f ? -1.0 : (x > 1.0f ? 1.0 : static_cast<double>(x));
    // acos c = atan2(√(1 − c²), c), with 1 − c² formed as (1 − c)(1 + c) to keep its
    // precision near ±1.
    return static_cast<float>(Atan2D(std::sqrt((1.0 - c) * (1.0 + c)), c));
}

float Exp2(float x) {
    if (std::isnan(x)) {
        return x;
    }
    const double k = std::nearbyint(static_cast<double>(x));
    if (k > 200.0) {
        return std::numeric_limits<float>::infinity();
    }
    if (k < -200.0) {
        return 0.0f;
    }
    // 2^x = 2^k · e^(r·ln 2) with |r| <= 0.5; the series then needs some 20 terms.
    const double t = (static_cast<double>(x) - k) * kLn2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 20; ++n) {
        term *= t / static_cast<double>(n);
        sum += term;
    }
    return static_cast<float>(std::ldexp(sum, static_cast<int>(k)));
}

float Log2(float x) {
    if (std::isnan(x) || x < 0.0f) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (x == 0.0f) {
        return -std::numeric_limits<float>::infinity();
    }
    if (std::isinf(x)) {
        return x;
    }
    int e = 0;
    double m = std::frexp(static_cast<double>(x), &e);  // m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    // ln m = 2·atanh s with s = (m − 1)/(m + 1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double power = s;
    double sum = s;
    for (int n = 1; n <= 12; ++n) {
        power *= s2;
        sum += power / static_cast<double>(2 * n + 1);
    }
    return static_cast<float>(static_cast<double>(e) + 2.0 * sum / kLn2);
}

float Hypot(float x, float y) {
    const double a = x;
    const double b = y;
    return static_cast<float>(std::sqrt(a * a + b * b));  // exact in double for floats
}

}  // namespace gw::Math
