/*
 * Gathers one reading from counters kept elsewhere: process memory, the runtime, the static events
 * and, when given, the physics world and the mixer. TakeSoakCounts keeps nothing between calls, so
 * growth shows only when two readings are compared, and SoakCountsJson turns one reading into
 * text. A new count needs a field, a line in the first function and a line in the second.
 */
#include "app/SoakCounts.h"

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/GlobalEventManager.h"
#include "platform/audio/Mixer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ProcessMemory.h"
#include "platform/runtime/Runtime.h"

namespace gw {

SoakCounts TakeSoakCounts(const Runtime& runtime, const PhysicsWorld* physics, Mixer* mixer) {
    SoakCounts c;
    c.residentKiB = ResidentKiB();
    c.heapKiB = HeapKiB();
    c.objects = static_cast<int64_t>(runtime.ObjectCount());
    c.components = static_cast<int64_t>(runtime.ComponentCount());
    c.entities = static_cast<int64_t>(Entity::LiveCount());
    c.sequences = static_cast<int64_t>(runtime.sequences().Count());
    using Events = GlobalEventManager;
    // The events are summed into one number, so a growing total does not tell which of them holds
    // the entries; an event missing from this list is not counted.
    for (const Event<>* event :
         {&Events::OnPlayerDead, &Events::OnPlayerLevelUp, &Events::OnPlayerTakeDamage,
          &Events::OnLevelComplete, &Events::OnLevelUIUpdate, &Events::OnSizeAbilityModifBuff,
          &Events::OnReducesCDModifBuff, &GameSettings::OnAudioChanged}) {
        c.listeners += static_cast<int64_t>(event->EntryCount());
    }
    // Held() is called once, so the three physics counts belong to the same moment.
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
    // Running totals, unlike the counts above: 5 in one reading and 8 in the next means three new
    // warnings.
    c.warnings = Log::Written(LogLevel::Warning);
    c.errors = Log::Written(LogLevel::Error);
    return c;
}

std::string SoakCountsJson(const SoakCounts& c) {
    // ordered_json keeps the order of insertion, where plain json would sort the keys.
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
