/*
 * Checks which mesh renderers RenderScene lists and in what order, and which camera and light it
 * returns for a runtime. Each test builds objects in a local Runtime, switches or destroys them,
 * and then reads the static accessors. Switching takes effect at once, while a destroyed object
 * leaves only when a frame has run, so Frame comes between Destroy and the next read of the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Compares addresses only and never reads through the pointer. The list is fetched anew on each
// call, so it reflects the switch made just before.
bool Listed(const MeshRenderer* mesh) {
    const auto& list = RenderScene::MeshRenderers();
    return std::find(list.begin(), list.end(), mesh) != list.end();
}

TEST(RenderSceneTest, RenderersAreListedOnlyWhileActiveAndEnabled) {
    Runtime runtime;
    GameObject& go = runtime.CreateObject("Enemy");
    auto& mesh = go.AddComponent<MeshRenderer>(MeshKind::Capsule, Color::White());
    EXPECT_TRUE(Listed(&mesh));
    go.SetActive(false);
    EXPECT_FALSE(Listed(&mesh));
    go.SetActive(true);
    mesh.SetEnabled(false);
    EXPECT_FALSE(Listed(&mesh));
    mesh.SetEnabled(true);
    mesh.SetVisible(false);
    EXPECT_TRUE(Listed(&mesh)) << "hidden renderers stay listed and are skipped when drawn";
    EXPECT_FALSE(mesh.IsDrawn());
    runtime.Destroy(go);
    // The destroy is carried out when a frame ends, so one must run before the list can be empty.
    // From here on mesh refers to a dead component.
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(RenderScene::MeshRenderers().empty()) << "a destroyed renderer is still listed";
}

TEST(RenderSceneTest, ComingsAndGoingsKeepTheOrderOfAPlainList) {
    // A seeded churn of parts switched on and off, destroyed and made, against a plain list
    // that appends and erases: the listed order must be the same at every read, however
    // many holes were closed up in between.
    Runtime runtime;
    std::vector<MeshRenderer*> expected;
    std::vector<MeshRenderer*> made;
    uint32_t seed = 7u;
    const auto next = [&seed](uint32_t n) {
        // Unsigned arithmetic wraps, and the fixed seed repeats the same changes on every run. The
        // lowest 8 bits are dropped because they cycle quickly in a generator of this kind. n must
        // not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 12000; ++i) {
        const uint32_t what = next(made.empty() ? 1 : 8);
        // Below 40 parts every pass creates one, so a later pick always has parts to choose from.
        // From 40 on, 0 creates, 1 destroys and 2 to 7 switch a part off or on.
        if (what == 0 || made.size() < 40) {
            GameObject& go = runtime.CreateObject("part");
            MeshRenderer* mesh = &go.AddComponent<MeshRenderer>(MeshKind::Box, Color::White());
            made.push_back(mesh);
            expected.push_back(mesh);
        } else {
            const size_t pick = next(static_cast<uint32_t>(made.size()));
            MeshRenderer* mesh = made[pick];
            const auto at = std::find(expected.begin(), expected.end(), mesh);
            if (what == 1) {
                if (at != expected.end()) {
                    expected.erase(at);
                }
                // The pointer has to leave both vectors before the frame below frees the part; the
                // part may have been unlisted already, hence the check above.
                made.erase(made.begin() + static_cast<std::ptrdiff_t>(pick));
                runtime.Destroy(mesh->gameObject());
                runtime.Frame(0.0);
            } else if (at != expected.end()) {
                expected.erase(at);
                (what % 2 == 0) ? mesh->gameObject().SetActive(false) : mesh->SetEnabled(false);
            } else {
                // Nothing records which of the two switches was off, so both are set; the one
                // already on changes nothing. The part comes back at the end of the list, not in
                // its old place.
                mesh->gameObject().SetActive(true);
                mesh->SetEnabled(true);
                expected.push_back(mesh);
            }
        }
        if (next(50) == 0) {
            ASSERT_EQ(RenderScene::MeshRenderers(), expected) << "after change " << i;
        }
    }
    EXPECT_EQ(RenderScene::MeshRenderers(), expected);
}

TEST(RenderSceneTest, MainCameraAndLightBelongToTheirRuntime) {
    Runtime a;
    Camera& first = a.CreateObject("Camera").AddComponent<Camera>();
    a.CreateObject("Camera2").AddComponent<Camera>();
    DirectionalLight& sun = a.CreateObject("Sun").AddComponent<DirectionalLight>();
    {
        Runtime b;  // a second runtime (tests) sees none of the first one's
        EXPECT_EQ(RenderScene::MainCamera(b), nullptr);
        EXPECT_EQ(RenderScene::MainLight(b), nullptr);
    }
    // Checked after b is gone: creating and ending another runtime must leave the answers of a
    // alone, and the first camera made stays the main one although a second exists.
    EXPECT_EQ(RenderScene::MainCamera(a), &first);
    EXPECT_EQ(RenderScene::MainLight(a), &sun);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST(RenderSceneTest, ModelPartsSharingAMaterialTintTogether) {
    Runtime runtime;
    // Both renderers below are given this same material, so a colour set through one shows on the
    // other.
    auto body = Material::Make(Color{0.8f, 0.2f, 0.2f, 1.0f});
    auto& torso = runtime.CreateObject("Torso").AddComponent<MeshRenderer>(MeshKind::Capsule, body);
    auto& head = runtime.CreateObject("Head").AddComponent<MeshRenderer>(MeshKind::Sphere, body);
    auto& eye =
        runtime.CreateObject("Eye").AddComponent<MeshRenderer>(MeshKind::Sphere, Color::Black());
    torso.material()->SetColor(Color::White());  // a hit flash
    EXPECT_EQ(head.GetColor(), Color::White());
    EXPECT_EQ(eye.GetColor(), Color::Black()) << "a part with its own material kept its colour";
}

}  // namespace
}  // namespace gw
