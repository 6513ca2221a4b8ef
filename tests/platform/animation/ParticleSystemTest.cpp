/*
 * Checks particles and lines by stepping effects by hand and reading what a draw would show. Play
 * starts an effect, each Simulate ages and emits particles, and Stop ends the emission but leaves
 * the live ones unless told otherwise. Size and colour belong to the last step, even when the
 * settings change before they are read. An effect in a runtime that isn't drawn keeps the same
 * playing state but holds no particles. The static lists of enabled effects follow enabling,
 * activity and destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    // The burst asks for 30 from a pool of 20, and the rate of 0 leaves it as the only source of
    // particles.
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
    // This is half of the 0.5 s lifetime, so alpha is halfway from 1 to 0. The emitter stands at z
    // = 3, and with a spread of 10 the particles still move towards larger z.
    fx.Simulate(0.25f);
    for (const Particle& p : fx.Particles()) {
        EXPECT_GT(p.position.z, 3.0f) << "particles leave along the emitter's forward";
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f) << "colour follows the age";
    }
    // The age of 0.55 s is past the lifetime. The step after this one brings the effect to 1.05 s,
    // past its duration of 1 s.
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
    // Fifty steps of 0.02 s make 1 s, so a rate of 10 gives 10 particles, and a lifetime of 10 s
    // lets none die. One either way is allowed for rounding in the summed steps.
    for (int i = 0; i < 50; ++i) {
        fx.Simulate(0.02f);
    }
    EXPECT_NEAR(static_cast<int>(fx.ParticleCount()), 10, 1);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive());
    // With true the live particles go at once, while the plain Stop above left them to age out.
    fx.Stop(true);
    EXPECT_FALSE(fx.IsAlive());
}

TEST(ParticleSystemTest, DrawnSizeAndColourFollowTheLastStep) {
    // Size and colour are filled in when read; whether a frame was read or skipped, and a
    // change of settings after a step, must not change what is drawn for that step.
    Runtime runtime;
    GameObject& go = runtime.CreateObject("fx");
    auto& fx = go.AddComponent<ParticleSystem>();
    fx.settings.looping = true;
    fx.settings.duration = 0.1f;
    fx.settings.burstCount = 3;
    fx.settings.rateOverTime = 40;
    fx.settings.maxParticles = 64;
    fx.settings.lifetime = 0.4f;
    fx.settings.startSize = 0.5f;
    fx.settings.sizeOverLife = AnimationCurve{{0, 0.2f, 0, 4}, {0.5f, 1.5f, 0, 0}, {1, 0, -3, 0}};
    fx.settings.startColor = Color{1.0f, 0.5f, 0.25f, 1.0f};
    fx.settings.endColor = Color{0.0f, 0.25f, 1.0f, 0.0f};

    const auto expectDrawn = [&](float startSize, Color from, Color to, int frame) {
        size_t fresh = 0;
        for (const Particle& p : fx.Particles()) {
            // A particle that was emitted but not yet stepped shows the start values as they are:
            // size 0.5, not the 0.5 * 0.2 = 0.1 that the size curve would give at age 0.
            if (p.age == 0.0f) {
                ++fresh;
                EXPECT_EQ(p.size, startSize) << "frame " << frame;
                EXPECT_EQ(p.color.a, from.a) << "frame " << frame;
                continue;
            }
            // The results are compared without a tolerance, so these lines have to use the same
            // arithmetic as the effect, with the settings that held at the step.
            const float u = p.age / p.lifetime;
            const Color c = LerpColor(from, to, u);
            EXPECT_EQ(p.size, startSize * fx.settings.sizeOverLife.Evaluate(u))
                << "frame " << frame;
            EXPECT_EQ(p.color.r, c.r) << "frame " << frame;
            EXPECT_EQ(p.color.g, c.g) << "frame " << frame;
            EXPECT_EQ(p.color.b, c.b) << "frame " << frame;
            EXPECT_EQ(p.color.a, c.a) << "frame " << frame;
        }
        return fresh;
    };

    fx.Play();
    EXPECT_EQ(expectDrawn(0.5f, fx.settings.startColor, fx.settings.endColor, -1), 3u)
        << "a burst shows its start values";
    for (int frame = 0; frame < 40; ++frame) {
        fx.Simulate(1.0f / 60.0f);
        if (frame % 3 == 1) {
            continue;  // frames nobody draws
        }
        // Copied before the change at frame 20, so that frame still expects size 0.5. From frame
        // 21 the copy holds 0.8, and particles emitted earlier take the new size as well.
        const float steppedSize = fx.settings.startSize;
        const Color from = fx.settings.startColor;
        const Color to = fx.settings.endColor;
        if (frame == 20) {
            // An effect grown between its step and the draw shows the new size from the next step.
            fx.settings.startSize = 0.8f;
            fx.settings.endColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
        }
        // With no particles, expectDrawn would pass without checking anything.
        ASSERT_GT(fx.ParticleCount(), 0u);
        expectDrawn(steppedSize, from, to, frame);
    }
}

TEST(ParticleSystemTest, UndrawnEffectsPlayAndStopOnTheSameFramesWithNoParticles) {
    // Each case: settings, then the frames (a length, or 0 for Play, -1 for Stop).
    struct Case {
        const char* title;
        bool looping;
        float duration;
        int burst;
        float rate;
        std::vector<float> frames;
    };
    // In the last case 0.25 s passes the duration of 0.2 s and ends the effect, so the next 0.1 s
    // runs on a stopped one. Play then starts the duration over, and 0.1 + 0.15 s ends it again.
    const Case cases[] = {
        {"a one-shot burst ends after its duration", false, 0.3f, 12, 0, {0, 0.1f, 0.1f, 0.15f}},
        {"a looping rate runs until stopped", true, 0.25f, 3, 40, {0, 0.1f, 0.4f, 0.7f, -1, 0.1f}},
        {"played again after it ended", false, 0.2f, 5, 10, {0, 0.25f, 0.1f, 0, 0.1f, 0.15f}},
    };
    for (const Case& c : cases) {
        Runtime drawn;
        Runtime headless;
        headless.SetDrawn(false);
        ParticleSystem* fx[2] = {&drawn.CreateObject("fx").AddComponent<ParticleSystem>(),
                                 &headless.CreateObject("fx").AddComponent<ParticleSystem>()};
        for (ParticleSystem* f : fx) {
            f->settings.looping = c.looping;
            f->settings.duration = c.duration;
            f->settings.burstCount = c.burst;
            f->settings.rateOverTime = c.rate;
            f->settings.lifetime = 1.0f;
        }
        size_t drawnParticles = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            for (ParticleSystem* f : fx) {
                const float frame = c.frames[i];
                frame == 0 ? f->Play() : frame < 0 ? f->Stop() : f->Simulate(frame);
            }
            EXPECT_EQ(fx[1]->IsPlaying(), fx[0]->IsPlaying()) << c.title << ", frame " << i;
            EXPECT_EQ(fx[1]->ParticleCount(), 0u) << c.title << ", frame " << i;
            drawnParticles = std::max(drawnParticles, fx[0]->ParticleCount());
        }
        // A peak of 0 would mean that the settings emit nothing, and then the zeros of the
        // headless effect would prove nothing.
        EXPECT_GT(drawnParticles, 0u) << c.title << ": the drawn effect made particles";
    }
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("beam");
    go.transform().SetPosition({0, 1, 0});
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 5});
    EXPECT_EQ(line.WorldPoint(1), Vec3(0, 0, 5));
    // The stored point stays (0, 0, 5). The flag is applied when the point is read, which adds the
    // object's position.
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPoint(1), Vec3(0, 1, 5));
}

// The renderer draws effects from these lists instead of walking the object tree, so they
// must hold exactly the effects that could show: enabled, on an active object, not gone.
TEST(ParticleSystemTest, EnabledListsFollowEnablingActivityAndDestruction) {
    const auto listed = [](const auto& list, const auto* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("parent");
    GameObject& go = runtime.CreateObject("fx", &parent.transform());
    auto& fx = go.AddComponent<ParticleSystem>();
    auto& line = go.AddComponent<LineRenderer>();
    const auto expectListed = [&](bool expected, const char* when) {
        EXPECT_EQ(listed(ParticleSystem::Enabled(), &fx), expected) << "particles " << when;
        EXPECT_EQ(listed(LineRenderer::Enabled(), &line), expected) << "line " << when;
    };
    expectListed(true, "once added to an active object");
    fx.SetEnabled(false);
    line.SetEnabled(false);
    expectListed(false, "when disabled");
    fx.SetEnabled(true);
    line.SetEnabled(true);
    expectListed(true, "when enabled again");
    // Both components stay enabled themselves here, so the lists have to react to the parent's
    // activity alone.
    parent.SetActive(false);
    expectListed(false, "under an inactive parent");
    parent.SetActive(true);
    expectListed(true, "when the parent is active again");
    // The effect can't be used for a lookup once it is destroyed, so the test compares the list's
    // size before and after.
    const size_t particlesBefore = ParticleSystem::Enabled().size();
    runtime.Destroy(go);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(ParticleSystem::Enabled().size(), particlesBefore - 1);
    EXPECT_TRUE(LineRenderer::Enabled().empty()) << "a destroyed line is still listed";
}

}  // namespace
}  // namespace gw
