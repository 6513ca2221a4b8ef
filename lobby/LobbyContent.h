#pragma once
// The lobby's tables and texts, read from content/lobby/ when the game starts:
// armory.json (the armory's top level and each gun card's prices and stat lines),
// talents.json (the ten talent cards: title, icon, detail text, value and price per level,
// the star sprites) and lobby.json (the screen's texts, the podium, the turning world and
// the camera). Each loader checks every field and names the file and the field.
//
// The tables own the ceilings: the armory's maxLevel is the top stored gun level and a
// talent's number of values is its top level. SaveLimitsOf() hands both to the save file's
// rules, so a stored level is checked against the same numbers the screens index with.
//
// Usage:
//   LobbyContent lobby;
//   if (!LoadLobbyContent(folder, lobby, error)) { report(error); }
//   SaveLimits::Set(SaveLimitsOf(lobby));

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace gw {

struct GunCardContent {
    std::vector<std::string> descriptionBonus;  // per stat line: the text after the numbers
    std::vector<int32_t> baseBuff;              // per stat line: bonus per level (the gun file's)
    int32_t baseCost = 1;
    int32_t unlockCost = 1;
    bool lastBaseBuffPercent = true;  // false: the last line's numbers are hundredths
};

struct ArmoryContent {
    int32_t maxLevel = 51;                // the top stored level (the card shows it less one)
    std::array<GunCardContent, 3> cards;  // in Weapon order
};

// A sprite name and the colour it is drawn in (a star, an icon).
struct SpriteLook {
    std::string sprite;
    Color color = Color::White();
};

struct TalentCardContent {
    std::string title;
    std::string description;  // "{0}" the shown value, "{1}" the top value; "\n" breaks
    SpriteLook icon;          // "glyph:<c>" on a tile of `iconBackground`
    Color iconBackground = Color::Black();
    std::vector<int32_t> values;  // value at level T is values[T - 1]
    std::vector<int32_t> cost;    // cost[T] buys level T + 1
};

struct TalentsContent {
    std::array<TalentCardContent, 10> cards;  // in TalentsEnum order
    SpriteLook starOn;
    SpriteLook starOff;
};

struct LobbyTexts {
    std::string battle, armory, talents, settings, back, refund, buy;
    std::string joystickFollower, settingsHint, armoryHint;
    std::string notEnoughMoney, saveFailed;
    float noticeSeconds = 2.5f;
};

struct LobbyLook {
    std::string bankIcon, settingsIcon, lockIcon;
    Color bankIconColor, selectedColor, noticeColor, cardColor, cardTitleColor, skyColor;
    Color podiumBase, podiumTop, podiumTrim;
    float podiumRadius = 1.4f;
    int worldSegments = 4;
    float worldRadius = 36.0f;
    Color ground, groundDark, path, tree, trunk, rock;
    int propsPerSegment = 14;
    Vec3 cameraPosition{0.0f, 3.0f, 7.0f};
    Vec3 cameraLookAt{0.0f, 1.3f, 0.0f};
    float cameraFieldOfView = 42.0f;
    Vec3 lightDirection{-0.45f, -1.0f, -0.8f};  // the way the sun's light travels
};

struct LobbyContent {
    ArmoryContent armory;
    TalentsContent talents;
    LobbyTexts texts;
    LobbyLook look;
};

// Each reads one file; false with `error` naming the file, the field and what was expected.
bool LoadArmoryContent(const std::string& path, ArmoryContent& out, std::string& error);
bool LoadTalentsContent(const std::string& path, TalentsContent& out, std::string& error);
bool LoadLobbyScreen(const std::string& path, LobbyTexts& texts, LobbyLook& look,
                     std::string& error);
// The three files of `folder`/lobby/.
bool LoadLobbyContent(const std::string& folder, LobbyContent& out, std::string& error);

// Gives each gun card its gun file's bonus per level and checks the pair: at least as many
// bonuses as stat lines, and a fire-interval bonus that leaves a positive interval at the
// armory's top level. False with `error` naming the files.
bool JoinGunBonuses(ArmoryContent& armory, const std::array<std::vector<int32_t>, 3>& baseBuffs,
                    std::string& error);

// The top levels the save file may hold, as the tables define them.
SaveLimits SaveLimitsOf(const ArmoryContent& armory, const TalentsContent& talents);

}  // namespace gw
