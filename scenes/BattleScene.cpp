#include "scenes/BattleScene.h"

#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/LevelManager.h"
#include "enemies/EnemyManager.h"
#include "enemies/FlashEffect.h"
#include "enemies/Spawner.h"
#include "lobby/StoredProgression.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/content/Content.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "player/Chest.h"
#include "player/Money.h"
#include "player/PickUpCollector.h"
#include "player/Player.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "player/PlayerData.h"
#include "player/PoolChest.h"
#include "player/PoolMoney.h"
#include "scenes/BattleAbilities.h"
#include "scenes/BattleEnemies.h"
#include "scenes/BattleScreens.h"
#include "scenes/BattleWeapons.h"
#include "scenes/GameContent.h"
#include "scenes/Layers.h"
#include "scenes/LobbyScene.h"
#include "scenes/ModelKit.h"
#include "world/DamageTextSpawner.h"
#include "world/LevelReward.h"
#include "world/LevelScrolling.h"

namespace gw {
namespace {

Template MakeCoinTemplate(const PickupsContent& c) {
    const auto gold = model::Paint(c.coinColor, 0.25f);
    return Template("Coin", [c, gold](GameObject& root) {
        root.SetLayer(layers::Pickup);
        model::Part(root, "Face", MeshKind::Cylinder, gold, {0.0f, 0.28f, 0.0f},
                    {0.42f, 0.05f, 0.42f}, {-60.0f, 0.0f, 0.0f});
        root.AddComponent<BlobShadow>(0.25f, 0.3f);
        auto& volume = root.AddComponent<SphereCollider>(c.coinRadius);
        volume.SetTrigger(true);
        auto& coin = root.AddComponent<Money>();
        coin.sphereCollider = volume;
    });
}

Template MakeChestTemplate(const PickupsContent& c) {
    const auto wood = model::Paint(c.chestColor);
    const auto trim = model::Paint(c.chestTrimColor);
    return Template("Chest", [c, wood, trim](GameObject& root) {
        root.SetLayer(layers::Pickup);
        model::Part(root, "Box", MeshKind::Box, wood, {0.0f, 0.3f, 0.0f}, {0.9f, 0.6f, 0.6f});
        model::Part(root, "Lid", MeshKind::Box, wood, {0.0f, 0.68f, 0.0f}, {0.95f, 0.18f, 0.65f});
        model::Part(root, "Band", MeshKind::Box, trim, {0.0f, 0.45f, 0.0f}, {0.97f, 0.08f, 0.67f});
        model::Part(root, "Lock", MeshKind::Box, trim, {0.0f, 0.52f, 0.33f}, {0.16f, 0.2f, 0.05f});
        root.AddComponent<BlobShadow>(0.6f);
        auto& volume = root.AddComponent<SphereCollider>(c.chestRadius);
        volume.SetTrigger(true);
        auto& chest = root.AddComponent<Chest>();
        chest.sphereCollider = volume;
    });
}

// The nine tiles laid out as the floor's index tables expect: tile 0 at the front left,
// tile 4 under the character, tile 8 at the rear right. Each is a plain square with a
// darker checker, so running reads at a glance.
LevelScrolling& BuildFloor(Runtime& runtime, const FloorContent& c) {
    GameObject& floor = runtime.CreateObject("Floor");
    auto& scrolling = floor.AddComponent<LevelScrolling>();
    const auto ground = model::Paint(c.tileColor);
    const auto checker = model::Paint(c.checkerColor);
    scrolling.SetTileSize(c.tileSize);
    const float size = scrolling.sizePlatform;
    const float cell = size / static_cast<float>(c.checkerCells);
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * size;
        const float z = static_cast<float>(1 - i / 3) * size;
        GameObject& tile = runtime.CreateObject("Tile" + std::to_string(i), &floor.transform());
        tile.transform().SetPosition({x, 0.0f, z});
        model::Part(tile, "Ground", MeshKind::Plane, ground, vec3::zero, {size, 1.0f, size});
        for (int row = 0; row < c.checkerCells; ++row) {
            for (int col = 0; col < c.checkerCells; ++col) {
                if ((row + col) % 2 == 0) {
                    continue;
                }
                const float cx = (static_cast<float>(col) + 0.5f) * cell - size * 0.5f;
                const float cz = (static_cast<float>(row) + 0.5f) * cell - size * 0.5f;
                model::Part(tile, "Checker", MeshKind::Plane, checker, {cx, 0.005f, cz},
                            {cell, 1.0f, cell});
            }
        }
        scrolling.platgorms[static_cast<size_t>(i)] = tile;
    }
    return scrolling;
}

// The battle set-up comes first, so its creation readies the pools, resets the battle
// counters and writes the modifiers before any other component of the scene starts.
void BuildSetup(Runtime& runtime, BattleScene& scene) {
    scene.levelManager = &runtime.CreateObject("LevelManager").AddComponent<LevelManager>();
    // Eases time back after the card menu, the pause panel, the chest or a lost focus.
    runtime.CreateObject("GamePause").AddComponent<GamePause>();
}

// The damage numbers, coins and chests; the set-up fills them at its creation.
void BuildPools(Runtime& runtime, const BattleContent& content, BattleScene& scene) {
    auto& numbers = runtime.CreateObject("DamageTexts").AddComponent<DamageTextSpawner>();
    numbers.count = content.hud.worldNumbers;
    numbers.damageTextPrefab = MakeDamageNumberTemplate(content.hud);
    numbers.colors = content.hud.numberColors;
    numbers.icons = content.hud.numberIcons;
    numbers.stackWindow = content.hud.numberStackWindow;
    numbers.stackRadius = content.hud.numberStackRadius;
    numbers.stackStep = content.hud.numberStackStep;
    numbers.stackRows = content.hud.numberStackRows;
    scene.damageTextSpawner = &numbers;

    auto& coins = runtime.CreateObject("PoolMoney").AddComponent<PoolMoney>();
    coins.count = content.pickups.coinCount;
    coins.moneyPrefab = MakeCoinTemplate(content.pickups);
    scene.poolMoney = &coins;

    auto& chests = runtime.CreateObject("PoolChest").AddComponent<PoolChest>();
    chests.count = content.pickups.chestCount;
    chests.chestPrefab = MakeChestTemplate(content.pickups);
    scene.poolChest = &chests;

    LevelManager& level = *scene.levelManager;
    level.damageTextSpawner = numbers;
    level.poolMoney = coins;
    level.poolChest = chests;
}

ParticleSystem& BuildRecoveryParticles(GameObject& character, const PlayerContent& pc) {
    GameObject& healFx =
        character.runtime().CreateObject("RecoveryParticle", &character.transform());
    healFx.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    healFx.transform().SetLocalRotation(Euler(-90.0f, 0.0f, 0.0f));
    auto& particles = healFx.AddComponent<ParticleSystem>();
    ParticleSettings& p = particles.settings;
    p.looping = false;
    p.rateOverTime = 0.0f;
    p.burstCount = 24;
    p.maxParticles = 24;
    p.duration = 0.6f;
    p.lifetime = 0.7f;
    p.startSpeed = 2.5f;
    p.spreadAngle = 40.0f;
    p.shapeRadius = 0.4f;
    p.startSize = 0.14f;
    p.startColor = pc.recoveryColor;
    p.endColor = Color{pc.recoveryColor.r, pc.recoveryColor.g, pc.recoveryColor.b, 0.0f};
    // Playing once makes the particle pool now, so the first heal of a battle does not.
    particles.Play();
    particles.Stop(true);
    return particles;
}

// The character: body and vitals on the root, the model below the turning pivot, the
// magnet on a child of its own (a volume beside the body would ride the rigid body).
void BuildPlayer(Runtime& runtime, const PlayerContent& pc, BattleScene& scene) {
    GameObject& character = runtime.CreateObject("Player");
    character.SetLayer(layers::Character);
    scene.character = &character;
    scene.rig = BuildCharacterModel(character, {pc.suitColor, pc.skinColor, pc.eyeColor});
    character.AddComponent<BlobShadow>(pc.shadowRadius);
    character.AddComponent<Rigidbody>();
    character.AddComponent<CapsuleCollider>(pc.bodyRadius, pc.bodyHeight)
        .SetCenter({0.0f, pc.bodyHeight * 0.5f, 0.0f});

    GameObject& magnetObject = runtime.CreateObject("Magnet", &character.transform());
    magnetObject.SetLayer(layers::Magnet);
    auto& magnet = magnetObject.AddComponent<SphereCollider>(PickUpCollector::kBaseRadius);
    magnet.SetTrigger(true);

    auto& animator = scene.rig.model->AddComponent<Animator>();
    animator.SetController(CharacterController());
    auto& flash = scene.rig.model->AddComponent<FlashEffect>();
    flash.modelMesh = *scene.rig.body;
    flash.flashColor = pc.flashColor;
    flash.deadColor = pc.deadColor;
    ParticleSystem& particles = BuildRecoveryParticles(character, pc);

    auto& playerAnimator = character.AddComponent<PlayerAnimator>();
    playerAnimator.animator = animator;
    auto& controller = character.AddComponent<PlayerController>();
    controller.playerAnimator = playerAnimator;
    controller.baseSpeed = pc.baseSpeed;
    controller.rotationSpeed = pc.rotationSpeed;
    controller.rotator = *scene.rig.rotator;
    auto& collector = character.AddComponent<PickUpCollector>();
    collector.magnetCollider = magnet;
    auto& vitals = character.AddComponent<PlayerData>();
    vitals.flashEffect = flash;
    vitals.recoveryParticle = particles;
    auto& player = character.AddComponent<Player>();
    player.playerController = controller;
    player.playerData = vitals;
    player.pickUpCollector = collector;
    player.enemyLayerMask = layers::EnemyMask;
    scene.player = &player;
}

// The tiles, and the object the floor keeps at the character's position.
void BuildWorld(Runtime& runtime, const FloorContent& c, BattleScene& scene) {
    scene.floor = &BuildFloor(runtime, c);
    GameObject& carried = runtime.CreateObject("MovingWithPlayer");
    scene.floor->movingWithPlayer = carried;
    scene.movingWithPlayer = &carried;
}

// The registry and clock, the enemies' pools and sets, and the spawn points and respawn
// volumes that travel with the character.
void BuildEnemies(Runtime& runtime, const BattleSceneOptions& options, BattleScene& scene) {
    const BattleEnemies enemies = BuildBattleEnemies(
        runtime, {layers::Enemy, layers::Respawn, scene.movingWithPlayer, options.contentFolder,
                  options.content ? &options.content->level : nullptr});
    scene.levelManager->enemyManager = *enemies.enemyManager;
    scene.spawner = enemies.spawner;
}

void BuildCamera(Runtime& runtime, const FloorContent& c, BattleScene& scene) {
    auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    camera.target = *scene.character;
    camera.offset = c.cameraOffset;
    camera.fieldOfView = c.cameraFieldOfView;
    camera.referenceAspect = c.cameraReferenceAspect;
    camera.clearColor = c.skyColor;
    camera.SnapToTarget();
    auto& light = runtime.CreateObject("Sun").AddComponent<DirectionalLight>();
    light.fogColor = c.skyColor;
    light.fogStart = c.fogStart;
    light.fogEnd = c.fogEnd;
}

void BuildHud(Runtime& runtime, const HudContent& c, const UiKit& kit, BattleScene& scene) {
    scene.hud = BuildBattleHud(runtime, c, kit);
    scene.spawner->timerTMP = *scene.hud.clock;  // the clock label sits in the HUD
    PlayerData& vitals = *scene.player->playerData.Get();
    vitals.healthBar = *scene.hud.healthBar;
    vitals.levelBar = *scene.hud.levelBar;
    scene.levelManager->joystick = *scene.hud.joystick;
}

}  // namespace

BattleScene BuildBattleScene(Runtime& runtime, const BattleSceneOptions& options) {
    Runtime::BuildScope scope(runtime);
    BattleScene scene;

    BattleContent content;
    std::string error;
    const std::string folder =
        options.contentFolder.empty() ? ContentFolder() : options.contentFolder;
    if (options.content) {
        content = options.content->battle;
    } else if (!LoadBattleContent(folder, content, error)) {
        // The scene still opens, with the shipped values for what did not read.
        Log::Error(error);
    }
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) {
        layers::ConfigureBattleLayers(world->Layers());
        world->SetCrowd(content.physics.crowd);
    } else {
        Log::Error("battle scene: no physics world; make one before loading the scene");
    }
    const UiKit kit(options.content ? options.content->ui
                                    : LoadUiStylesOrShipped(options.contentFolder));

    // What the lobby sold reaches every battle, also one started without its panels (a
    // tool's --scene 1, the bot): the talent values and gun bonuses come from the record.
    if (const GameManager* boot = GameManager::instance.Get()) {
        const LobbyContent& lobby = LobbyContentOf(options.content);
        LoadStoredProgression(boot->saveData, lobby.armory, lobby.talents);
    }

    // In this order: creation order is the order every component is called in.
    BuildSetup(runtime, scene);
    BuildPools(runtime, content, scene);
    BuildPlayer(runtime, content.player, scene);
    BuildWorld(runtime, content.floor, scene);
    BuildEnemies(runtime, options, scene);
    BuildCamera(runtime, content.floor, scene);
    BuildHud(runtime, content.hud, kit, scene);
    AttachBattleWeapons(runtime, scene, options);  // the armory and the arms, into the hub
    AttachBattleAbilities(runtime, scene, options);
    const BattleScreens screens = AttachBattleScreens(runtime, scene, content.screens, kit);
    // A save that fails on the end panel is told in the lobby's words.
    screens.levelReward->saveFailedText = LobbyContentOf(options.content).texts.saveFailed;
    return scene;
}

}  // namespace gw
