#pragma once
// The transcendental functions the game's rules use, computed by our own code from
// additions, multiplications, divisions and square roots only, so every build (glibc on
// the desktop, musl in the browser, another libm on a phone) gets the same bits and a
// seeded battle plays the same everywhere. The C libraries agree on + - * / and sqrt
// (IEEE 754 rounds them exactly) but not on sin or atan2, whose last bit each library
// rounds its own way.
//
// Each works in double precision (about 1e-15 relative error) and rounds once to float,
// which is as close as std::sin's float result for the game's purposes.
//
// Usage:
//   const float x = Math::Cos(a) * radius;
//   const float degrees = Math::Atan2(d.z, d.x) * kRadToDeg;

namespace gw::Math {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Atan(float x);
float Atan2(float y, float x);
float Acos(float x);  // x is clamped to [-1, 1]
float Exp2(float x);
float Log2(float x);  // x <= 0 gives -infinity or NaN as std::log2 does
float Hypot(float x, float y);
// Sin(x) and Cos(x), the same bits as the two calls, for the price of one reduction: for
// rotations and directions, which always want both.
void SinCos(float x, float& sine, float& cosine);

double SinD(double x);
double CosD(double x);
void SinCosD(double x, double& sine, double& cosine);
double Atan2D(double y, double x);

}  // namespace gw::Math
