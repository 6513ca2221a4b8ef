#include "platform/physics/BulletBlocks.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace gw::BulletBlocks {
namespace {

// Every block carries this in front, so a freed block finds its list again; a heap block
// keeps the address its allocation really started at (its start may have been moved up
// for a wide alignment).
struct alignas(16) Header {
    uint32_t sizeClass;  // in granules; 0 for a block of the heap's own
    uint32_t unused;
    void* heapStart;
};
static_assert(sizeof(Header) == 16);

constexpr size_t kGranule = 16;   // Bullet asks for 16-byte alignment, never more in practice
constexpr size_t kClasses = 256;  // blocks up to 4 KiB are kept in lists
constexpr size_t kLargestKept = kGranule * kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses + 1> heads{};
    char* room = nullptr;  // the reserved room's next untouched byte
    char* roomEnd = nullptr;
    // Earlier reserved regions, still holding blocks in use or in the lists.
    std::array<void*, 64> regions{};
    size_t regionCount = 0;
};

// Never destroyed: Bullet may free blocks while the process's statics are torn down.
Lists& TheLists() {
    static Lists& lists = *new Lists;
    return lists;
}

std::atomic<int64_t> g_heapAllocations{0};

size_t ClassOf(size_t size) {
    return (std::max<size_t>(size, 1) + kGranule - 1) / kGranule;
}

size_t BlockBytes(size_t sizeClass) {
    return sizeof(Header) + sizeClass * kGranule;
}

// Bullet's own default hands out zeroed blocks; so does this, fresh or reused.
void* FromHeap(size_t size, size_t alignment) {
    ++g_heapAllocations;
    const size_t extra = alignment > kGranule ? alignment : 0;
    char* start = static_cast<char*>(std::calloc(1, sizeof(Header) + size + extra));
    if (!start) {
        return nullptr;
    }
    auto address = reinterpret_cast<uintptr_t>(start + sizeof(Header));
    if (extra > 0) {
        address = (address + alignment - 1) / alignment * alignment;
    }
    auto* header = reinterpret_cast<Header*>(address) - 1;
    header->sizeClass = 0;
    header->heapStart = start;
    return reinterpret_cast<void*>(address);
}

void* Allocate(size_t size, int alignment) {
    const auto align = static_cast<size_t>(std::max(alignment, 1));
    if (size > kLargestKept || align > kGranule) {
        return FromHeap(size, align);
    }
    const size_t sizeClass = ClassOf(size);
    Lists& lists = TheLists();
    {
        const std::lock_guard<std::mutex> lock(lists.mutex);
        if (FreeBlock* block = lists.heads[sizeClass]) {
            lists.heads[sizeClass] = block->next;
            std::memset(block, 0, sizeClass * kGranule);
            return block;
        }
        const size_t bytes = BlockBytes(sizeClass);
        if (lists.room && static_cast<size_t>(lists.roomEnd - lists.room) >= bytes) {
            // Never touched since the room was reserved zeroed: no clearing needed.
            auto* header = reinterpret_cast<Header*>(lists.room);
            lists.room += bytes;
            header->sizeClass = static_cast<uint32_t>(sizeClass);
            header->heapStart = nullptr;
            return header + 1;
        }
    }
    // Out of room: the heap serves it, and the block joins the lists when freed.
    void* block = FromHeap(sizeClass * kGranule, kGranule);
    if (block) {
        (reinterpret_cast<Header*>(block) - 1)->sizeClass = static_cast<uint32_t>(sizeClass);
    }
    return block;
}

void Free(void* block) {
    if (!block) {
        return;
    }
    Header* header = reinterpret_cast<Header*>(block) - 1;
    if (header->sizeClass == 0) {
        std::free(header->heapStart);
        return;
    }
    Lists& lists = TheLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[header->sizeClass];
    lists.heads[header->sizeClass] = free;
}

// What one volume may take on entering Bullet's world, each block with its header: a
// collision object or a rigid body (whichever it is built as, so room for both), its
// broadphase proxy, the leaf and inner node it adds to the broadphase tree, and a shape of
// its own size.
size_t BytesPerVolume() {
    const size_t shape =
        std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape)});
    return BlockBytes(ClassOf(sizeof(btCollisionObject))) +
           BlockBytes(ClassOf(sizeof(btRigidBody))) + BlockBytes(ClassOf(sizeof(btDbvtProxy))) +
           2 * BlockBytes(ClassOf(sizeof(btDbvtNode))) + BlockBytes(ClassOf(shape));
}

// Bullet allocates nothing before the first world, but a static initialiser makes sure
// no block of its default allocator could ever reach Free above.
[[maybe_unused]] const bool g_installedAtStart = (Install(), true);

}  // namespace

void Install() {
    btAlignedAllocSetCustomAligned(Allocate, Free);
}

void Reserve(int volumes) {
    const size_t wanted = static_cast<size_t>(std::max(volumes, 0)) * BytesPerVolume();
    Lists& lists = TheLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    const size_t left = lists.room ? static_cast<size_t>(lists.roomEnd - lists.room) : 0;
    if (left >= wanted) {
        return;
    }
    // A large zeroed region comes straight from the system as untouched pages: only the
    // part handed out ever becomes resident. What was left of the old one stays unused.
    ++g_heapAllocations;
    auto* region = static_cast<char*>(std::calloc(1, wanted));
    if (!region) {
        return;
    }
    if (lists.regionCount < lists.regions.size()) {
        lists.regions[lists.regionCount++] = region;
    }
    lists.room = region;
    lists.roomEnd = region + wanted;
}

int64_t HeapAllocations() {
    return g_heapAllocations.load();
}

size_t RoomLeft() {
    Lists& lists = TheLists();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    return lists.room ? static_cast<size_t>(lists.roomEnd - lists.room) : 0;
}

}  // namespace gw::BulletBlocks
