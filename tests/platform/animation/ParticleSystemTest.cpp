#include <gtest/gtest.h>

#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

TEST(ParticleSystemTest, BurstRateLifetimeAndPoolLimit) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("fx");
    go.transform().SetPosition({1, 2, 3});
    auto& fx = go.AddComponent<ParticleSystem>();
    fx.settings.looping = false;
    fx.settings.duration = 1.0f;
    fx.settings.burstCount = 30;
    fx.settings.rateOverTime = 0;
    fx.settings.maxParticles = 20;
    fx.settings.lifetime = 0.5f;
    fx.settings.spreadAngle = 10;
    fx.settings.startColor = Color::White();
    fx.settings.endColor = Color::Clear();

    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 20u) << "a burst never exceeds the pool";
    fx.Simulate(0.25f);
    for (const Particle& p : fx.Particles()) {
        EXPECT_GT(p.position.z, 3.0f) << "particles leave along the emitter's forward";
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f) << "colour follows the age";
    }
    fx.Simulate(0.3f);
    EXPECT_EQ(fx.ParticleCount(), 0u) << "all outlived their lifetime";
    fx.Simulate(0.5f);
    EXPECT_FALSE(fx.IsPlaying()) << "a non-looping effect stops after its duration";

    // Rate over time, looping, then Stop: emitting ends, live ones fade out.
    fx.settings.looping = true;
    fx.settings.burstCount = 0;
    fx.settings.rateOverTime = 10;
    fx.settings.lifetime = 10;
    fx.Play();
    for (int i = 0; i < 50; ++i) {
        fx.Simulate(0.02f);
    }
    EXPECT_NEAR(static_cast<int>(fx.ParticleCount()), 10, 1);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive());
    fx.Stop(true);
    EXPECT_FALSE(fx.IsAlive());
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("beam");
    go.transform().SetPosition({0, 1, 0});
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 5});
    EXPECT_EQ(line.WorldPoint(1), Vec3(0, 0, 5));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPoint(1), Vec3(0, 1, 5));
}

}  // namespace
}  // namespace gw
