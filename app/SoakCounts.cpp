#include "app/SoakCounts.h"

#include <unistd.h>

#include <cstdio>
// mallinfo2 is glibc's (2.33 on); the headers above say whether this is glibc.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/GlobalEventManager.h"
#include "platform/audio/Mixer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {

int64_t ResidentKiB() {
    // The second field of statm: resident pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) {
        return 0;
    }
    long long total = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &total, &resident);
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    return read == 2 && page > 0 ? resident * page / 1024 : 0;
}

namespace {

int64_t HeapKiB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

}  // namespace

SoakCounts TakeSoakCounts(const Runtime& runtime, const PhysicsWorld* physics, Mixer* mixer) {
    SoakCounts c;
    c.residentKiB = ResidentKiB();
    c.heapKiB = HeapKiB();
    c.objects = static_cast<int64_t>(runtime.ObjectCount());
    c.components = static_cast<int64_t>(runtime.ComponentCount());
    c.entities = static_cast<int64_t>(Entity::LiveCount());
    c.sequences = static_cast<int64_t>(runtime.sequences().Count());
    using Events = GlobalEventManager;
    for (const Event<>* event :
         {&Events::OnPlayerDead, &Events::OnPlayerLevelUp, &Events::OnPlayerTakeDamage,
          &Events::OnLevelComplete, &Events::OnLevelUIUpdate, &Events::OnSizeAbilityModifBuff,
          &Events::OnReducesCDModifBuff, &GameSettings::OnAudioChanged}) {
        c.listeners += static_cast<int64_t>(event->EntryCount());
    }
    if (physics) {
        const PhysicsWorld::Holdings held = physics->Held();
        c.volumes = static_cast<int64_t>(held.volumes);
        c.collisionObjects = static_cast<int64_t>(held.collisionObjects);
        c.shapes = static_cast<int64_t>(held.shapes);
    }
    if (mixer) {
        c.sounds = mixer->SoundCount();
        c.voices = mixer->ActiveVoices();
    }
    c.warnings = Log::Written(LogLevel::Warning);
    c.errors = Log::Written(LogLevel::Error);
    return c;
}

std::string SoakCountsJson(const SoakCounts& c) {
    nlohmann::ordered_json j;
    j["residentKiB"] = c.residentKiB;
    j["heapKiB"] = c.heapKiB;
    j["objects"] = c.objects;
    j["components"] = c.components;
    j["entities"] = c.entities;
    j["sequences"] = c.sequences;
    j["listeners"] = c.listeners;
    j["volumes"] = c.volumes;
    j["collisionObjects"] = c.collisionObjects;
    j["shapes"] = c.shapes;
    j["sounds"] = c.sounds;
    j["voices"] = c.voices;
    j["warnings"] = c.warnings;
    j["errors"] = c.errors;
    return j.dump();
}

}  // namespace gw
