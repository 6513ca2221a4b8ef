/*
 * Checks the ring of blades that circles the character: the number and spacing of its blades, its
 * reach, turning speed and damage, and how it is put away. The blades belong to one ring object
 * whose position, scale and rotation they share, so most checks compare blade positions with the
 * ring's centre as yaw angles. Taking the ability shows the blades and starts the turning; a reset
 * or a won level hides them and stops it. Contacts are read from the world's hit log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/SawsBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

// Collects the blades in play in the order the ability stores them, skipping empty handles. Index
// 0 serves as the leading blade in the spacing checks, so this order matters.
std::vector<Saw*> Out(const SawsBuff& buff) {
    std::vector<Saw*> out;
    for (const Handle<Saw>& h : buff.saws) {
        if (Saw* saw = h.Get(); saw && saw->gameObject().ActiveSelf()) {
            out.push_back(saw);
        }
    }
    return out;
}

// The heading of `p` around `centre` as yaw degrees (0 along +z, 90 along +x), in [0, 360).
float Yaw(Vec3 p, Vec3 centre) {
    float a = std::atan2(p.x - centre.x, p.z - centre.z) * 57.29578f;
    return a < 0.0f ? a + 360.0f : a;
}

// The smaller angle between two headings, from 0 to 180, with no sign. Inputs may exceed 360: 350
// and 730 differ by 380, which folds to 20. Without the folding, blades on either side of yaw 0
// would look far apart.
float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// Reach is 1.5 times the scale: level 4 gives 1.5 * 1.6 = 2.4, and a size modifier of 25 raises
// the scale to 2 and the reach to 3. The modifier changes neither the blade count, the speed nor
// the damage.
TEST(Saws, EachLevelSetsItsBladesRingSpeedAndDamage) {
    const struct {
        int level;
        float sizeModifier;
        int blades;
        float reach;       // world distance of a blade from the character
        float bladeScale;  // the ring's scale, which the blades share
        float turning;     // degrees per second
        int damage;
    } cases[] = {
        {1, 0.0f, 2, 1.5f, 1.0f, 120.0f, 10},  {2, 0.0f, 3, 1.8f, 1.2f, 160.0f, 30},
        {3, 0.0f, 4, 2.1f, 1.4f, 200.0f, 45},  {4, 0.0f, 5, 2.4f, 1.6f, 240.0f, 55},
        {4, 25.0f, 5, 3.0f, 2.0f, 240.0f, 55},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << ", size " << k.sizeModifier);
        ActiveWorld w;
        GlobalVar::sizeAbilityModifBuff = k.sizeModifier;
        auto& saws = w.AddAbility<SawsBuff>("saws");
        const Vec3 character{2.0f, 0.0f, -3.0f};
        w.MoveCharacter(character);
        w.Frames(2);
        w.Take(saws, k.level);
        w.Frames(1);
        const GameObject& ring = *saws.sawsTransform.Get();
        const Vec3 centre = ring.transform().Position();
        EXPECT_NEAR(HorizontalDistance(centre, character), 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(centre.y, GlobalVar::RaycastYPosition);
        EXPECT_NEAR(ring.transform().LossyScale().x, k.bladeScale, 1e-5f);
        const std::vector<Saw*> out = Out(saws);
        ASSERT_EQ(static_cast<int>(out.size()), k.blades);
        const float first = Yaw(out[0]->transform().Position(), centre);
        for (size_t j = 0; j < out.size(); ++j) {
            const Vec3 p = out[j]->transform().Position();
            EXPECT_NEAR(HorizontalDistance(p, centre), k.reach, 1e-4f) << "blade " << j;
            EXPECT_NEAR(AngleBetween(Yaw(p, centre), first + 360.0f / k.blades * j), 0.0f, 1e-2f)
                << "blades evenly spaced, blade " << j;
            // Yaw measures a point around a centre, so the centre is added to the forward
            // direction to turn it into such a point. Facing outwards then means that both yaws
            // agree.
            EXPECT_NEAR(
                AngleBetween(Yaw(out[j]->transform().Forward() + centre, centre), Yaw(p, centre)),
                0.0f, 1e-2f)
                << "each blade faces outwards";
            EXPECT_EQ(out[j]->damage, k.damage);
        }
        w.Frames(10);  // ten physics steps of 0.02 s
        // The first row turns 120 * 0.2 = 24 degrees and the fastest 48. Both stay below 180, so
        // the unsigned angle still equals the full turn.
        const float turned = AngleBetween(Yaw(out[0]->transform().Position(), centre), first);
        EXPECT_NEAR(turned, k.turning * 0.2f, 0.05f) << "the ring's turn in 0.2 s";
    }
}

TEST(Saws, ABladeHurtsAnEnemyEachTimeItPassesThrough) {
    ActiveWorld w;
    auto& saws = w.AddAbility<SawsBuff>("saws");
    const auto& enemy = w.AddEnemy({0.0f, 0.0f, 1.6f});
    w.Frames(2);
    w.Take(saws, 1);
    w.Frames(200);  // 4 s: two blades at 120 degrees a second pass it about 2.7 times
    // In 4 s the ring turns 480 degrees, and with two blades one passes every 180 degrees. That is
    // 2.67 passes, so the count is 2 or 3 depending on the starting angle.
    const int hits = w.log.CountOn(enemy);
    EXPECT_GE(hits, 2);
    EXPECT_LE(hits, 3);
    for (const auto& hit : w.log.hits) {
        EXPECT_EQ(hit.damage, 10);
    }
}

TEST(Saws, AnUpgradeReSpacesTheBladesFromTheRingsCurrentAngleAndTheCooldownPlaysNoPart) {
    ActiveWorld w;
    auto& saws = w.AddAbility<SawsBuff>("saws");
    w.Frames(2);
    w.Take(saws, 1);
    w.Frames(37);  // the ring has turned a while
    const GameObject& ring = *saws.sawsTransform.Get();
    const Vec3 centre = ring.transform().Position();
    // Measured right before the upgrade with no frame in between, since a single further step
    // would turn the ring and spoil the comparison. After 37 frames the ring has turned by roughly
    // 89 degrees, so a restart from its initial angle would show.
    const float leading = Yaw(Out(saws)[0]->transform().Position(), centre);
    // The number is the level to reach, not how many levels to add: the ability goes from 1 to 2
    // and shows three blades.
    w.Take(saws, 2);
    const std::vector<Saw*> out = Out(saws);
    ASSERT_EQ(out.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(AngleBetween(Yaw(out[j]->transform().Position(), centre), leading + 120.0f * j),
                    0.0f, 1e-2f)
            << "blade " << j << " keeps the ring's angle";
    }
    GlobalVar::reducesCDModifBuff = 50;
    GlobalEventManager::ReducesCDModifBuff();
    EXPECT_FLOAT_EQ(saws.speed, 160.0f);
    EXPECT_EQ(Out(saws).size(), 3u);
}

TEST(Saws, AResetOrTheEndOfTheBattlePutsTheRingAway) {
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "level won");
        ActiveWorld w;
        auto& saws = w.AddAbility<SawsBuff>("saws");
        w.Frames(2);
        w.Take(saws, 4);
        w.Frames(3);
        if (reset) {
            saws.Reset();
            // Level 4 had scaled the ring to 1.6, so this shows that the reset undoes the scale as
            // well.
            EXPECT_EQ(saws.sawsTransform.Get()->transform().LocalScale(), Vec3(1.0f));
        } else {
            GlobalEventManager::LevelComplete();
        }
        EXPECT_TRUE(Out(saws).empty());
        EXPECT_FALSE(saws.isRotating);
        // Placed within the 2.4 reach of the old ring, so a blade that still turned and hurt would
        // leave a hit in the log during the next two seconds.
        w.AddEnemy({0.0f, 0.0f, 2.0f});
        w.MoveCharacter({5.0f, 0.0f, 0.0f});
        w.Frames(100);
        EXPECT_TRUE(w.log.hits.empty());
        EXPECT_GT(HorizontalDistance(saws.sawsTransform.Get()->transform().Position(),
                                     {5.0f, 0.0f, 0.0f}),
                  1.0f)
            << "a ring put away no longer follows the character";
    }
}

}  // namespace
}  // namespace gw
