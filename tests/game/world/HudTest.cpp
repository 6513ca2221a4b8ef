/*
 * Checks the health bar's label, fills and floating numbers, and the level bar's label and fill,
 * on a small HUD built in code. The tests build their own worlds and Bars, call the bars' methods
 * directly, then read back the images, labels and transforms. Frames are stepped just where a
 * number has to rise before it is reused. The level bar reads its level from
 * GlobalVar::playerLevel, which is shared by the whole process, so its test sets that value before
 * each call it checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalVar.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "world/DamageText.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {
namespace {

struct Bars {
    explicit Bars(Runtime& runtime) {
        Build(runtime);
        // The BuildScope inside Build has ended by now, so Init runs outside it, with the prefab,
        // colours and count already set.
        health->Init();  // the numbers are made once the bar exists, as at battle set-up
    }
    void Build(Runtime& runtime) {
        Runtime::BuildScope scope(runtime);
        GameObject& root = runtime.CreateObject("Hud");
        health = &root.AddComponent<HealthBar>();
        hp = &runtime.CreateObject("Hp", &root.transform()).AddComponent<Image>();
        shield = &runtime.CreateObject("Shield", &root.transform()).AddComponent<Image>();
        health->frontHPImage = *hp;
        health->frontShieldImage = *shield;
        health->heathTMP = root.AddComponent<Label>();
        health->damageColor = Color{1, 0, 0, 1};
        health->healColor = Color{0, 1, 0, 1};
        point = &runtime.CreateObject("Point", &root.transform());
        // The y of 20 is the baseline the takeover test compares against: above it once the number
        // has risen, exactly 20 again after reuse.
        point->transform().SetLocalPosition({10, 20, 0});
        health->damageTransform = *point;
        health->damageTextPrefab = Template("Number", [](GameObject& n) {
            auto& text = n.AddComponent<DamageText>();
            text.damageText = n.AddComponent<Label>();
            text.speed = 50.0f;
        });
        // Three numbers are reused in turn. The tests' `round % 3` and Number(0) to Number(2)
        // depend on this count.
        health->count = 3;
        level = &root.AddComponent<LevelBar>();
        fill = &runtime.CreateObject("Fill", &root.transform()).AddComponent<Image>();
        level->frontImage = *fill;
        level->levelTMP = runtime.CreateObject("Lv", &root.transform()).AddComponent<Label>();
    }
    // The i-th number made.
    DamageText& Number(int i) const { return *(health->damageText.begin() + i)->Get(); }

    HealthBar* health;
    Image* hp;
    Image* shield;
    GameObject* point;
    LevelBar* level;
    Image* fill;
};

// All rows go through one bar, so a row without a shield also proves that the previous row's
// coloured prefix is gone. Fills are value over maximum, as in 230 / 250 = 0.92. A maximum shield
// of 0 must give a fill of 0, and a shield of -5 is shown as none.
TEST(HealthBar, LabelsAndFills) {
    const struct {
        int health, maxHealth, shield, maxShield;
        const char* label;
        float hpFill, shieldFill;
    } cases[] = {
        {250, 250, 0, 0, "250", 1.0f, 0.0f},
        {230, 250, 40, 100, "<color=#16BFFF>(40)<color=#FFFFFF> 230", 0.92f, 0.4f},
        {100, 250, -5, 100, "100", 0.4f, 0.0f},
        {125, 250, 60, 60, "<color=#16BFFF>(60)<color=#FFFFFF> 125", 0.5f, 1.0f},
        {0, 250, 0, 100, "0", 0.0f, 0.0f},
        {0, 250, 1, 100, "<color=#16BFFF>(1)<color=#FFFFFF> 0", 0.0f, 0.01f},
    };
    playertest::World world;
    Bars b(world.runtime);
    for (const auto& k : cases) {
        b.health->UpdateBar(k.health, k.maxHealth, k.shield, k.maxShield);
        EXPECT_EQ(b.health->heathTMP->GetText(), k.label);
        EXPECT_FLOAT_EQ(b.hp->fillAmount, k.hpFill) << k.label;
        EXPECT_FLOAT_EQ(b.shield->fillAmount, k.shieldFill) << k.label;
    }
}

TEST(HealthBar, NumbersScatterSidewaysOnlyAndShareOneRotation) {
    playertest::World world;
    Bars b(world.runtime);
    const Vec3 at = b.point->transform().Position();
    // No frame is stepped in this loop, so the numbers have not risen yet and y and z can be
    // compared exactly.
    for (int round = 0; round < 20; ++round) {
        b.health->ShowDamage(37);
        const DamageText& n = b.Number(round % 3);
        const Vec3 p = n.transform().Position();
        EXPECT_LE(std::fabs(p.x - at.x), 0.25f);
        EXPECT_EQ(p.y, at.y);
        EXPECT_EQ(p.z, at.z);
        EXPECT_EQ(n.damageText->GetText(), "-37");
        EXPECT_EQ(n.damageText->GetColor(), (Color{1, 0, 0, 1}));
        EXPECT_EQ(n.space, Space::Self);
    }
    b.health->ShowHeal(12);  // the 21st number: object 2
    // Twenty damages and one heal make 21 uses, seven full turns of the three objects, so the next
    // index is back at 0.
    EXPECT_EQ(b.health->number, 0);
    EXPECT_EQ(b.Number(2).transform().Position(), at) << "heals do not scatter";
    EXPECT_EQ(b.Number(2).damageText->GetText(), "+12");

    // The fourth of three numbers takes over the first, still rising.
    playertest::World fresh;
    Bars c(fresh.runtime);
    c.health->ShowDamage(1);
    fresh.Step(5);
    const float risen = c.Number(0).transform().Position().y;
    EXPECT_GT(risen, 20.0f) << "a HUD number rises in its own space";
    c.health->ShowDamage(2);
    c.health->ShowHeal(3);
    c.health->ShowDamage(4);
    EXPECT_EQ(c.Number(0).damageText->GetText(), "-4");
    // Reuse has to restart the number's life as well as its text: a timer or height left from the
    // first use would cut the new number short or start it too high.
    EXPECT_EQ(c.Number(0).timer, 0.0f);
    EXPECT_EQ(c.Number(0).transform().Position().y, 20.0f);
}

TEST(LevelBar, FollowsTheSharedLevel) {
    playertest::World world;
    Bars b(world.runtime);
    GlobalVar::playerLevel = 1;
    b.level->_Reset();
    EXPECT_EQ(b.level->levelTMP->GetText(), "Lv.1");
    EXPECT_EQ(b.fill->fillAmount, 0.0f);
    GlobalVar::playerLevel = 3;
    b.level->UpdateBar(150, 200);  // values from before a level-up still show the level
    // The label comes from the global level while the fill comes from the arguments: 150 / 200 =
    // 0.75.
    EXPECT_EQ(b.level->levelTMP->GetText(), "Lv.3");
    EXPECT_FLOAT_EQ(b.fill->fillAmount, 0.75f);
}

}  // namespace
}  // namespace gw
