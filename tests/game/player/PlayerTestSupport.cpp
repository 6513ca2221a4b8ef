/*
 * Builds the small battle scenes that the player tests run in. Constructing a World resets the
 * shared statics and connects physics, MakeCharacter and MakeEnemyBody then fill its runtime, and
 * Step advances input and simulation together. The World must come first, because its constructor
 * would wipe any modifier set earlier.
 */
#include "game/player/PlayerTestSupport.h"

#include "core/GlobalVar.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Random.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "player/PlayerData.h"
#include "scenes/Layers.h"

namespace gw::playertest {

// These statics outlive a test, so a value not reset here would leak into the next one in the same
// process. SetSeed must precede Init, which restarts the game's generator from that seed.
void ResetBattleStatics(uint32_t seed) {
    GlobalVar::paused = false;
    GlobalVar::playerDead = false;
    GlobalVar::playerLevel = 1;
    GlobalVar::levelKills = 0;
    GlobalVar::levelRewardedMoney = 0;
    GlobalVar::bossesKilled = 0;
    GlobalVar::reducesCDModifBuff = 0;
    GlobalVar::baseHPBuff = 0;
    GlobalVar::talentRecoveryBuff = 0;
    GlobalVar::movespeedModifBuff = 0.0f;
    GlobalVar::damageUpModifBuff = 0.0f;
    GlobalVar::armorModifBuff = 0.0f;
    GlobalVar::expGainModifBuff = 0.0f;
    GlobalVar::goldGainModifBuff = 0.0f;
    GlobalVar::sizeAbilityModifBuff = 0.0f;
    GlobalVar::lootRangeModifBuff = 0.0f;
    GlobalVar::SetSeed(seed);
    GlobalVar::Init();
    Random::Seed(seed);
    Input::Reset();
}

World::World() {
    ResetBattleStatics();
    // The runtime is given the address of a sibling member, so a World has to stay where it was
    // constructed.
    runtime.SetPhysics(&physics);
    layers::ConfigureBattleLayers(physics.Layers());
}

World::~World() {
    // Drops axes and keys a test still holds, so they do not move the next test's character.
    Input::Reset();
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Input is opened and closed around each frame, so a tapped key belongs to one frame even
        // when several are run.
        Input::BeginFrame();
        runtime.Frame(runtime.clock().fixedDeltaTime);
        Input::EndFrame();
    }
}

Character MakeCharacter(Runtime& runtime) {
    // The scope stays open until the return, so all references below are wired before the creation
    // callbacks run.
    Runtime::BuildScope scope(runtime);
    Character c;
    GameObject& root = runtime.CreateObject("Player");
    root.SetLayer(layers::Character);
    c.root = &root;
    c.rotator = &runtime.CreateObject("Rotator", &root.transform());
    root.AddComponent<Rigidbody>();
    // Centred at half its height of 1.8, the capsule stands with its foot at the root's origin.
    root.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    // The magnet needs its own object because the layer is set per object and differs from the
    // body's.
    GameObject& magnetObject = runtime.CreateObject("Magnet", &root.transform());
    magnetObject.SetLayer(layers::Magnet);
    auto& magnet = magnetObject.AddComponent<SphereCollider>(1.25f);
    magnet.SetTrigger(true);

    // No Animator is attached here; a test that reads animation state adds one and wires it before
    // its first Step.
    auto& animator = root.AddComponent<PlayerAnimator>();
    c.controller = &root.AddComponent<PlayerController>();
    c.controller->playerAnimator = animator;
    c.controller->rotator = *c.rotator;
    c.collector = &root.AddComponent<PickUpCollector>();
    c.collector->magnetCollider = magnet;
    c.data = &root.AddComponent<PlayerData>();
    c.player = &root.AddComponent<Player>();
    c.player->playerController = *c.controller;
    c.player->playerData = *c.data;
    c.player->pickUpCollector = *c.collector;
    // Limits the sight rays to enemies, so they pass through the character's own capsule, which
    // they start inside.
    c.player->enemyLayerMask = layers::EnemyMask;
    return c;
}

GameObject& MakeEnemyBody(Runtime& runtime, Vec3 position, float radius) {
    GameObject& enemy = runtime.CreateObject("Enemy");
    enemy.SetLayer(layers::Enemy);
    // The position is the sphere's centre, so callers add 1.1 in y to put it at the height of the
    // sight rays.
    enemy.transform().SetPosition(position);
    enemy.AddComponent<SphereCollider>(radius);
    return enemy;
}

}  // namespace gw::playertest
