#pragma once
// Counts the bench program's heap allocations (every form of operator new, and malloc,
// calloc and realloc, are replaced in BattleAllocations.cpp) and, when asked, keeps the call
// stack of each one, so the bench can say both how many allocations a battle frame makes
// and where they come from.
//
// Usage:
//   bench::StartStacks();                 // keep stacks from here (up to a fixed number)
//   const long before = bench::Allocations();
//   ...frames...
//   bench::StopStacks();
//   bench::PrintStacks(std::cerr, 10);    // the ten most frequent call stacks

#include <iosfwd>

namespace gw::bench {

// operator new, every form.
long Allocations();
// malloc, calloc and realloc called directly (Bullet's allocator, C libraries); operator
// new is not among them. Always 0 under the sanitizers, which own malloc.
long CAllocations();
bool CountsCAllocations();
// Stacks are kept in a fixed table made before main, so keeping one allocates nothing.
void StartStacks();
void StopStacks();
// Leaves out what runs between the two (the bot's own work), without ending the keeping.
void PauseStacks();
void ResumeStacks();
// The `top` most frequent distinct call stacks kept, with their counts, demangled.
void PrintStacks(std::ostream& out, int top);

}  // namespace gw::bench
