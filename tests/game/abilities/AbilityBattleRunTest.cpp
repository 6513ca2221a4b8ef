// Whole battles with the ability cards: a scripted player taps the first card at every
// level-up through the UI, and the slots and levels keep the rules every frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "abilities/AbilityBox.h"
#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "app/Autoplay.h"
#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// Slot and level rules of the controller, as they must hold after every frame.
void ExpectSlotRules(const BuffController& c, const BuffUI& ui, int64_t frame) {
    // A failed ASSERT returns from this function only, so the frame loop has to ask
    // HasFatalFailure afterwards to stop the battle.
    ASSERT_EQ(c.activeSlots, static_cast<int32_t>(c.activeBuffsOnPlayer.size())) << frame;
    ASSERT_EQ(c.passiveSlots, static_cast<int32_t>(c.passiveBuffsOnPlayer.size())) << frame;
    ASSERT_LE(c.activeSlots, c.maxSlots) << frame;
    ASSERT_LE(c.passiveSlots, c.maxSlots) << frame;
    // Shared by both lines on purpose: the insert below fails for a buff met twice on one line as
    // well as for one that sits on both. Once filled, the set also tells the last loop which buffs
    // hold a slot.
    std::set<const Buff*> onLines;
    for (const auto* line : {&c.activeBuffsOnPlayer, &c.passiveBuffsOnPlayer}) {
        for (size_t slot = 0; slot < line->size(); ++slot) {
            const Buff* buff = (*line)[slot].Get();
            ASSERT_NE(buff, nullptr);
            ASSERT_TRUE(onLines.insert(buff).second) << buff->abilityName << " holds two slots";
            ASSERT_GE(buff->level, 1);
            const auto& images =
                buff->buffType == BuffType::Active ? ui.activeImages : ui.passiveImages;
            ASSERT_EQ(images[slot]->Shown(), buff->icon)
                << buff->abilityName << "'s icon sits at its slot";
            // The images above were picked by the buff's own type, not by the line being walked,
            // so the line itself still has to be compared with the type.
            const bool rightLine = line == &c.activeBuffsOnPlayer
                                       ? buff->buffType == BuffType::Active
                                       : buff->buffType == BuffType::Passive;
            ASSERT_TRUE(rightLine) << buff->abilityName << " on the wrong line";
        }
    }
    for (const Buff* buff : c.AllBuffs()) {
        ASSERT_LE(buff->level, c.maxLevel) << buff->abilityName;
        const bool lined =
            buff->buffType == BuffType::Active || buff->buffType == BuffType::Passive;
        if (lined) {
            // Checked in both directions: a buff at level 2 without a slot fails, and so does one
            // at level 0 that holds a slot. Buffs of other types take no slot and only have to
            // respect maxLevel.
            ASSERT_EQ(buff->level > 0, onLines.count(buff) == 1)
                << buff->abilityName << ": taken exactly when it holds a slot";
        }
    }
}

// Plays one seeded battle through the same frame cycle as the game's input: begin the input frame,
// script the stick and the tap, run the frame, end the input frame. The slot rules are checked
// after each frame, so a failure names the frame that broke them.
TEST(AbilityBattleRun, TappingTheFirstCardEveryLevelUpKeepsSlotsAndLevels) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gunwake-abilities-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data()) ? pattern : std::string();
    Storage::SetDataFolder(folder);
    Input::Reset();
    Random::Seed(5);
    GlobalVar::SetSeed(5);
    {
        // The inner block ends the runtime and the physics world before the data folder is deleted
        // below.
        Runtime runtime;
        PhysicsWorld physics;
        runtime.SetPhysics(&physics);
        RegisterScenes(runtime);
        runtime.LoadScene(kLobbyScene);
        runtime.LoadScene(kBattleScene);
        ScriptedInput input;
        const Autoplay steering("pistol");  // only its steering: the cards are ours

        const Player* player = Player::instance.Get();
        ASSERT_NE(player, nullptr);
        const BuffController* controller = player->GetBuffController();
        ASSERT_NE(controller, nullptr);
        const BuffUI* ui = controller->buffUI.Get();
        ASSERT_NE(ui, nullptr);
        int taken = 0;
        int64_t frame = 0;
        // At 1/60 second a frame this is at most 14400 frames, or 240 seconds of battle; the
        // player's death ends it sooner.
        for (; frame < 60 * 240 && !GlobalVar::playerDead; ++frame) {
            Input::BeginFrame();
            input.SetAxes(steering.Steer());
            if (ui->IsShown()) {
                // A finger on the first card, through the UI's hit test.
                ASSERT_TRUE(input.TapObject(ui->abilityBoxes[0]->gameObject()));
                // Reached only when the tap found the card, since a failed ASSERT_TRUE here leaves
                // the whole test.
                ++taken;
            }
            runtime.Frame(1.0 / 60.0);
            Input::EndFrame();
            ExpectSlotRules(*controller, *ui, frame);
            if (HasFatalFailure()) {
                break;
            }
        }
        // A player who fell may have gained a level whose card was never tapped, so the count is
        // compared only for one still alive. Levels start at 1: reaching level 4 means three cards
        // taken.
        if (!GlobalVar::playerDead) {
            EXPECT_EQ(taken, GlobalVar::playerLevel - 1) << "one card per level gained";
        }
        EXPECT_GE(taken, 3) << "the battle went on long enough to show the rules";
        std::printf("[ battle ] %d cards over %lld frames, level %d, %s\n", taken,
                    static_cast<long long>(frame), GlobalVar::playerLevel,
                    GlobalVar::playerDead ? "fell" : "alive");
        // The seed and the scripted axes are global and outlive the runtime, so they are put back
        // for the tests that run after this one in the same process.
        GlobalVar::ClearSeed();
        Input::SetScriptedAxes({0.0f, 0.0f});
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace gw
