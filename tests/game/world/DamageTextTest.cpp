#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/DamageTextSpawner.h"

namespace gw {
namespace {

const std::vector<Color> kColors{{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}, {1, 0, 0, 1}};
const std::vector<std::string> kIcons{"glyph:a", "glyph:b", "glyph:c"};

DamageTextSpawner& MakeSpawner(Runtime& runtime, int count) {
    Runtime::BuildScope scope(runtime);
    auto& spawner = runtime.CreateObject("Numbers").AddComponent<DamageTextSpawner>();
    spawner.count = count;
    spawner.colors = kColors;
    spawner.icons = kIcons;
    spawner.damageTextPrefab = Template("Number", [](GameObject& root) {
        auto& text = root.AddComponent<DamageText>();
        text.damageText = root.AddComponent<Label>();
        text.iconTypeDamage =
            root.runtime().CreateObject("Icon", &root.transform()).AddComponent<Image>();
    });
    spawner.Init();
    return spawner;
}

TEST(DamageNumbers, ColoursAtTheThresholdsAndIconsByKind) {
    playertest::World world;
    DamageTextSpawner& spawner = MakeSpawner(world.runtime, 4);
    const struct {
        int damage;
        TypeDamage type;
        int colour;
    } cases[] = {
        {39, TypeDamage::Default, 0}, {40, TypeDamage::Default, 1},  {79, TypeDamage::Default, 1},
        {80, TypeDamage::Default, 2}, {119, TypeDamage::Default, 2}, {120, TypeDamage::Default, 3},
        {0, TypeDamage::Default, 0},  {-5, TypeDamage::Default, 0},  {500, TypeDamage::Critical, 0},
        {3, TypeDamage::Fire, 0},     {200, TypeDamage::Fire, 0},
    };
    for (const auto& k : cases) {
        const size_t slot = static_cast<size_t>(&k - cases) % 4;
        spawner.Spawn({1, 7, 2}, k.damage, k.type);
        const DamageText& n = *spawner.damageTexts[slot].Get();
        EXPECT_EQ(n.damageText->GetColor(), kColors[static_cast<size_t>(k.colour)]) << k.damage;
        EXPECT_EQ(n.damageText->GetText(), std::to_string(k.damage))
            << "no prefix in the icon form";
        EXPECT_EQ(n.iconTypeDamage->sprite,
                  kIcons[static_cast<size_t>(GlobalVar::IntValue(k.type))]);
    }
}

TEST(DamageNumbers, LandBesideTheEnemyAtAFixedHeightAndRingAround) {
    playertest::World world;
    DamageTextSpawner& spawner = MakeSpawner(world.runtime, 3);
    for (int i = 0; i < 30; ++i) {
        spawner.Spawn({4, 3.5f, -2}, 10, TypeDamage::Default);  // on a raised spot
        const Vec3 p = spawner.damageTexts[static_cast<size_t>(i % 3)]->transform().Position();
        EXPECT_EQ(p.y, 1.5f);
        EXPECT_LE(std::fabs(p.x - 4.0f), 0.5f);
        EXPECT_LE(std::fabs(p.z + 2.0f), 0.5f);
    }
    // The hit after `count` takes over the first number and restarts its life.
    playertest::World fresh;
    DamageTextSpawner& s = MakeSpawner(fresh.runtime, 2);
    s.Spawn({0, 0, 0}, 1, TypeDamage::Default);
    fresh.Step(10);
    DamageText& first = *s.damageTexts[0].Get();
    EXPECT_NEAR(first.transform().Position().y, 1.5f + 10 * 0.02f, 1e-4f) << "rises 1 unit/s";
    s.Spawn({10, 0, 10}, 2, TypeDamage::Default);
    s.Spawn({20, 0, 20}, 3, TypeDamage::Default);
    EXPECT_EQ(first.damageText->GetText(), "3");
    EXPECT_EQ(first.timer, 0.0f);
    EXPECT_GT(first.transform().Position().x, 19.0f);

    // It hides itself in the first frame its age passes 0.75 s.
    fresh.Step(37);  // 0.74 s
    EXPECT_TRUE(first.gameObject().ActiveSelf());
    fresh.Step(1);
    EXPECT_FALSE(first.gameObject().ActiveSelf()) << "0.76 s is past its lifetime";
}

TEST(DamageNumbers, TheTextFormKeepsTheLastIcon) {
    playertest::World world;
    DamageTextSpawner& spawner = MakeSpawner(world.runtime, 1);
    spawner.Spawn({0, 0, 0}, 9, TypeDamage::Critical);
    DamageText& n = *spawner.damageTexts[0].Get();
    n.Spawn({0, 0, 0}, Space::Self, 12, Color{0, 1, 0, 1}, "+");
    EXPECT_EQ(n.damageText->GetText(), "+12");
    EXPECT_EQ(n.iconTypeDamage->sprite, kIcons[1]);
    n.Spawn({0, 0, 0}, Space::World, 5, Color{0, 1, 0, 1}, "");
    EXPECT_EQ(n.damageText->GetText(), "5");
}

// A burst on one enemy climbs in rows; another enemy, or a later burst, starts at the bottom.
TEST(DamageNumbers, HitsOnOneEnemyAtOnceStackInRowsInsteadOfOverprinting) {
    playertest::World world;
    DamageTextSpawner& spawner = MakeSpawner(world.runtime, 8);
    spawner.stackRows = 4;
    spawner.stackStep = {0.45f, 0.7f};
    spawner.stackWindow = 0.3f;
    spawner.stackRadius = 0.35f;
    const auto height = [&](size_t slot) {
        return spawner.damageTexts[slot]->transform().Position().y;
    };
    for (int i = 0; i < 5; ++i) {
        // Knocked back a little between the pellets: still the same enemy.
        spawner.Spawn({4.0f + 0.05f * static_cast<float>(i), 0, -2}, 4, TypeDamage::Default);
    }
    spawner.Spawn({6, 0, -2}, 4, TypeDamage::Default);  // its neighbour, hit in the same frame
    const float rows[] = {1.5f, 2.2f, 2.9f, 3.6f, 1.5f, 1.5f};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(height(i), rows[i], 1e-4f) << "hit " << i;
    }
    // Rows alternate sides of the first number, beyond the random scatter of the others.
    const float x1 = spawner.damageTexts[1]->transform().Position().x;
    const float x2 = spawner.damageTexts[2]->transform().Position().x;
    EXPECT_GT(x1, 4.05f + 0.45f - 0.5f);
    EXPECT_LT(x2, 4.10f - 0.45f + 0.5f);

    world.Step(20);  // 0.4 s: the burst is over
    spawner.Spawn({4.2f, 0, -2}, 4, TypeDamage::Default);
    EXPECT_NEAR(spawner.damageTexts[6]->transform().Position().y, 1.5f, 1e-4f)
        << "a new burst starts at the bottom row";
}

TEST(DamageNumbers, StackRowsClimbTheScreenUnderTheBattleCamera) {
    playertest::World world;
    DamageTextSpawner& spawner = MakeSpawner(world.runtime, 2);
    spawner.stackRows = 2;
    spawner.stackStep = {0.0f, 1.0f};
    Camera* camera;
    {
        Runtime::BuildScope scope(world.runtime);
        camera = &world.runtime.CreateObject("Camera").AddComponent<Camera>();
        camera->offset = {0, 28, -16};
        camera->transform().SetRotation(LookRotation(-camera->offset));
    }
    spawner.Spawn({0, 0, 0}, 4, TypeDamage::Default);
    spawner.Spawn({0, 0, 0}, 4, TypeDamage::Default);
    const Vec3 lift = spawner.damageTexts[1]->transform().Position() -
                      spawner.damageTexts[0]->transform().Position();
    const Vec3 up = camera->transform().Rotation() * vec3::up;
    // The scatter is level, so the height gained is the camera's up alone: a row climbs
    // the screen by the full step, not by the step foreshortened.
    EXPECT_NEAR(lift.y, up.y, 1e-4f);
    EXPECT_LT(up.y, 0.9f) << "the battle camera looks down steeply";
}

// `count` HUD numbers (40-unit lines rising 90 a second) under one point at `at`, hidden.
std::vector<DamageText*> MakeHudNumbers(Runtime& runtime, int count, Vec3 at = {0, 0, 0},
                                        float maxRise = std::numeric_limits<float>::infinity()) {
    std::vector<DamageText*> numbers;
    Runtime::BuildScope scope(runtime);
    GameObject& point = runtime.CreateObject("Point");
    point.transform().SetPosition(at);
    for (int i = 0; i < count; ++i) {
        GameObject& n = runtime.CreateObject("Number", &point.transform());
        auto& text = n.AddComponent<DamageText>();
        auto& label = n.AddComponent<Label>();
        label.fontSize = 40.0f;
        text.damageText = label;
        text.speed = 90.0f;
        text.maxRise = maxRise;
        n.SetActive(false);
        numbers.push_back(&text);
    }
    return numbers;
}

// The HUD's own numbers rise from one point: a burst of hits pushes the older ones up a
// line each, and one that has already risen clear is left where it is.
TEST(DamageNumbers, QuickHudNumbersStackALineApart) {
    playertest::World world;
    const std::vector<DamageText*> numbers = MakeHudNumbers(world.runtime, 4);
    const auto y = [&](int i) { return numbers[static_cast<size_t>(i)]->transform().Position().y; };
    numbers[0]->Spawn({0, 0, 0}, Space::Self, 4, Color::White(), "-");
    world.Step(2);  // risen 3.6 units: "-4" would still cover most of the next "-4"
    numbers[1]->Spawn({0, 0, 0}, Space::Self, 4, Color::White(), "-");
    EXPECT_NEAR(y(0), 40.0f, 1e-3f);
    EXPECT_EQ(y(1), 0.0f);
    numbers[2]->Spawn({0, 0, 0}, Space::Self, 4, Color::White(), "-");
    EXPECT_NEAR(y(1), 40.0f, 1e-3f);
    EXPECT_NEAR(y(0), 80.0f, 1e-3f) << "the push carries up the stack";

    world.Step(30);  // 0.6 s: the stack has risen well clear; the first has gone
    const float risen = y(2);
    ASSERT_GT(risen, 40.0f);
    numbers[3]->Spawn({0, 0, 0}, Space::Self, 4, Color::White(), "-");
    EXPECT_EQ(y(2), risen) << "a number a line clear above is not moved";
}

// A HUD's numbers may rise only so far above where they appear: a quick run of hits must
// not stack them into whatever lies above their row.
TEST(DamageNumbers, QuickHudNumbersGoOutRatherThanClimbPastTheirRise) {
    playertest::World world;
    const std::vector<DamageText*> numbers =
        MakeHudNumbers(world.runtime, 3, {0.0f, 500.0f, 0.0f}, 60.0f);
    const auto on = [&](int i) {
        return numbers[static_cast<size_t>(i)]->gameObject().ActiveSelf();
    };
    const Vec3 at{0.0f, 500.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        numbers[static_cast<size_t>(i)]->Spawn(at, Space::Self, 4, Color::White(), "-");
    }
    EXPECT_FALSE(on(0)) << "pushed two lines (80) above a rise of 60";
    EXPECT_TRUE(on(1)) << "one line up (40) is within the rise";
    EXPECT_TRUE(on(2));
    world.Step(15);  // 0.3 s at 90 a second: the second passes 60 above its start
    EXPECT_FALSE(on(1)) << "a number risen past its rise goes out before its time";
    EXPECT_TRUE(on(2)) << "27 above its start, inside its rise and its lifetime";
}

}  // namespace
}  // namespace gw
