/*
 * Steps a hit flash on a single mesh through 0.02 s slices of game time and reads the mesh colour
 * back, to pin when the tint ends and which tint wins.
 */
#include <gtest/gtest.h>

#include "enemies/FlashEffect.h"
#include "game/player/PlayerTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"

namespace gw {
namespace {

const Color kNormal{0.2f, 0.4f, 0.8f, 1.0f};
const Color kFlash = Color::White();
const Color kDead{0.1f, 0.1f, 0.1f, 1.0f};

struct Model {
    explicit Model(Runtime& runtime) {
        Runtime::BuildScope scope(runtime);
        GameObject& go = runtime.CreateObject("Model");
        mesh = &go.AddComponent<MeshRenderer>(MeshKind::Capsule, kNormal);
        flash = &go.AddComponent<FlashEffect>();
        flash->modelMesh = *mesh;
        flash->flashColor = kFlash;
        flash->deadColor = kDead;
        flash->Init();
    }
    MeshRenderer* mesh;
    FlashEffect* flash;
};

TEST(FlashEffect, AFlashLastsFiftyMillisecondsFromTheLastHit) {
    playertest::World world;
    Model m(world.runtime);
    m.flash->Flash();
    EXPECT_EQ(m.mesh->GetColor(), kFlash);
    world.Step(2);  // 0.04 s
    m.flash->Flash();
    // Now 0.08 s after the first hit but 0.04 s after the second, so an unrestarted flash would
    // have ended.
    world.Step(2);
    EXPECT_EQ(m.mesh->GetColor(), kFlash) << "a second hit restarts the 0.05 s";
    world.Step(1);
    EXPECT_EQ(m.mesh->GetColor(), kNormal);
    EXPECT_FALSE(m.flash->isBusy);
}

TEST(FlashEffect, PausedTimeHoldsTheFlashAndDeathWins) {
    playertest::World world;
    Model m(world.runtime);
    m.flash->Flash();
    Time::SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_EQ(m.mesh->GetColor(), kFlash) << "no game time, no fade";
    Time::SetTimeScale(1.0f);
    m.flash->Dead();
    // Five steps make 0.1 s, longer than a whole flash, so a leftover fade would show here.
    world.Step(5);
    EXPECT_EQ(m.mesh->GetColor(), kDead) << "death during a flash keeps the dead tint";
    // The mesh still wears the dead tint, so Init must not take its current colour as the normal
    // one.
    m.flash->Init();
    EXPECT_EQ(m.mesh->GetColor(), kNormal);
}

}  // namespace
}  // namespace gw
