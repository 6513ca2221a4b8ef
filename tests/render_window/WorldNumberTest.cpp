// World numbers drawn by the window backend keep clear of the HUD and of the screen's
// edges, and carry a dark rim: drawn through SDL's offscreen driver, read back and
// checked pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "platform/render/Camera.h"
#include "platform/render/gles3/GlesRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenKeepOut.h"

namespace gw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The keep-out in screen pixels, origin bottom left: a box round the screen centre.
const Rect kKeepOut{540, 300, 200, 120};

bool Yellow(const unsigned char* p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 90;
}
bool Dark(const unsigned char* p) {
    return p[0] + p[1] + p[2] < 150;
}

// Yellow glyph pixels inside a box of the picture (x right, y down, pixels), with the
// columns they span.
struct Ink {
    int count = 0, left = kWidth, right = -1, dark = 0;
};
Ink InkIn(const unsigned char* pixels, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * kWidth + x) * 3;
            if (Yellow(p)) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            } else if (Dark(p)) {
                ++ink.dark;
            }
        }
    }
    return ink;
}

void Number(Runtime& runtime, Vec3 at) {
    GameObject& root = runtime.CreateObject("Number");
    root.transform().SetPosition(at);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldSize = {380, 116};
    canvas.worldScale = 0.01f;
    canvas.keepOnScreen = true;
    GameObject& text = runtime.CreateObject("Text", &root.transform());
    text.AddComponent<RectTransform>().Stretch();
    auto& label = text.AddComponent<Label>();
    label.fontSize = 150;
    label.outlineWidth = 10;
    label.outlineColor = Color::FromBytes(10, 10, 20);
    label.SetColor(Color::FromBytes(255, 225, 40));
    label.SetText("88");
}

// Where the ray through a pixel (picture coordinates) meets the height of the numbers.
Vec3 AtPixel(const Camera& camera, float x, float y) {
    const Ray ray = camera.ScreenPointToRay({x, y}, {kWidth, kHeight});
    return ray.origin + ray.direction * ((1.5f - ray.origin.y) / ray.direction.y);
}

TEST(WorldNumbers, StayOffTheHudAndInsideTheScreenWithADarkRim) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GlesRenderer renderer(GlesOptions{false, true});
    std::string error;
    ASSERT_TRUE(renderer.Open(WindowOptions{kWidth, kHeight, false, "Gunwake test"}, &error))
        << error;

    Runtime runtime;
    Vec3 free, edge, covered;
    {
        Runtime::BuildScope scope(runtime);
        auto& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
        camera.transform().SetPositionAndRotation({0, 28, -16}, LookRotation({0, -28, 16}));
        // The HUD: an invisible keep-out, so only the number's own pixels can show there.
        GameObject& hud = runtime.CreateObject("Hud");
        auto& canvas = hud.AddComponent<Canvas>();
        canvas.referenceResolution = {kWidth, kHeight};
        canvas.matchWidthOrHeight = 0.0f;
        GameObject& box = runtime.CreateObject("KeepOut", &hud.transform());
        auto& rt = box.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = kKeepOut.Min();
        rt.sizeDelta = kKeepOut.Size();
        box.AddComponent<ScreenKeepOut>();

        free = AtPixel(camera, 300, 200);
        edge = AtPixel(camera, kWidth - 4, 200);  // half of it would be off the screen
        covered = AtPixel(camera, 640, 360);      // the screen centre: in the keep-out
        Number(runtime, free);
        Number(runtime, edge);
        Number(runtime, covered);
    }
    for (int i = 0; i < 2; ++i) {
        runtime.Frame(1.0 / 60.0);
        renderer.Render(runtime);
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("gunwake-numbers-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer.SaveScreenshot(path.string(), &error)) << error;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.string().c_str(), &w, &h, &channels, 3), stbi_image_free);
    std::filesystem::remove(path);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, kWidth);

    const Ink reference = InkIn(pixels.get(), 200, 120, 400, 280);
    ASSERT_GT(reference.count, 200) << "the free number does not show";
    EXPECT_GT(reference.dark, reference.count / 3) << "no dark rim round the glyphs";
    const int width = reference.right - reference.left;

    const Ink atEdge = InkIn(pixels.get(), kWidth - 300, 120, kWidth, 280);
    EXPECT_GT(atEdge.count, reference.count * 9 / 10) << "the number at the edge was cut";
    EXPECT_LT(atEdge.right, kWidth - 1) << "the number at the edge touches it";
    EXPECT_NEAR(atEdge.right - atEdge.left, width, 3) << "the number at the edge was cut";

    // Picture rows run downwards: the keep-out spans rows 720 - 420 to 720 - 300.
    const int top = kHeight - static_cast<int>(kKeepOut.YMax());
    const int bottom = kHeight - static_cast<int>(kKeepOut.y);
    const Ink inside = InkIn(pixels.get(), static_cast<int>(kKeepOut.x), top,
                             static_cast<int>(kKeepOut.XMax()), bottom);
    EXPECT_EQ(inside.count, 0) << "a number is drawn over the HUD";
    const Ink moved = InkIn(pixels.get(), 440, top - 150, 840, bottom + 150);
    EXPECT_GT(moved.count, reference.count * 9 / 10) << "the covered number was not moved clear";
}

}  // namespace
}  // namespace gw
