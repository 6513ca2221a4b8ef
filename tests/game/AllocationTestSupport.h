#pragma once
// Counts the game test program's C++ heap allocations (operator new), so a test can show
// that a warm hot path allocates nothing.
//
// Usage:
//   const long before = test::Allocations();
//   ...the frames under test...
//   EXPECT_EQ(test::Allocations() - before, 0);

namespace gw::test {

long Allocations();

}  // namespace gw::test
