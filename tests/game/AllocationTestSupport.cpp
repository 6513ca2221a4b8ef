/*
 * Counts heap requests in one atomic on their way to malloc or aligned_alloc, so a test can
 * compare two readings of Allocations.
 */
#include "game/AllocationTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 40 bytes at 32 become (40 + 31) / 32
    // * 32 = 64.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

}  // namespace

#include "ReplacedOperatorNew.inc"

namespace gw::test {

long Allocations() {
    return g_allocations.load();
}

}  // namespace gw::test
