#pragma once
// The character's, the pickups', the HUD's and the floor's content values for the battle
// scene, and how its physics runs, read from content/player.json, pickups.json, hud.json,
// floor.json and battle.json. Each struct starts with the shipped values, so a scene built
// after a load error still runs.
//
// Usage:
//   BattleContent content;
//   std::string error;
//   if (!LoadBattleContent(ContentFolder(), content, error)) { Log::Error(error); }

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/ScreensContent.h"

namespace gw {

struct PlayerContent {
    float baseSpeed = 4.0f;
    int rotationSpeed = 8;  // 0 to 20
    float bodyRadius = 0.35f;
    float bodyHeight = 1.8f;
    Color suitColor = Color::FromBytes(47, 127, 216);
    Color skinColor = Color::FromBytes(242, 201, 160);
    Color eyeColor = Color::FromBytes(30, 30, 40);
    Color flashColor = Color::White();
    Color deadColor = Color::FromBytes(74, 74, 85);
    Color recoveryColor = Color::FromBytes(92, 255, 122);
    float shadowRadius = 0.55f;
};

struct PickupsContent {
    int coinCount = 50;
    int chestCount = 8;
    float coinRadius = 0.45f;
    float chestRadius = 0.7f;
    Color coinColor = Color::FromBytes(255, 200, 46);
    Color chestColor = Color::FromBytes(138, 90, 43);
    Color chestTrimColor = Color::FromBytes(255, 213, 74);
};

struct HudContent {
    Color healthColor = Color::FromBytes(232, 56, 61);
    Color shieldColor = Color::FromBytes(22, 191, 255);
    Color barBackColor = Color::FromBytes(28, 28, 36, 224);
    Color levelColor = Color::FromBytes(124, 92, 255);
    Color levelBackColor = Color::FromBytes(20, 20, 42, 224);
    Color damageColor = Color::FromBytes(255, 64, 64);
    Color healColor = Color::FromBytes(76, 255, 106);
    int hudNumbers = 4;
    float hudNumberSpeed = 90.0f;  // canvas units per second
    float hudNumberLifetime = 0.75f;
    int worldNumbers = 60;
    float numberSpeed = 1.0f;  // world units per second
    float numberLifetime = 0.75f;
    std::vector<Color> numberColors{Color::White(), Color::FromBytes(255, 225, 77),
                                    Color::FromBytes(255, 154, 46), Color::FromBytes(255, 59, 59)};
    std::vector<std::string> numberIcons{"glyph:\xE2\x9A\x94", "glyph:\xE2\x98\x85",
                                         "glyph:\xE2\x9A\xA1"};
    Color iconColor = Color::White();
    // The enemy numbers' look: line height in canvas units (100 = one world unit), and a
    // dark rim so they read over the floor and the crowd.
    float numberFontSize = 100.0f;
    float numberOutlineWidth = 8.0f;
    Color numberOutlineColor = Color::FromBytes(20, 16, 30, 230);
    // Hits on one enemy close together stack in rows (DamageTextSpawner).
    float numberStackWindow = 0.3f;  // seconds
    float numberStackRadius = 0.35f;
    Vec2 numberStackStep{0.8f, 0.8f};  // world units: camera right, camera up
    int numberStackRows = 4;
    bool joystickFollow = true;
};

struct FloorContent {
    Color tileColor = Color::FromBytes(111, 163, 94);
    Color checkerColor = Color::FromBytes(94, 145, 80);
    int checkerCells = 16;  // per tile edge; even, so the checker runs on across tiles
    Color skyColor = Color::FromBytes(140, 184, 220);
    // The camera frames the character for a portrait phone of cameraReferenceAspect
    // (width / height) with cameraFieldOfView vertically; other screens see at least as
    // much (Camera's framing).
    Vec3 cameraOffset{0.0f, 28.0f, -16.0f};
    float cameraFieldOfView = 50.0f;  // degrees
    float cameraReferenceAspect = 9.0f / 16.0f;
    // Edge of one floor tile: at least twice the farthest ground point any supported
    // screen sees from the character, or the floor's edge comes into view.
    float tileSize = 100.0f;
    float fogStart = 50.0f;
    float fogEnd = 110.0f;
};

struct BattlePhysicsContent {
    // Who keeps the crowd apart: "bullet" (the physics library's contact solver) or "grid"
    // (the physics world's own crowd grid, far cheaper for thousands of enemies).
    CrowdMode crowd = CrowdMode::Bullet;
};

struct BattleContent {
    PlayerContent player;
    PickupsContent pickups;
    HudContent hud;
    FloorContent floor;
    ScreensContent screens;        // screens.json
    BattlePhysicsContent physics;  // battle.json
};

// Each reads one file of `folder`; false with `error` naming the file, the field and what
// was expected. Fields that did read keep their values.
bool LoadPlayerContent(const std::string& path, PlayerContent& out, std::string& error);
bool LoadPickupsContent(const std::string& path, PickupsContent& out, std::string& error);
bool LoadHudContent(const std::string& path, HudContent& out, std::string& error);
bool LoadFloorContent(const std::string& path, FloorContent& out, std::string& error);
bool LoadBattlePhysicsContent(const std::string& path, BattlePhysicsContent& out,
                              std::string& error);
// All of them; `error` holds one line per failed file.
bool LoadBattleContent(const std::string& folder, BattleContent& out, std::string& error);

}  // namespace gw
