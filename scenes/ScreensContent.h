#pragma once
// The battle screens' texts and numbers, read from content/screens.json: the HUD counters
// and the pause button, the pause panel, the end panel and its reward, the run summary and
// the chest screen. The struct starts with the shipped values; a wrong file names the file,
// the field and what was expected.
//
// Usage:
//   ScreensContent screens;
//   if (!LoadScreensContent(folder + "/screens.json", screens, error)) { report(error); }

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace gw {

struct ScreensContent {
    // HUD.
    std::string killsIcon = "glyph:\xE2\x9A\x94";
    Color killsColor = Color::White();
    std::string moneyIcon = "glyph:\xE2\x97\x8F";
    Color moneyColor = Color::FromBytes(255, 200, 46);
    // Pause panel.
    std::string pauseTitle = "PAUSED";
    std::string resume = "RESUME";
    std::string giveUp = "GIVE UP";
    int32_t giveUpDamage = 666666;
    // End panel.
    std::string complete = "COMPLETE";
    std::string failed = "FAILED";
    Color completeColor = Color::FromBytes(255, 213, 74);
    Color failedColor = Color::FromBytes(255, 90, 80);
    std::string level = "Level ";
    std::string timeCaption = "TIME";
    std::string killsCaption = "KILLS";
    std::string levelCaption = "LEVEL";
    std::string rewardCaption = "REWARD";
    std::string continueLabel = "CONTINUE";
    std::string details = "DETAILS";
    std::string rewardIcon = "glyph:\xE2\x97\x8F";
    Color rewardIconColor = Color::FromBytes(255, 200, 46);
    int32_t winReward = 5000;
    float startDelay = 3.0f;
    // Run summary.
    std::string summaryTitle = "RUN SUMMARY";
    std::string sourceCaption = "SOURCE";
    std::string damageCaption = "DAMAGE";
    std::string summaryKillsCaption = "KILLS";
    std::string total = "Total";
    std::string others = "Others";
    std::string empty = "No damage dealt";
    std::string close = "CLOSE";
    int32_t summaryLines = 7;
    std::vector<std::pair<std::string, std::string>> sourceNames{{"burn", "Burns"},
                                                                 {"other", "Other"}};
    // Chest screen.
    std::string chestTitle = "CHEST";
    std::string open = "OPEN";
    std::string done = "DONE";
    int32_t minMoney = 150;
    int32_t maxMoney = 450;  // excluded
    std::array<float, 3> moneyDurations{7.0f, 6.0f, 5.0f};
    std::array<int32_t, 2> raysCounts{5, 3};
    std::array<float, 2> raysChance{0.1f, 0.25f};
    Color rayColor = Color::FromBytes(255, 243, 176, 160);
    Color bodyColor = Color::FromBytes(138, 90, 43);
    Color lidColor = Color::FromBytes(110, 69, 32);
    Color trimColor = Color::FromBytes(255, 213, 74);
    std::array<std::string, 2> chestSprites{"rounded", "round"};
    float lidLift = 70.0f;
    Color coinColor = Color::FromBytes(255, 200, 46);
    int32_t coins = 14;
    float coinFallSpeed = 420.0f;  // canvas units per real second
    Color emptyRayColor = Color::FromBytes(255, 255, 255, 48);
};

bool LoadScreensContent(const std::string& path, ScreensContent& out, std::string& error);

}  // namespace gw
