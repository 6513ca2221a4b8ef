/*
 * Runs the boot object through a small two-scene game built in code: a lobby at index 0 and a
 * battle at index 1. The fixture resets the statics, registers both scenes and leaves the loading
 * to each test, so a test can first store a save or set a seed that the boot should pick up. Time
 * moves only when a test runs frames, which turns fades and delays into frame counts at 60 per
 * second. The tests cover the first boot, a return to the lobby, the fade between scenes and a
 * delayed call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gw {
namespace {

// Tests compare this count with an earlier reading, so starts made by other tests in the same
// process do not matter. The cast to a reference throws if the API in use is not the local one.
int SdkInitializations() {
    return dynamic_cast<LocalPublisherApi&>(PublisherSdk::GetApi()).InitializeCount();
}

// The lobby brings the boot object with its scene controller and fader; the battle is one
// plain object.
void BuildLobby(Runtime& rt) {
    GameObject& boot = rt.CreateObject("GameManager");
    GameObject& controllerObject = rt.CreateObject("SceneController", &boot.transform());
    GameObject& faderObject = rt.CreateObject("Fader", &controllerObject.transform());
    faderObject.AddComponent<RectTransform>();
    auto& fader = faderObject.AddComponent<Image>();
    auto& controller = controllerObject.AddComponent<SceneController>();
    controller.fader = fader;
    // Added last, when the controller and fader it leads to are already wired. The link to the
    // controller is set only after AddComponent returns.
    auto& manager = boot.AddComponent<GameManager>();
    manager.sceneController = controller;
    rt.CreateObject("LobbyThing");
}

class GameManagerTest : public ::testing::Test {
  protected:
    GameManagerTest() {
        test::ResetCoreStatics();
        runtime.RegisterScene(0, "Lobby", BuildLobby);
        runtime.RegisterScene(1, "Battle", [](Runtime& rt) { rt.CreateObject("BattleThing"); });
    }
    // The body runs before the members are destroyed, so the statics are reset while the runtime
    // still exists. The runtime then goes before the folder, because members are destroyed in
    // reverse order.
    ~GameManagerTest() override {
        GlobalVar::ClearSeed();
        test::ResetCoreStatics();
    }

    int CountObjects(std::string_view name) const {
        int n = 0;
        for (GameObject* root : runtime.RootObjects()) {
            // Only root objects are counted, so a child such as "SceneController" would give 0. An
            // object already marked for destruction does not count as a copy.
            n += root->Name() == name && !root->IsDestroying() ? 1 : 0;
        }
        return n;
    }

    test::TempDataFolder folder;
    Runtime runtime;
};

TEST_F(GameManagerTest, BootLoadsTheSaveSeedsTheGeneratorAndStartsTheSdk) {
    SaveData stored;
    stored.money = 1234;
    stored.gunLevel = {5, 2, 1};
    // The save and the seed must both be in place before the scene loads, since the boot reads
    // them then.
    SaveManager::SaveGameData(stored);
    GlobalVar::SetSeed(99);
    const int sdkBefore = SdkInitializations();
    // Starts at a rate other than 60, so the check below shows that the boot object changed it.
    runtime.clock().targetFrameRate = 30;

    runtime.LoadScene(0);
    GameManager* manager = GameManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->saveData, stored);
    EXPECT_EQ(SdkInitializations(), sdkBefore + 1);
    // Equal draws show that the boot seeded the generator with 99 and that nothing was drawn from
    // it before this line. With about a billion possible values, a match by chance is very
    // unlikely.
    const int32_t firstDraw = GlobalVar::Random(0, 1 << 30);
    GlobalVar::Init();
    EXPECT_EQ(GlobalVar::Random(0, 1 << 30), firstDraw) << "--seed fixes the game's generator";

    runtime.RunFrames(1);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_TRUE(runtime.KeepScreenAwake());

    manager->saveData.money = 50;
    manager->SaveData();
    EXPECT_EQ(SaveManager::LoadGameData().money, 50);
}

TEST_F(GameManagerTest, ASecondLobbyKeepsTheFirstBootObject) {
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    GameManager* first = GameManager::instance.Get();
    ASSERT_NE(first, nullptr);
    first->saveData.money = 777;  // in memory only: a reload from the file would lose it
    const int sdkBefore = SdkInitializations();
    GlobalVar::SetSeed(5);
    GlobalVar::Init();
    // The second draw of seed 5. The generator is then rewound and drawn from once, so this is the
    // next value as long as nobody restarts it. If the second boot object called Init, the last
    // check would get the first draw of the seed instead.
    const int32_t expectedNext = [] {
        GlobalVar::Init();
        GlobalVar::Random(0, 1000);
        return GlobalVar::Random(0, 1000);
    }();
    GlobalVar::Init();
    GlobalVar::Random(0, 1000);

    runtime.LoadScene(1);
    runtime.RunFrames(2);
    EXPECT_EQ(GameManager::instance.Get(), first) << "the boot object survives the battle";
    runtime.LoadScene(0);
    runtime.RunFrames(2);

    EXPECT_EQ(GameManager::instance.Get(), first);
    EXPECT_EQ(first->saveData.money, 777);
    EXPECT_EQ(SdkInitializations(), sdkBefore) << "the copy does not start the SDK";
    EXPECT_EQ(GlobalVar::Random(0, 1000), expectedNext) << "the copy does not make a generator";
    EXPECT_EQ(CountObjects("GameManager"), 1);
    EXPECT_EQ(CountObjects("LobbyThing"), 1);
    EXPECT_TRUE(first->sceneController) << "the first scene controller is kept";
}

TEST_F(GameManagerTest, FadeDarkensForASecondLoadsWaitsASecondAndClearsForASecond) {
    runtime.LoadScene(0);
    runtime.RunFrames(1);  // the boot object asks for 60 frames per second
    // These references are used across the scene change below. That works because both objects
    // hang under the boot object, which is kept.
    SceneController& controller = *GameManager::instance->sceneController.Get();
    Image& fader = *controller.fader.Get();
    EXPECT_FALSE(fader.Enabled()) << "hidden until a fade";
    const RectTransform& rect = *fader.gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect.anchorMax, Vec2(1, 1));
    EXPECT_EQ(rect.sizeDelta, Vec2(20, 20)) << "overlaps every edge of the screen";

    controller.LoadScene(1, 1.0f, 1.0f);
    EXPECT_TRUE(fader.Enabled());
    EXPECT_EQ(fader.color, (Color{0.078f, 0.078f, 0.078f, 0.0f}));

    // Each marker holds the first frame at which its event was seen, and -1 until then. The
    // expected 180 frames fit well within the limit of 240, which only stops a fade that never
    // ends.
    int darkAt = -1, loadedAt = -1, clearingAt = -1, hiddenAt = -1;
    float lastAlpha = 0.0f;
    for (int frame = 1; frame <= 240 && hiddenAt < 0; ++frame) {
        runtime.RunFrames(1);
        const float alpha = fader.color.a;
        EXPECT_FLOAT_EQ(fader.color.r, 0.078f);
        if (darkAt < 0) {
            EXPECT_GE(alpha, lastAlpha) << "frame " << frame;
            // Frame 30 should be near 0.5; the tolerance of 0.05 allows three frames of drift.
            EXPECT_NEAR(alpha, frame / 60.0f, 0.05f) << "darkening, frame " << frame;
            if (alpha == 1.0f) {
                darkAt = frame;
            }
        } else if (clearingAt < 0 && alpha < 1.0f) {
            clearingAt = frame;
        }
        if (loadedAt < 0 && runtime.ActiveSceneIndex() == 1) {
            loadedAt = frame;
        }
        if (clearingAt > 0 && fader.Enabled()) {
            EXPECT_LE(alpha, lastAlpha) << "clearing, frame " << frame;
        }
        if (!fader.Enabled()) {
            hiddenAt = frame;
        }
        lastAlpha = alpha;
    }
    // The fade should be dark near frame 60, start clearing near 120 and hide near 180. An event
    // that never came leaves its marker at -1 and fails one of these checks.
    EXPECT_NEAR(darkAt, 60, 2) << "dark after about one second";
    EXPECT_EQ(loadedAt, darkAt) << "the scene loads in the frame the fader is fully dark";
    EXPECT_NEAR(clearingAt - darkAt, 60, 2) << "dark for one second after the load";
    EXPECT_NEAR(hiddenAt - clearingAt, 60, 2) << "clears over about one second";
    EXPECT_EQ(CountObjects("BattleThing"), 1);
    EXPECT_EQ(CountObjects("GameManager"), 1);
}

TEST_F(GameManagerTest, DelayCallsOnceAfterItsGameTime) {
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    int calls = 0;
    GameManager::instance->StartSequence(GameManager::Delay([&] { ++calls; }, 0.5f));
    // 29 frames at 60 per second are about 0.48 s, just short of the delay; two more pass 0.5 s.
    // The further 60 frames show that the call does not repeat.
    runtime.RunFrames(29);
    EXPECT_EQ(calls, 0);
    runtime.RunFrames(2);
    EXPECT_EQ(calls, 1);
    runtime.RunFrames(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gw
