#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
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

}  // namespace
}  // namespace gw
