#pragma once
// What one process holds between runs: memory and the counts of everything a run could
// leave behind (scene objects and components, live entities, timed sequences, physics
// volumes and Bullet's collision objects, sounds and voices, the static events' listeners,
// log warnings and errors).
// The run bot takes them at the same moments of every run, so over many runs in one
// process a leak shows as a count that grows.
//
// Usage:
//   const SoakCounts counts = TakeSoakCounts(runtime, PhysicsWorld::CurrentOrNull(), &mixer);
//   out << SoakCountsJson(counts);   // {"residentKiB":...,"heapKiB":...,"objects":...}

#include <cstdint>
#include <string>

namespace gw {

class Mixer;
class PhysicsWorld;
class Runtime;

struct SoakCounts {
    int64_t residentKiB = 0;  // resident now, not the peak
    int64_t heapKiB = 0;      // allocated on the heap and not freed
    int64_t objects = 0;
    int64_t components = 0;
    int64_t entities = 0;  // objects and components of every runtime, and anything else
    int64_t sequences = 0;
    // Entries of the game's static events, those of gone owners not yet dropped included:
    // bounded, not constant, as they are dropped in batches.
    int64_t listeners = 0;
    int64_t volumes = 0;
    int64_t collisionObjects = 0;
    int64_t shapes = 0;
    int64_t sounds = 0;
    int64_t voices = 0;
    int64_t warnings = 0;  // since the start
    int64_t errors = 0;
    bool operator==(const SoakCounts&) const = default;
};

// `physics` and `mixer` may be null (their counts stay 0).
SoakCounts TakeSoakCounts(const Runtime& runtime, const PhysicsWorld* physics, Mixer* mixer);
// The counts as one JSON object, memory first.
std::string SoakCountsJson(const SoakCounts& counts);
}  // namespace gw
