#pragma once
// The battle's screens as pages of UI-kit calls: the kill and money counters and the pause
// button on the HUD, the pause panel, the end panel with its reward lines and details
// button, the run summary behind it and the chest screen; and the components that run
// them (LevelUI, LevelReward, RunSummary, LevelChest), wired to the HUD, the character's
// vitals and each other.
//
// Sorting: the chest screen sits with the card menu above the HUD, the end panel and its
// summary above those, and the pause panel above everything, so it reads over a modal
// screen it was opened on.
//
// Usage (the battle builder, once the HUD and the character exist):
//   AttachBattleScreens(runtime, scene, content.screens, kit);

#include "scenes/ScreensContent.h"
#include "scenes/UiKit.h"

namespace gw {

class LevelChest;
class LevelReward;
class LevelUI;
class Runtime;
class RunSummary;
struct BattleScene;

struct BattleScreens {
    LevelUI* levelUI = nullptr;
    LevelReward* levelReward = nullptr;
    RunSummary* runSummary = nullptr;
    LevelChest* levelChest = nullptr;
};

inline constexpr int kChestScreenOrder = 12;
inline constexpr int kEndScreenOrder = 20;
inline constexpr int kSummaryScreenOrder = 25;
inline constexpr int kPauseScreenOrder = 40;

BattleScreens AttachBattleScreens(Runtime& runtime, BattleScene& scene,
                                  const ScreensContent& content, const UiKit& kit);

}  // namespace gw
