#pragma once
// Where Bullet's memory comes from. Every block Bullet asks for (its collision objects and
// bodies, broadphase proxies and tree nodes, shapes, growing arrays) is served from lists
// kept by size: a freed block waits in its size's list for the next request of that size,
// and a list that is empty takes a fresh block from room reserved up front. A world
// reserves room for as many volumes as it is built for, so a pooled volume entering
// Bullet's world for the first time in the middle of a battle does not reach the heap, and
// Bullet does exactly what it did before: only the addresses differ.
//
// Blocks above a few kilobytes (Bullet's large pools and tables, made at set-up) go to the
// heap directly; so does a request the reserved room cannot meet. Both are counted.
// The lists are the process's and live as long as it: blocks never return to the heap.
//
// Usage (PhysicsWorld does both):
//   BulletBlocks::Install();            // before Bullet allocates anything
//   BulletBlocks::Reserve(capacity);    // room for that many volumes
//   BulletBlocks::HeapAllocations();    // blocks taken from the heap so far

#include <cstddef>
#include <cstdint>

namespace gw::BulletBlocks {

// Routes Bullet's allocator through the lists. Safe to call more than once.
void Install();
// Makes sure the reserved room holds every block `volumes` more volumes need on entering
// Bullet's world (object or body, proxy, tree nodes, shape), beside what the lists hold.
void Reserve(int volumes);
// Blocks taken from the heap since the process started.
int64_t HeapAllocations();
// Bytes of reserved room not yet handed out.
size_t RoomLeft();

}  // namespace gw::BulletBlocks
