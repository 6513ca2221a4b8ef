#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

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
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(RenderScene::MeshRenderers().empty()) << "a destroyed renderer is still listed";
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
    EXPECT_EQ(RenderScene::MainCamera(a), &first);
    EXPECT_EQ(RenderScene::MainLight(a), &sun);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST(RenderSceneTest, ModelPartsSharingAMaterialTintTogether) {
    Runtime runtime;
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
