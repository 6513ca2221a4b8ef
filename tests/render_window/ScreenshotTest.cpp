// The window backend end to end: a real SDL2 window and OpenGL ES 3.0 context drawn
// through SDL's offscreen driver (EGL, no X), the frame saved as a PNG, read back and
// checked where each object should be. A machine that cannot make the context fails here
// loudly: CI runs on the same kind of machine and must make its screenshots.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "platform/render/BlobShadow.h"
#include "platform/render/gles3/GlesRenderer.h"
#include "platform/runtime/Runtime.h"
#include "render_window/RenderSceneTestSupport.h"

// Mesa's and SDL's own one-time allocations (driver tables, the EGL display) live until
// exit by design; anything of ours still leaks loudly. The drivers are pinned in memory so
// the leak checker can name them at exit instead of reporting unknown frames.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libSDL2\nleak:libdbus\n";
}

namespace {
const bool kDriversPinned = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);  // absent elsewhere: nothing to pin
    }
    return true;
}();
}  // namespace

namespace gw {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    Color At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return Color::FromBytes(p[0], p[1], p[2]);
    }
};

Picture Load(const std::string& path) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

std::string Describe(Color c) {
    return "(" + std::to_string(static_cast<int>(c.r * 255)) + ", " +
           std::to_string(static_cast<int>(c.g * 255)) + ", " +
           std::to_string(static_cast<int>(c.b * 255)) + ")";
}

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The same hue: light and shade scale a colour, so compare the channels divided by the
// brightest one.
bool SameHue(Color seen, Color material) {
    const auto normalised = [](Color c) {
        const float top = std::max({c.r, c.g, c.b, 1e-3f});
        return Color{c.r / top, c.g / top, c.b / top, 1.0f};
    };
    return Near(normalised(seen), normalised(material), 0.2f);
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // References are made on this one path: llvmpipe differs a little under Xvfb.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        renderer_ = std::make_unique<GlesRenderer>(GlesOptions{false, true});
        std::string error;
        ASSERT_TRUE(renderer_->Open(WindowOptions{1280, 720, false, "Gunwake test"}, &error))
            << "the GLES 3 window backend could not start on this machine, so no "
               "screenshot can be made: "
            << error;
        dir_ = std::filesystem::temp_directory_path() /
               ("gunwake-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        renderer_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // Renders a couple of frames and returns the saved picture; GUNWAKE_SHOT_DIR keeps a
    // copy for people to look at.
    Picture Shoot(Runtime& runtime, const std::string& name) {
        for (int i = 0; i < 2; ++i) {
            runtime.Frame(1.0 / 60.0);
            renderer_->Render(runtime);
        }
        const std::string path = (dir_ / name).string();
        std::string error;
        EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
        if (const char* keep = std::getenv("GUNWAKE_SHOT_DIR")) {
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return Load(path);
    }
    std::unique_ptr<GlesRenderer> renderer_;
    std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, ShowcaseShowsEveryMeshKindTheCrowdAndTheHud) {
    Runtime runtime;
    const testscene::Scene scene = testscene::BuildShowcase(runtime);
    testscene::BuildHud(runtime);
    const Picture shot = Shoot(runtime, "showcase.png");
    ASSERT_TRUE(shot.pixels) << "the screenshot could not be read back";
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    const Vec2 screen{1280.0f, 720.0f};
    const auto pixelOf = [&](Vec3 world) {
        const Vec3 p = scene.camera->WorldToScreenPoint(world, screen);
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    for (const testscene::KindSample& k : scene.kinds) {
        const Color seen = pixelOf(k.position);
        EXPECT_TRUE(SameHue(seen, k.color))
            << MeshKindName(k.kind) << " at its lit top shows " << Describe(seen)
            << ", expected the hue of " << Describe(k.color);
        EXPECT_GT(seen.r + seen.g + seen.b, 0.45f * (k.color.r + k.color.g + k.color.b))
            << MeshKindName(k.kind) << " is too dark: " << Describe(seen);
    }

    // Crowd heads are skin-coloured, and the floor between two enemies is shadowed.
    int skin = 0;
    for (const Vec3& head : scene.crowd) {
        const Color seen = pixelOf(head + Vec3{0.0f, 0.2f, 0.0f});
        skin += SameHue(seen, Color::FromBytes(235, 190, 150)) && seen.r > 0.6f ? 1 : 0;
    }
    EXPECT_GE(skin, static_cast<int>(scene.crowd.size()) * 3 / 4)
        << "only " << skin << " of " << scene.crowd.size() << " heads show";
    const Color openFloor = pixelOf({-4.0f, 0.0f, -5.0f});
    const Color shadowed = pixelOf({-3.0f, 0.0f, -3.5f - 0.6f});  // in front of the sphere
    EXPECT_TRUE(SameHue(openFloor, testscene::kGround)) << Describe(openFloor);
    EXPECT_LT(shadowed.g, openFloor.g - 0.06f)
        << "no blob shadow: " << Describe(shadowed) << " vs " << Describe(openFloor);

    // Far away the floor fades towards the sky colour.
    const auto distanceToSky = [](Color c) {
        return std::abs(c.r - testscene::kSky.r) + std::abs(c.g - testscene::kSky.g) +
               std::abs(c.b - testscene::kSky.b);
    };
    const Color far = shot.At(640, 2);
    EXPECT_LT(distanceToSky(far), distanceToSky(openFloor) - 0.1f)
        << "no fog: far floor " << Describe(far) << ", near floor " << Describe(openFloor);

    // HUD: canvas 1920 x 1080 on a 1280 x 720 screen is 2/3 scale. Health fill at 60 %.
    // In pictures y grows downwards.
    const float u = 720.0f / 1080.0f;
    const auto hud = [&](float cx, float cyFromTop) {
        return shot.At(static_cast<int>(cx * u), static_cast<int>(cyFromTop * u));
    };
    const Color fillLeft = hud(40 + 6 + 100, 40 + 30);
    const Color fillEnd = hud(40 + 6 + 588 * 0.6f - 20, 40 + 30);
    const Color emptyPart = hud(40 + 6 + 588 * 0.6f + 40, 40 + 30);
    EXPECT_TRUE(Near(fillLeft, Color::FromBytes(230, 40, 40), 0.04f)) << Describe(fillLeft);
    EXPECT_TRUE(Near(fillEnd, Color::FromBytes(230, 40, 40), 0.04f)) << Describe(fillEnd);
    EXPECT_TRUE(Near(emptyPart, Color::FromBytes(30, 30, 30), 0.04f)) << Describe(emptyPart);
    // Experience bar at the bottom: blue for the first quarter, dark after it.
    EXPECT_TRUE(Near(shot.At(100, 710), Color::FromBytes(40, 120, 255), 0.04f))
        << Describe(shot.At(100, 710));
    EXPECT_TRUE(Near(shot.At(700, 710), Color::FromBytes(20, 20, 60), 0.04f))
        << Describe(shot.At(700, 710));

    // Coloured text: the money label shows red glyphs then green glyphs.
    int red = 0, green = 0, redRight = 0;
    const int panelLeft = static_cast<int>((1920 - 40 - 520 + 70) * u);
    const int panelRight = static_cast<int>((1920 - 40 - 20) * u);
    for (int y = static_cast<int>(60 * u); y < static_cast<int>(140 * u); ++y) {
        for (int x = panelLeft; x < panelRight; ++x) {
            const Color c = shot.At(x, y);
            if (c.r > 0.8f && c.g < 0.35f && c.b < 0.35f) {
                ++red;
                redRight = std::max(redRight, x);
            }
            if (c.g > 0.8f && c.r < 0.35f && c.b < 0.35f) {
                EXPECT_GT(x, panelLeft) << "green glyph left of the red ones";
                ++green;
            }
        }
    }
    EXPECT_GT(red, 150) << "the red run of the money label does not show";
    EXPECT_GT(green, 150) << "the green run of the money label does not show";

    // The damage number faces the camera above the box: yellow glyph pixels around it.
    const Vec3 at = scene.camera->WorldToScreenPoint(scene.damageNumber, screen);
    int yellow = 0;
    for (int y = static_cast<int>(at.y) - 30; y < static_cast<int>(at.y) + 30; ++y) {
        for (int x = static_cast<int>(at.x) - 60; x < static_cast<int>(at.x) + 60; ++x) {
            const Color c = shot.At(x, y);
            yellow += c.r > 0.85f && c.g > 0.75f && c.b < 0.4f ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100) << "the world-space damage number does not show";

    // Effects are unlit: the laser shows its own colour, the sparks theirs.
    const Color laser = pixelOf(scene.laserPoint);
    EXPECT_TRUE(Near(laser, scene.laserColor, 0.04f)) << "laser " << Describe(laser);
    const Vec3 burst = scene.camera->WorldToScreenPoint(scene.sparks, screen);
    int sparks = 0;
    for (int y = static_cast<int>(burst.y) - 80; y < static_cast<int>(burst.y) + 80; ++y) {
        for (int x = static_cast<int>(burst.x) - 80; x < static_cast<int>(burst.x) + 80; ++x) {
            sparks += Near(shot.At(x, y), Color::FromBytes(255, 150, 0), 0.05f) ? 1 : 0;
        }
    }
    EXPECT_GT(sparks, 60) << "the particle burst does not show";
}

TEST_F(ScreenshotTest, CrowdsCostTheSameDrawCallsWhateverTheirSize) {
    int calls[2] = {};
    const int sizes[2] = {30, 3000};
    for (int i = 0; i < 2; ++i) {
        Runtime runtime;
        {
            Runtime::BuildScope scope(runtime);
            auto& cam = runtime.CreateObject("Camera").AddComponent<Camera>();
            cam.transform().SetPositionAndRotation({0, 30, -30}, LookRotation({0, -1, 1}));
            testscene::BuildCrowd(runtime, sizes[i], vec3::zero, 1.0f);
        }
        runtime.Frame(1.0 / 60.0);
        renderer_->Render(runtime);
        calls[i] = renderer_->LastFrameStats().drawCalls;
        // Body, head and two eyes per enemy, and one shadow: drawn or out of the view.
        const FrameStats& stats = renderer_->LastFrameStats();
        EXPECT_EQ(stats.instances + stats.culled, sizes[i] * 5);
        EXPECT_GT(stats.instances, 0);
        if (sizes[i] == 3000) {
            EXPECT_GT(stats.culled, 0) << "the block reaches past the picture's edges";
        }
    }
    EXPECT_GT(calls[1], 0);
    // Capsules, spheres, shadows: three buckets at each level of detail and no more, however
    // many enemies share them.
    EXPECT_LE(calls[1], 3 * kMaxMeshDetailLevels) << "draw calls grew with the crowd";
}

TEST_F(ScreenshotTest, HiddenAndInactiveRenderersAreNotDrawn) {
    Runtime runtime;
    MeshRenderer* hidden = nullptr;
    GameObject* inactive = nullptr;
    {
        Runtime::BuildScope scope(runtime);
        runtime.CreateObject("Camera").AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) {
            runtime.CreateObject("Box").AddComponent<MeshRenderer>(MeshKind::Box, Color::White());
        }
        hidden = &runtime.CreateObject("Hidden").AddComponent<MeshRenderer>();
        inactive = &runtime.CreateObject("Inactive");
        inactive->AddComponent<MeshRenderer>();
    }
    hidden->SetVisible(false);
    inactive->SetActive(false);
    runtime.Frame(1.0 / 60.0);
    renderer_->Render(runtime);
    EXPECT_EQ(renderer_->LastFrameStats().instances, 3);
}

// Without the last frame kept, the frame goes straight into the window: the same scene drawn
// the same way, and a screenshot refused with a reason instead of saving nothing or garbage.
TEST_F(ScreenshotTest, FramesStraightToTheWindowDrawTheSameAndRefuseScreenshots) {
    Runtime runtime;
    testscene::BuildShowcase(runtime);
    testscene::BuildHud(runtime);
    ASSERT_TRUE(Shoot(runtime, "kept.png").pixels);
    const FrameStats kept = renderer_->LastFrameStats();

    renderer_.reset();
    GlesOptions direct{false, true};
    direct.keepLastFrame = false;
    renderer_ = std::make_unique<GlesRenderer>(direct);
    std::string error;
    ASSERT_TRUE(renderer_->Open(WindowOptions{1280, 720, false, "Gunwake test"}, &error)) << error;
    renderer_->Render(runtime);  // the same moment: the runtime did not move on
    const FrameStats& drawn = renderer_->LastFrameStats();
    EXPECT_EQ(drawn.drawCalls, kept.drawCalls);
    EXPECT_EQ(drawn.instances, kept.instances);
    EXPECT_EQ(drawn.triangles, kept.triangles);
    EXPECT_EQ(drawn.uiQuads, kept.uiQuads);

    EXPECT_FALSE(renderer_->SaveScreenshot((dir_ / "direct.png").string(), &error));
    EXPECT_NE(error.find("straight to the window"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "direct.png"));
}

TEST(WindowOpenTest, NoDisplayFailsWithAReasonInsteadOfDrawingNowhere) {
    const char* saved[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::string values[3];
    bool had[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(saved[i])) {
            had[i] = true;
            values[i] = v;
        }
        unsetenv(saved[i]);
    }
    GlesRenderer renderer(GlesOptions{false, true});
    std::string error;
    const bool opened = renderer.Open(WindowOptions{}, &error);
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(saved[i], values[i].c_str(), 1);
        }
    }
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

}  // namespace
}  // namespace gw
