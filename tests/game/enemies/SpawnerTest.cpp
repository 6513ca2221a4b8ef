// The level clock over a simulated level: regular mobs, kind changes, ghost groups, flower
// rings, bosses, the end wave and the pause above 60 enemies.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/EnemyAI.h"
#include "game/enemies/EnemyTestSupport.h"
#include "platform/ui/Label.h"

namespace gw {
namespace {

using test::AddSpawnerScene;
using test::BattleRig;
using test::PlainEnemyTemplate;

TEST(SpawnerTest, ClockTextIsMinutesAndSecondsCutToWholeSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"},   {59.99f, "00:59"},  {75.9f, "01:15"},
                 {600.0f, "10:00"}, {3599.0f, "59:59"}, {6000.0f, "100:00"}};
    std::string text;
    for (const auto& c : cases) {
        Spawner::ConvertTime(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
}

TEST(SpawnerTest, LastBossIsReachedAtTheLevelsBossCount) {
    BattleRig rig(3);
    const struct {
        int killed;
        bool last;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(rig.spawner->IsLastBoss(c.killed), c.last) << c.killed;
    }
}

// What a frame of the level released, read from the registry and the sets.
struct Release {
    int frame;
    float levelTime;
    std::string kind;
};

struct Level {
    std::vector<Release> releases;     // copied mobs and bosses, in order
    std::map<int, float> ghostGroups;  // frame -> level time
    std::map<int, float> flowerRings;
    std::vector<float> dragonTimes;
    std::vector<float> flowersHiddenAt;
    int endWaveFrame = -1;
};

// A short level: three mob kinds, two bosses, ghosts twice in one frame and once later,
// two flower rings 5 s apart. The cap is lifted so the release count is the clock's alone.
Level SimulateLevel(BattleRig& rig, int frames) {
    Level level;
    Spawner& s = *rig.spawner;
    rig.registry->maxOnScene = 1 << 30;
    size_t seen = 0;
    int lastGhosts = 0;
    int lastFlowers = 0;
    size_t dragonInits = 0;
    bool flowersOut = false;
    GameObject& parent = *s.enemyParent.Get();
    for (int f = 1; f <= frames; ++f) {
        rig.runtime.Frame(1.0 / 60.0);
        const auto& children = parent.transform().Children();
        for (; seen < children.size(); ++seen) {
            level.releases.push_back({f, s.timer, children[seen]->gameObject().Name()});
        }
        if (s.currentGhosts != lastGhosts) {
            level.ghostGroups[f] = s.timer;
            lastGhosts = s.currentGhosts;
        }
        if (s.currentFlowers != lastFlowers) {
            level.flowerRings[f] = s.timer;
            lastFlowers = s.currentFlowers;
            flowersOut = true;
        }
        if (flowersOut && !s.flowers[0]->gameObject().ActiveSelf()) {
            level.flowersHiddenAt.push_back(s.timer);
            flowersOut = false;
        }
        if (s.endWave && level.endWaveFrame < 0) {
            level.endWaveFrame = f;
        }
        size_t inits = 0;
        for (const Handle<Enemy>& d : s.dragons) {
            inits += d->gameObject().ActiveSelf() ? 1 : 0;
        }
        // Dragons never die here, so each new active one is a release until the ring wraps.
        if (inits > dragonInits) {
            level.dragonTimes.push_back(s.timer);
            dragonInits = inits;
        }
    }
    return level;
}

void ShortLevelData(BattleRig& rig) {
    AddSpawnerScene(rig, 4, 3, 4, 50);
    EnemyData& data = rig.spawner->enemyData;
    data.regular = {
        {PlainEnemyTemplate("A"), 0}, {PlainEnemyTemplate("B"), 1}, {PlainEnemyTemplate("C"), 0}};
    data.bosses = {{PlainEnemyTemplate("Boss1", true), 40.0f},
                   {PlainEnemyTemplate("Boss2", true), 70.0f}};
    data.ghostsTime = {5.0f, 5.0f, 12.0f};
    data.flowersTime = {20.0f, 25.0f};
}

TEST(SpawnerTest, TimetableOfASimulatedLevel) {
    BattleRig rig(2, ShortLevelData);
    const int frames = 80 * 60;
    const Level level = SimulateLevel(rig, frames);
    const float dt = 1.0f / 60.0f;

    // Nothing comes in the 2-second start delay; the first mob half a second later.
    ASSERT_FALSE(level.releases.empty());
    EXPECT_NEAR(level.releases[0].frame * dt, 2.0f + 0.5f, 2.5f * dt);
    EXPECT_GT(level.releases[0].levelTime, 0.5f);

    // Regular mobs: one each time more than 0.5 s has gathered, so a steady 30-31 frames.
    std::vector<Release> mobs;
    std::vector<Release> bosses;
    for (const Release& r : level.releases) {
        (r.kind.rfind("Boss", 0) == 0 ? bosses : mobs).push_back(r);
    }
    for (size_t i = 1; i < mobs.size(); ++i) {
        const int gap = mobs[i].frame - mobs[i - 1].frame;
        EXPECT_TRUE(gap == 30 || gap == 31) << "gap " << gap << " before mob " << i;
    }
    // So about one per half second: 19 to 21 in every 10 s of level time (the ends of a
    // window may both hold one).
    for (float from = 0.0f; from + 10.0f < 70.0f; from += 10.0f) {
        int count = 0;
        for (const Release& r : mobs) {
            count += r.levelTime >= from && r.levelTime < from + 10.0f ? 1 : 0;
        }
        EXPECT_TRUE(count >= 19 && count <= 21) << count << " mobs from " << from << " s";
    }

    // A new kind every 30 s of level time; the last kind stays.
    for (const Release& r : mobs) {
        const char* expected = r.levelTime < 30.0f ? "A" : r.levelTime < 60.0f ? "B" : "C";
        if (std::abs(r.levelTime - 30.0f) > 0.05f && std::abs(r.levelTime - 60.0f) > 0.05f) {
            EXPECT_EQ(r.kind, expected) << "at " << r.levelTime;
        }
    }

    // Ghosts: two groups due at 5 s come in consecutive frames, the third at 12 s.
    ASSERT_EQ(level.ghostGroups.size(), 3u);
    auto ghost = level.ghostGroups.begin();
    const int firstGhostFrame = ghost->first;
    EXPECT_GE(ghost->second, 5.0f);
    EXPECT_LT(ghost->second, 5.0f + dt * 1.01f) << "the first frame at or after the time";
    ++ghost;
    EXPECT_EQ(ghost->first, firstGhostFrame + 1);
    ++ghost;
    EXPECT_GE(ghost->second, 12.0f);
    EXPECT_LT(ghost->second, 12.0f + dt * 1.01f);

    // Flowers: rings at 20 and 25 s; the second restarts the 10 s, so they go at 35 s.
    ASSERT_EQ(level.flowerRings.size(), 2u);
    EXPECT_NEAR(level.flowerRings.begin()->second, 20.0f, dt * 1.01f);
    ASSERT_EQ(level.flowersHiddenAt.size(), 1u);
    EXPECT_NEAR(level.flowersHiddenAt[0], 35.0f, 2.0f * dt);

    // Bosses at their times, each once; the frame after the last one, the end wave.
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0].kind, "Boss1");
    EXPECT_NEAR(bosses[0].levelTime, 40.0f, dt * 1.01f);
    EXPECT_NEAR(bosses[1].levelTime, 70.0f, dt * 1.01f);
    EXPECT_EQ(level.endWaveFrame, bosses[1].frame + 1);
    for (const Release& r : mobs) {
        EXPECT_LE(r.frame, level.endWaveFrame) << "no regular mob after the end wave began";
    }
    // Dragons every half second from then on, and the clock keeps counting.
    ASSERT_GE(level.dragonTimes.size(), 15u);
    EXPECT_GT(level.dragonTimes[0], 70.0f);
    for (size_t i = 1; i < level.dragonTimes.size(); ++i) {
        EXPECT_NEAR(level.dragonTimes[i] - level.dragonTimes[i - 1], 0.5f, 1.6f * dt);
    }
    EXPECT_NEAR(rig.spawner->timer, frames * dt - 2.0f, 2.0f * dt);
    std::string shown;
    Spawner::ConvertTime(rig.spawner->timer, shown);
    EXPECT_EQ(rig.spawner->timerTMP->GetText(), shown);
    EXPECT_EQ(shown.substr(0, 4), "01:1");
}

TEST(SpawnerTest, GhostGroupFliesToTheEndPointTwoPlacesOn) {
    BattleRig rig(1, [](BattleRig& r) {
        AddSpawnerScene(r, 4, 5, 1, 1);
        r.spawner->enemyData.regular = {{PlainEnemyTemplate("A"), 0}};
        r.spawner->enemyData.bosses = {{PlainEnemyTemplate("Boss", true), 1e6f}};
        r.spawner->enemyData.ghostsTime = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    });
    Spawner& s = *rig.spawner;
    for (int group = 0; group < 6; ++group) {
        const int before = s.currentGhosts;
        while (s.currentGhosts == before) {
            rig.runtime.Frame(1.0 / 60.0);
        }
        // Which start point the group came from: every ghost lies within 2.5 of it.
        int start = -1;
        for (int a = 0; a < 4; ++a) {
            const Vec3 p = s.spawnPointsGhostsStart[a]->transform().Position();
            if (HorizontalDistance(s.ghosts[0]->transform().Position(), p) <= 2.5f) {
                start = a;
            }
        }
        ASSERT_GE(start, 0);
        for (const Handle<Enemy>& g : s.ghosts) {
            const Vec3 p = s.spawnPointsGhostsStart[start]->transform().Position();
            EXPECT_LE(HorizontalDistance(g->transform().Position(), p), 2.5f + 1e-4f);
            EXPECT_EQ(g->transform().Position().y, 0.0f);
            EXPECT_EQ(g->enemyAI->target.Get(), s.spawnPointsGhostsEnd[(start + 2) % 4].Get())
                << "start " << start;
            EXPECT_EQ(g->enemyAI->aiType, AIType::OnlyForward);
        }
        // A group re-uses every ghost; each keeps a single registry entry.
        int entries = 0;
        for (const Handle<Enemy>& e : rig.registry->onScene) {
            entries += e->gameObject().Name() == "ghost" ? 1 : 0;
        }
        EXPECT_EQ(entries, static_cast<int>(s.ghosts.size()));
    }
}

TEST(SpawnerTest, FlowerRingClosesOnTheCharactersSpot) {
    BattleRig rig(1, [](BattleRig& r) {
        AddSpawnerScene(r, 4, 1, 4, 1);
        r.spawner->enemyData.regular = {{PlainEnemyTemplate("A"), 0}};
        r.spawner->enemyData.bosses = {{PlainEnemyTemplate("Boss", true), 1e6f}};
        r.spawner->enemyData.flowersTime = {1.0f};
    });
    rig.player->transform().SetPosition({3.0f, 0.0f, -2.0f});
    Spawner& s = *rig.spawner;
    while (s.currentFlowers == 0) {
        rig.runtime.Frame(1.0 / 60.0);
    }
    const Vec3 c = rig.player->CurrentPosition();
    EXPECT_EQ(s.flowerTargetPoint->transform().Position(), c);
    // Four flowers at 90, 180, 270, 360 degrees: the last on the +z side.
    const Vec3 expected[] = {{6, 0, 0}, {0, 0, -6}, {-6, 0, 0}, {0, 0, 6}};
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 p = s.flowers[i]->transform().Position();
        EXPECT_NEAR(p.x, c.x + expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.z, c.z + expected[i].z, 1e-4f) << i;
        EXPECT_EQ(s.flowers[i]->enemyAI->target.Get(), s.flowerTargetPoint.Get());
    }
}

// With 60 registered the clock runs; with 61 it stands still, label and deadlines too, and
// goes on where it stopped once the count is back at 60.
TEST(SpawnerTest, PausesInEveryFrameThatBeginsWithMoreThanSixtyEnemies) {
    BattleRig rig(1, [](BattleRig& r) {
        AddSpawnerScene(r, 4, 1, 1, 1);
        r.spawner->enemyData.regular = {{PlainEnemyTemplate("A"), 0}};
        r.spawner->enemyData.bosses = {{PlainEnemyTemplate("Boss", true), 1e6f}};
    });
    Spawner& s = *rig.spawner;
    rig.Frames(3 * 60);
    ASSERT_GT(s.timer, 0.5f);
    std::vector<Enemy*> extra;
    while (rig.registry->Count() < 60) {
        extra.push_back(&rig.Spawn(test::TestKind(), {50.0f, 0.0f, 50.0f}));
    }
    rig.Frames(1);
    EXPECT_FALSE(s.pause) << "60 keep it running";
    const float runningAt = s.timer;
    rig.Frames(1);
    EXPECT_GT(s.timer, runningAt);
    while (rig.registry->Count() < 61) {
        extra.push_back(&rig.Spawn(test::TestKind(), {50.0f, 0.0f, 50.0f}));
    }
    rig.Frames(1);
    EXPECT_TRUE(s.pause);
    const float pausedAt = s.timer;
    const std::string shown = s.timerTMP->GetText();
    const int count = rig.registry->Count();
    rig.Frames(120);
    EXPECT_EQ(s.timer, pausedAt) << "the clock stands still";
    EXPECT_EQ(s.timerTMP->GetText(), shown);
    EXPECT_EQ(rig.registry->Count(), count) << "and nothing is released";

    rig.registry->KillEnemy(*extra.back());
    rig.Frames(2);
    EXPECT_FALSE(s.pause);
    EXPECT_GT(s.timer, pausedAt);
    EXPECT_LT(s.timer, pausedAt + 0.05f) << "it goes on from where it stopped";
}

TEST(SpawnerTest, StopAndWinStopTheClockForGood) {
    for (bool win : {false, true}) {
        BattleRig rig(1, [](BattleRig& r) {
            AddSpawnerScene(r, 4, 1, 1, 1);
            r.spawner->enemyData.regular = {{PlainEnemyTemplate("A"), 0}};
            r.spawner->enemyData.bosses = {{PlainEnemyTemplate("Boss", true), 1e6f}};
        });
        rig.Frames(3 * 60);
        win ? rig.spawner->Win() : rig.spawner->StopSpawn();
        const float at = rig.spawner->timer;
        const int count = rig.registry->Count();
        rig.Frames(120);
        EXPECT_EQ(rig.spawner->timer, at) << (win ? "win" : "stop");
        EXPECT_EQ(rig.registry->Count(), count);
    }
}

}  // namespace
}  // namespace gw
