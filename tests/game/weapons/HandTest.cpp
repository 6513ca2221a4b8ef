#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "platform/runtime/Time.h"
#include "tests/game/weapons/WeaponsTestSupport.h"
#include "weapons/Hand.h"
#include "weapons/HandController.h"

namespace gw {
namespace {

using test::WeaponsWorld;

// A gun that only notes when and where it was told to fire.
struct ShotRecord {
    double time;
    Vec3 point;
};

class RecordingGun : public Gun {
  public:
    std::vector<ShotRecord>* shots = nullptr;
    float interval = 0.5f;

    void Shot(Vec3 targetPoint) override { shots->push_back({Time::GameTime(), targetPoint}); }
    void _Reset() override {}
    float ReturnFireTime() const override { return interval; }
};

// Steps the arms in the frame, as the player hub does.
class ArmsDriver : public Component {
  public:
    HandController* arms = nullptr;
    void OnFrame() override { arms->SearchTargets(); }
};

// Where the arm's hand should rest when aiming at `target`: handRange from the arm's root,
// horizontally along the (three-dimensional) unit direction to the aim point.
Vec3 GoalFor(const Hand& hand, Vec3 target) {
    const Vec3 h = hand.transform().Position();
    const Vec3 aim{target.x, GlobalVar::RaycastYPosition + hand.handPositionY, target.z};
    const Vec3 n = Normalized(aim - h);
    return {h.x + n.x * hand.handRange, h.y + hand.handPositionY, h.z + n.z * hand.handRange};
}

struct Arms {
    HandController* controller = nullptr;
    std::vector<ShotRecord> shots;
    GameObject* rotator = nullptr;

    Hand& Left() const { return *controller->hands[0].Get(); }
    Hand& Right() const { return *controller->hands[1].Get(); }
};

// A character at the origin facing +z with two arms of two 0.3 bones each, both fans
// turned to cover the front (offset 195.83° puts a 200° fan's middle on the facing).
void BuildCharacterArms(WeaponsWorld& w, Arms& arms, float offsetAngle = 195.83f,
                        int armCount = 2) {
    Runtime::BuildScope scope(w.runtime);
    GameObject& rotator = w.runtime.CreateObject("Rotator", &w.character->transform());
    arms.rotator = &rotator;
    ArmRig rigs[2];
    for (int side = 0; side < armCount; ++side) {
        const float x = side == 0 ? -0.25f : 0.25f;
        GameObject& shoulder = w.runtime.CreateObject("Shoulder", &rotator.transform());
        shoulder.transform().SetLocalPosition({x, 1.3f, 0.0f});
        GameObject& elbow = w.runtime.CreateObject("Elbow", &shoulder.transform());
        elbow.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
        GameObject& hand = w.runtime.CreateObject("Hand", &elbow.transform());
        hand.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
        rigs[side] = {&shoulder, &elbow, &hand};
    }
    ArmContent content;
    content.viewDistance = 6.0f;
    content.offsetAngle = offsetAngle;
    arms.controller = &BuildArms(*w.character, rotator, rigs[0], rigs[1], content, content);
    auto& driver = w.character->AddComponent<ArmsDriver>();
    driver.arms = arms.controller;

    Template gun("RecordingGun", [&arms](GameObject& root) {
        auto& g = root.AddComponent<RecordingGun>();
        g.shots = &arms.shots;
    });
    arms.controller->_Reset();
    arms.controller->ChangeWeapons(gun);
}

TEST(HandTest, AnArmFollowsATargetThatAppearsMovesAndDies) {
    WeaponsWorld w;
    Arms arms;
    BuildCharacterArms(w, arms, 195.83f, 1);
    Hand& hand = arms.Left();
    const float dt = 1.0f / 50.0f;

    // Nothing in sight: the arm keeps searching and casting every frame once 0.1 s passed.
    w.Frames(30);
    EXPECT_EQ(hand.handState, HandState::SearchTarget);
    EXPECT_FALSE(hand.isHit);
    EXPECT_EQ(hand.chainIKConstraint->Weight(), 0.0f);
    const int64_t rays = hand.raysCast;
    w.Frames(1);
    EXPECT_EQ(hand.raysCast - rays, 25) << "an empty fan is cast again in the next frame";

    // An enemy appears ahead: the next fan finds it and the arm reaches for it.
    test::LoggedEnemy& enemy = w.AddEnemy({-0.25f, 0.0f, 3.0f});
    const double appeared = Time::GameTime();
    w.Frames(2);
    EXPECT_TRUE(hand.isHit);
    EXPECT_EQ(hand.targetTransform.Get(), &enemy.gameObject());
    // It fires only once the IK is fully in, a quarter of a second after the find.
    w.Frames(20);
    ASSERT_FALSE(arms.shots.empty());
    EXPECT_GE(arms.shots[0].time - appeared, 0.25 - 1e-6);
    EXPECT_LE(arms.shots[0].time - appeared, 0.25 + 3 * dt);
    EXPECT_EQ(hand.chainIKConstraint->Weight(), 1.0f);
    // The aim point is the enemy at sight height (plus handPositionY, 0 here).
    EXPECT_NEAR(Distance(arms.shots[0].point, {-0.25f, GlobalVar::RaycastYPosition, 3.0f}), 0.0f,
                1e-5f);

    // It stands: each shot leaves in the frame after the reload completes.
    w.Frames(80);
    ASSERT_GE(arms.shots.size(), 4u);
    for (size_t i = 1; i < arms.shots.size(); ++i) {
        EXPECT_GE(arms.shots[i].time - arms.shots[i - 1].time, 0.5 - 1e-4) << "shot " << i;
        EXPECT_LE(arms.shots[i].time - arms.shots[i - 1].time, 0.5 + 2 * dt + 1e-4) << "shot " << i;
    }

    // It moves: the hand and the shots follow it, never closer together than the interval.
    enemy.transform().SetPosition({2.0f, 0.0f, 2.5f});
    const size_t standing = arms.shots.size();
    w.Frames(80);
    ASSERT_GE(arms.shots.size(), standing + 2);
    for (size_t i = standing; i < arms.shots.size(); ++i) {
        EXPECT_GE(arms.shots[i].time - arms.shots[i - 1].time, 0.5 - 1e-4) << "shot " << i;
    }
    EXPECT_NEAR(Distance(arms.shots.back().point, {2.0f, GlobalVar::RaycastYPosition, 2.5f}), 0.0f,
                1e-5f);
    EXPECT_NEAR(
        Distance(hand.controllerHand->transform().Position(), GoalFor(hand, {2.0f, 0.0f, 2.5f})),
        0.0f, 1e-4f);

    // It dies: the hand reaches for the rest point, the fan finds nothing, the IK lets go.
    w.runtime.Destroy(enemy.gameObject());
    w.Frames(1);
    EXPECT_EQ(hand.targetTransform.Get(), nullptr);
    w.Frames(30);
    EXPECT_FALSE(hand.isHit);
    EXPECT_EQ(hand.handState, HandState::SearchTarget);
    EXPECT_EQ(hand.chainIKConstraint->Weight(), 0.0f);
    const size_t fired = arms.shots.size();
    w.Frames(30);
    EXPECT_EQ(arms.shots.size(), fired);
    const GameObject& rest = *hand.localHandNonTargetPosition.Get();
    EXPECT_NEAR(Distance(hand.controllerHand->transform().Position(),
                         GoalFor(hand, rest.transform().Position())),
                0.0f, 1e-4f);
}

TEST(HandTest, AHiddenTargetKeepsTheHandWhereItVanished) {
    WeaponsWorld w;
    Arms arms;
    BuildCharacterArms(w, arms, 195.83f, 1);
    Hand& hand = arms.Left();
    test::LoggedEnemy& enemy = w.AddEnemy({-0.25f, 0.0f, 3.0f});
    w.Frames(20);
    ASSERT_EQ(hand.targetTransform.Get(), &enemy.gameObject());
    enemy.gameObject().SetActive(false);
    // The arm is still in its aiming state until the next successful search.
    w.Frames(1);
    EXPECT_EQ(hand.targetTransform.Get(), &enemy.gameObject());
}

TEST(HandTest, TheFanCoversItsSectorAndMissesBehind) {
    struct Case {
        const char* title;
        float offsetAngle;
        float enemyHeading;  // degrees from the facing (+z is 90)
        bool hit;
    };
    const Case cases[] = {
        {"turned forward: ahead", 195.83f, 0.0f, true},
        {"turned forward: left", 195.83f, 80.0f, true},
        {"turned forward: right", 195.83f, -80.0f, true},
        {"turned forward: behind", 195.83f, 180.0f, false},
        {"turned forward: behind and to the left", 195.83f, 140.0f, false},
        {"the plain fan sweeps away from the facing", 0.0f, 0.0f, false},
        {"the plain fan covers behind", 0.0f, 180.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        WeaponsWorld w;
        Arms arms;
        BuildCharacterArms(w, arms, c.offsetAngle, 1);
        Hand& hand = arms.Left();
        const Vec3 origin = hand.transform().Position();
        const Vec3 dir = GlobalVar::GetVectorFromAngle(90.0f + c.enemyHeading);
        w.AddEnemy({origin.x + dir.x * 4.0f, 0.0f, origin.z + dir.z * 4.0f});
        w.Frames(40);
        EXPECT_EQ(hand.isHit, c.hit);
        EXPECT_EQ(arms.shots.empty(), !c.hit);
    }
}

TEST(HandTest, TheFirstRayIsCastTwiceAndTheNearestHitIsChosen) {
    WeaponsWorld w;
    Arms arms;
    // No offset: the first ray points at the facing − 100°, here heading 350°.
    BuildCharacterArms(w, arms, 0.0f, 1);
    Hand& hand = arms.Left();
    const Vec3 origin = hand.transform().Position();
    const Vec3 first = GlobalVar::GetVectorFromAngle(350.0f);
    test::LoggedEnemy& near = w.AddEnemy(origin + first * 3.0f - Vec3{0, origin.y, 0});
    w.Frames(10);
    ASSERT_EQ(hand.hitTargets.size(), 2u);
    EXPECT_EQ(hand.hitTargets[0].hitPoint, hand.hitTargets[1].hitPoint);
    EXPECT_EQ(hand.targetTransform.Get(), &near.gameObject());

    struct Case {
        std::vector<float> distances;
        int index;
    };
    const Case cases[] = {
        {{25, 9, 16}, 1}, {{9, 9}, 0},        {{}, 0},     {{9801, 10000}, 0},
        {{9801, 50}, 1},  {{10000, 9800}, 1}, {{4, 9}, 0}, {{9, 4}, 1},
    };
    for (const Case& c : cases) {
        std::vector<RaycastTargetPoint> targets;
        for (float d : c.distances) {
            targets.push_back({nullptr, d});
        }
        EXPECT_EQ(Hand::ReturnCloseTargetNumber(targets), c.index)
            << "with " << c.distances.size() << " hits";
    }
}

TEST(HandTest, TheCharactersDeathStillsTheArms) {
    WeaponsWorld w;
    Arms arms;
    BuildCharacterArms(w, arms);
    w.AddEnemy({0.0f, 0.0f, 3.0f});
    w.Frames(30);
    ASSERT_FALSE(arms.shots.empty());
    ASSERT_TRUE(arms.Left().isHit && arms.Right().isHit);
    const size_t fired = arms.shots.size();
    GlobalVar::playerDead = true;
    arms.controller->PlayerDead();
    w.Frames(30);
    for (Hand* hand : {&arms.Left(), &arms.Right()}) {
        EXPECT_EQ(hand->handState, HandState::Idle);
        EXPECT_FALSE(hand->isHit);
        EXPECT_EQ(hand->chainIKConstraint->Weight(), 0.0f);
    }
    EXPECT_EQ(arms.shots.size(), fired);
    // Both arms fired at the same enemy while alive, each with its own gun.
    EXPECT_EQ(arms.controller->ReturnGuns().size(), 2u);
    EXPECT_NE(arms.controller->ReturnGuns()[0], arms.controller->ReturnGuns()[1]);
}

TEST(HandTest, ANewGunReplacesTheOldOneInItsSlot) {
    WeaponsWorld w;
    Arms arms;
    BuildCharacterArms(w, arms, 195.83f, 1);
    Hand& hand = arms.Left();
    Gun* first = hand.ReturnGun();
    ASSERT_NE(first, nullptr);
    const Handle<GameObject> oldObject(first->gameObject());
    hand.GetNewGun(w.armory->GetNewGun(Weapon::Pistols));
    w.Frames(1);
    EXPECT_FALSE(oldObject);
    auto* pistol = dynamic_cast<Pistol*>(hand.ReturnGun());
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->transform().Parent(), &hand.gunSlot->transform());
    EXPECT_EQ(pistol->transform().LocalPosition(), vec3::zero);
    EXPECT_EQ(pistol->curFireRateTime, pistol->fireRateTime) << "reset by the arm";
}

}  // namespace
}  // namespace gw
