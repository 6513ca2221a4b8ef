/*
 * Follows the boomerang through its legs out and back, upgrades and modifiers in mid-flight, a
 * reset, and the end of the level. Each test builds its own battle and runs two frames before
 * taking the card, so that the ability's start has subscribed to the events. A leg ends when its
 * time reaches its duration, so the tests count frames of 0.02 s and read the boomerang's fields
 * directly. A modifier is changed by writing the global value first and then raising its event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/BoomerangBuff.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "game/abilities/ActiveTestSupport.h"

namespace gw {
namespace {

using abilitytest::ActiveWorld;

Vec3 At(const Boomerang& b) {
    return b.transform().Position();
}

TEST(Boomerang, EachLevelHitsForItsDamageAndFliesItsLegTime) {
    const struct {
        int level;
        int damage;
        float leg;  // seconds, of a base 1 s
    } cases[] = {{1, 60, 1.0f}, {2, 120, 0.95f}, {3, 180, 0.9f}, {4, 240, 0.85f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        ActiveWorld w;
        auto& buff = w.AddAbility<BoomerangBuff>("boomerang");
        // A ring of enemies 4 units out: the way out crosses it whichever way it goes.
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 22.5 degrees, turned into radians, close the circle. Neighbours
            // stand about 1.56 units apart.
            const float a = static_cast<float>(i) * 22.5f * 0.017453292f;
            w.AddEnemy({4.0f * std::cos(a), 0.0f, 4.0f * std::sin(a)});
        }
        w.Frames(2);
        w.Take(buff, k.level);
        const Boomerang& b = *buff.boomerang.Get();
        EXPECT_TRUE(b.isWorking);
        EXPECT_NEAR(b.duration, k.leg, 1e-5f);
        // 60 frames are 1.2 s, longer than the longest leg of 1 s, so at each level the whole way
        // out has been flown, past the ring at 4 units.
        w.Frames(60);
        ASSERT_FALSE(w.log.hits.empty()) << "the way out meets the ring";
        for (const auto& hit : w.log.hits) {
            EXPECT_EQ(hit.damage, k.damage);
        }
    }
}

TEST(Boomerang, TheWayOutEndsEightUnitsOutAndTheWayBackFollowsARunningCharacter) {
    ActiveWorld w;
    auto& buff = w.AddAbility<BoomerangBuff>("boomerang");
    w.Frames(2);
    w.Take(buff, 1);  // legs of 1 s: 50 frames of 0.02 s
    const Boomerang& b = *buff.boomerang.Get();
    EXPECT_FALSE(b.returnToPlayer) << "the first leg goes out";
    EXPECT_EQ(HorizontalDistance(b.startPosition, vec3::zero), 0.0f) << "thrown from the character";
    EXPECT_NEAR(HorizontalDistance(b.movePoint, vec3::zero), 8.0f, 1e-4f);
    const Vec3 out = b.movePoint;
    w.Frames(25);
    EXPECT_FLOAT_EQ(At(b).y, GlobalVar::RaycastYPosition);
    // The count starts at the 25 frames already run. The limit of 60 makes a boomerang that never
    // turns fail the check below instead of looping forever.
    int frames = 25;
    while (!b.returnToPlayer && frames < 60) {
        w.Frames(1);
        ++frames;
    }
    // 50 frame times of 0.02 s summed in floats reach 1 s on the 50th or 51st.
    EXPECT_TRUE(frames == 50 || frames == 51) << "the way out ended after its second, " << frames;
    EXPECT_NEAR(HorizontalDistance(At(b), out), 0.0f, 1e-4f) << "at its point when it turned";

    // The character runs along +x while the boomerang comes back.
    Vec3 character{0.0f};
    for (frames = 0; b.returnToPlayer && frames < 60; ++frames) {
        // 0.1 a frame is 5 units a second, so the character ends about 5 units from where the way
        // back began.
        character.x += 0.1f;
        w.MoveCharacter(character);
        w.Frames(1);
        // In the frame that ends the leg, the move point is already the next one on the way out,
        // so the aim is compared only while the boomerang is still returning.
        if (b.returnToPlayer) {
            EXPECT_NEAR(HorizontalDistance(b.movePoint, character), 0.0f, 1e-5f)
                << "the way back aims at where the character is now";
        }
    }
    EXPECT_TRUE(frames == 50 || frames == 51) << "the way back ended after its second";
    EXPECT_NEAR(HorizontalDistance(At(b), character), 0.0f, 1e-4f)
        << "it came back to where the character is at the leg's end, not where it was";
    EXPECT_NEAR(HorizontalDistance(b.movePoint, character), 8.0f, 1e-4f)
        << "the next point lies around the character's new place";
}

TEST(Boomerang, UpgradesAndModifiersChangeTheFlightWithoutRestartingIt) {
    ActiveWorld w;
    auto& buff = w.AddAbility<BoomerangBuff>("boomerang");
    w.Frames(2);
    w.Take(buff, 1);
    Boomerang& b = *buff.boomerang.Get();
    w.Frames(20);
    const Vec3 before = At(b);
    // Twenty frames put this near 0.4 s. Position and time are kept here to show that the upgrade
    // below leaves both alone.
    const float time = b.time;
    w.Take(buff, 2);
    EXPECT_EQ(b.damage, 120) << "the damage changes at once";
    EXPECT_EQ(At(b), before) << "the flight goes on from where it is";
    EXPECT_FLOAT_EQ(b.time, time);
    EXPECT_FALSE(b.returnToPlayer);

    GlobalVar::sizeAbilityModifBuff = 40.0f;
    GlobalEventManager::SizeAbilityModifBuff();
    EXPECT_NEAR(b.transform().LocalScale().x, 1.4f, 1e-6f);
    EXPECT_FLOAT_EQ(b.time, time) << "a size change does not restart the leg";

    // 0.42 s into a 0.95 s leg; a cooldown cut of 60 % makes it 0.38 s: it ends at once.
    GlobalVar::reducesCDModifBuff = 60;
    GlobalEventManager::ReducesCDModifBuff();
    EXPECT_NEAR(b.duration, 0.95f * 0.4f, 1e-5f);
    w.Frames(1);
    EXPECT_TRUE(b.returnToPlayer) << "the shortened leg in progress ended on the next frame";
}

TEST(Boomerang, AResetHidesItAndTheNextCardThrowsItFromTheCharacterAgain) {
    ActiveWorld w;
    auto& buff = w.AddAbility<BoomerangBuff>("boomerang");
    w.Frames(2);
    w.Take(buff, 3);
    Boomerang& b = *buff.boomerang.Get();
    w.Frames(30);
    buff.Reset();
    EXPECT_FALSE(b.isWorking);
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    w.MoveCharacter({3.0f, 0.0f, 3.0f});
    // Moving the character only sets its transform. These frames let the hub read the new place
    // before the card throws the boomerang from it.
    w.Frames(2);
    // Take only raises, so reaching level 1 here depends on the reset having cleared level 3; the
    // damage of 60 instead of 180 confirms it.
    w.Take(buff, 1);
    EXPECT_TRUE(b.isWorking);
    EXPECT_NEAR(HorizontalDistance(b.startPosition, {3.0f, 0.0f, 3.0f}), 0.0f, 1e-5f);
    EXPECT_EQ(b.damage, 60);
}

TEST(Boomerang, TheEndOfTheBattleTakesItOutOfPlayForGood) {
    ActiveWorld w;
    auto& buff = w.AddAbility<BoomerangBuff>("boomerang");
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 22.5f * 0.017453292f;
        w.AddEnemy({4.0f * std::cos(a), 0.0f, 4.0f * std::sin(a)});
    }
    w.Frames(2);
    w.Take(buff, 2);
    // Five frames are 0.1 s of a 0.95 s leg, too early to have met the ring at 4 units. The empty
    // log at the end therefore speaks for the time after the level's end.
    w.Frames(5);
    GlobalEventManager::LevelComplete();
    const Boomerang& b = *buff.boomerang.Get();
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    GlobalVar::sizeAbilityModifBuff = 10.0f;
    GlobalEventManager::SizeAbilityModifBuff();  // a late card changes nothing
    // 100 frames are 2 s, longer than a way out and a way back of 0.95 s each, so a boomerang
    // still flying would have crossed the ring.
    w.Frames(100);
    EXPECT_FALSE(b.isWorking);
    EXPECT_TRUE(w.log.hits.empty());
}

}  // namespace
}  // namespace gw
