// Battles with the crowd grid keeping the enemies apart instead of Bullet's solver: the
// enemies never overlap each other or the character, stay on the floor, reach it and
// strike, and die and go back to their pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "core/GameManager.h"
#include "core/GamePause.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/content/Content.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Storage.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "scenes/BattleScene.h"
#include "scenes/GameContent.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// The shipped content with "crowd": "grid", played by the bot as `gunwake --autoplay` does.
class GridBattle {
  public:
    GridBattle(uint32_t seed, const std::string& gun) : bot_(gun) {
        std::string error;
        loaded = LoadGameContent(ContentFolder(), content_, error);
        EXPECT_TRUE(loaded) << error;
        content_.battle.physics.crowd = CrowdMode::Grid;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gunwake-crowd-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        Storage::SetDataFolder(folder_);
        Input::Reset();
        GamePause::ClearHolders();
        GamePause::isUnpausing = false;
        GamePause::time = 0.0f;
        GlobalVar::paused = false;
        Random::Seed(seed);
        GlobalVar::SetSeed(seed);
        runtime_.SetPhysics(&physics);
        runtime_.SetFrameInput(&input_);
        RegisterScenes(runtime_, &content_);
        runtime_.LoadScene(kLobbyScene);
        runtime_.LoadScene(kBattleScene);
        bot_.Start(runtime_);
    }
    ~GridBattle() {
        GlobalVar::ClearSeed();
        Input::SetScriptedAxes({0.0f, 0.0f});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // One frame of the bot's battle; true once the battle is over.
    bool Frame() {
        input_.record.Clear();
        input_.record.screenSize = {1080.0f, 1920.0f};
        bot_.BeforeFrame(input_.record);
        runtime_.Frame(1.0 / 60.0);
        return bot_.AfterFrame();
    }
    const AutoplayStats& Stats() const { return bot_.Stats(); }
    Runtime& runtime() { return runtime_; }

    bool loaded = false;
    PhysicsWorld physics;

  private:
    GameContent content_;
    InputFrame input_;
    std::string folder_;
    Runtime runtime_;
    Autoplay bot_;
};

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float BodyRadius(const GameObject& object) {
    const auto* capsule = object.GetComponent<CapsuleCollider>();
    return capsule ? capsule->Radius() * std::fabs(object.transform().LossyScale().x) : 0.0f;
}

// Watches the registered enemies frame by frame: each stays on the floor, and the nearest
// pair among those on the field for half a second or more, the character included, is kept
// as a share of their touching distance. A fresh spawn, or an enemy the respawn volumes
// put back near the character, may land on another one; the grid parts them over the next
// steps, so those count only half a second later.
class CrowdWatch {
  public:
    void Frame(const Vec3 character, float characterRadius) {
        const EnemyManager* registry = EnemyManager::instance.Get();
        ASSERT_NE(registry, nullptr);
        ++frame_;
        std::vector<Seen> next;
        settled_.clear();
        for (const Handle<Enemy>& handle : registry->onScene) {
            const Enemy* enemy = handle.Get();
            ASSERT_NE(enemy, nullptr) << "a removed enemy is still registered, frame " << frame_;
            ASSERT_NEAR(enemy->transform().Position().y, 0.0f, 1e-4f)
                << "an enemy left the floor, frame " << frame_;
            seen.insert(enemy);
            const Vec3 at = enemy->transform().Position();
            int frames = 0;
            for (const Seen& known : age_) {
                if (known.enemy == enemy && FlatDistance(known.at, at) < 1.0f) {
                    frames = known.frames + 1;  // not moved by a jump since the last frame
                }
            }
            next.push_back({enemy, at, frames});
            if (frames >= 30 && !enemy->isDead) {
                settled_.push_back(enemy);
            }
        }
        age_.swap(next);
        for (size_t i = 0; i < settled_.size(); ++i) {
            const GameObject& a = settled_[i]->gameObject();
            const Vec3 pa = a.transform().Position();
            const float ra = BodyRadius(a);
            Note(FlatDistance(pa, character) / (ra + characterRadius));
            for (size_t k = i + 1; k < settled_.size(); ++k) {
                const GameObject& b = settled_[k]->gameObject();
                Note(FlatDistance(pa, b.transform().Position()) / (ra + BodyRadius(b)));
            }
        }
    }

    std::set<const Enemy*> seen;  // every enemy object that took the field
    float nearest = 1e9f;         // the nearest pair's distance over their touching distance
    int nearestFrame = -1;

  private:
    void Note(float share) {
        if (share < nearest) {
            nearest = share;
            nearestFrame = frame_;
        }
    }

    struct Seen {
        const Enemy* enemy;
        Vec3 at;
        int frames;  // on the field without a jump
    };
    std::vector<Seen> age_;
    std::vector<const Enemy*> settled_;
    int frame_ = 0;
};

TEST(CrowdGridBattleTest, TheBotsEnemiesKeepApartDieAndGoBackToTheirPools) {
    GridBattle battle(31, "pistol");
    ASSERT_TRUE(battle.loaded);
    ASSERT_EQ(battle.physics.Crowd(), CrowdMode::Grid) << "the scene took the content's mode";
    CrowdWatch watch;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        if (battle.Frame() || GlobalVar::playerDead) {
            break;
        }
        const Player* player = Player::instance.Get();
        ASSERT_NE(player, nullptr);
        watch.Frame(player->transform().Position(), BodyRadius(player->gameObject()));
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    const AutoplayStats& stats = battle.Stats();
    // Bodies touch at a share of 1; a crowd pressing on the character gives a little.
    EXPECT_GT(watch.nearest, 0.9f) << "the nearest pair, frame " << watch.nearestFrame;
    EXPECT_GT(stats.kills, static_cast<int>(watch.seen.size()))
        << "killed enemies went back to their pools and came again";
    EXPECT_GT(stats.peakEnemies, 10);
}

TEST(CrowdGridBattleTest, AStillCharacterIsSurroundedAndStruckByACrowdThatKeepsApart) {
    test::ScratchFolder folder;
    test::ResetBattleStatics();
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadGameContent(ContentFolder(), content, error)) << error;
    content.battle.physics.crowd = CrowdMode::Grid;
    Input::Reset();  // an earlier battle may have left the stick held
    Runtime runtime;
    PhysicsWorld physics;
    runtime.SetPhysics(&physics);
    BattleSceneOptions options;
    options.content = &content;
    const BattleScene scene = BuildBattleScene(runtime, options);
    ASSERT_EQ(physics.Crowd(), CrowdMode::Grid);
    const PlayerData* vitals = scene.player->GetPlayerData();
    const GameObject& character = scene.player->gameObject();
    CrowdWatch watch;
    int mostNear = 0;
    for (int frame = 0; frame < 60 * 40 && !GlobalVar::playerDead; ++frame) {
        runtime.Frame(1.0 / 60.0);
        watch.Frame(character.transform().Position(), BodyRadius(character));
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        int near = 0;
        for (const Handle<Enemy>& enemy : EnemyManager::instance->onScene) {
            near +=
                FlatDistance(enemy->transform().Position(), character.transform().Position()) < 2.0f
                    ? 1
                    : 0;
        }
        mostNear = std::max(mostNear, near);
    }
    EXPECT_LT(vitals->health, vitals->maxHealth) << "the enemies reached it and struck";
    EXPECT_GE(mostNear, 6) << "the crowd closed round the character";
    EXPECT_GT(watch.nearest, 0.9f) << "the nearest pair, frame " << watch.nearestFrame;
    EXPECT_EQ(character.transform().Position().y, 0.0f);
}

}  // namespace
}  // namespace gw
