/*
 * Builds the scene and the HUD that the screenshot tests draw and sample. Part and UiObject make
 * one object each, in the 3D scene and in a canvas, and the three builders combine them.
 * BuildShowcase also writes the points to look at into the returned Scene, so whoever moves an
 * object must keep its point in step. BuildCrowd opens no BuildScope of its own and is called with
 * one already open. The camera pointer in Scene refers to a component in the Runtime and must not
 * be used after it is gone.
 */
#include "render_window/RenderSceneTestSupport.h"

#include <cmath>

#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace gw::testscene {
namespace {

// Position and scale are relative to the parent, or to the world if it is null. The material
// pointer is taken by value, so a caller can pass one material to many parts, as BuildCrowd does.
GameObject& Part(Runtime& runtime, const char* name, Transform* parent, MeshKind kind,
                 std::shared_ptr<Material> material, Vec3 position, Vec3 scale) {
    GameObject& go = runtime.CreateObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshRenderer>(kind, std::move(material));
    return go;
}

// With equal anchors, size is the object's own size; with anchors apart, it is added to the span
// between them, so {0, 0} to {1, 1} with size {0, 0} fills the parent.
GameObject& UiObject(Runtime& runtime, const char* name, Transform* parent, Vec2 anchorMin,
                     Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& go = runtime.CreateObject(name, parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

}  // namespace

void BuildCrowd(Runtime& runtime, int count, Vec3 centre, float spacing, std::vector<Vec3>* heads) {
    const auto body = Material::Make(Color::FromBytes(200, 60, 50));
    const auto head = Material::Make(Color::FromBytes(235, 190, 150));
    const auto eye = Material::Make(Color::FromBytes(30, 30, 40));
    // The smallest square that holds count: 25 gives side 5, while 30 gives 6 and leaves the last
    // row empty. For a count of 0 the side is 0, but the loop that divides by it does not run.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        // Centres the block: with side 5 and spacing 1.3, enemy 7 is in column 2 of row 1, so x is
        // 0 and z is -1.3.
        const float x =
            (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * spacing;
        const float z =
            (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * spacing;
        GameObject& enemy = runtime.CreateObject("Enemy");
        enemy.transform().SetPosition(centre + Vec3{x, 0.0f, z});
        enemy.transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));  // faces the camera
        enemy.AddComponent<BlobShadow>(0.55f);
        Transform* root = &enemy.transform();
        Part(runtime, "Body", root, MeshKind::Capsule, body, {0, 0.75f, 0}, {0.7f, 0.45f, 0.7f});
        Part(runtime, "Head", root, MeshKind::Sphere, head, {0, 1.55f, 0}, {0.55f, 0.55f, 0.55f});
        Part(runtime, "EyeL", root, MeshKind::Sphere, eye, {-0.12f, 1.6f, 0.24f}, Vec3{0.1f});
        Part(runtime, "EyeR", root, MeshKind::Sphere, eye, {0.12f, 1.6f, 0.24f}, Vec3{0.1f});
        if (heads) {
            // Must match the Head part's height. The half turn leaves the head in place, as it
            // sits on the enemy's own axis. Points are appended to whatever the vector holds.
            heads->push_back(centre + Vec3{x, 1.55f, z});
        }
    }
}

Scene BuildShowcase(Runtime& runtime) {
    Runtime::BuildScope scope(runtime);
    Scene scene;
    GameObject& focus = runtime.CreateObject("Focus");
    GameObject& cameraObject = runtime.CreateObject("Camera");
    scene.camera = &cameraObject.AddComponent<Camera>();
    scene.camera->target = focus;
    scene.camera->offset = {0.0f, 11.0f, -8.0f};
    scene.camera->clearColor = kSky;
    scene.camera->SnapToTarget();

    auto& light = runtime.CreateObject("Sun").AddComponent<DirectionalLight>();
    // The same colour as the camera's clear colour, so the far floor fades into the background.
    // The row is about 13 units from the camera at most, short of fogStart, and keeps its hues.
    light.fogColor = kSky;
    light.fogStart = 16.0f;
    light.fogEnd = 40.0f;

    Part(runtime, "Ground", nullptr, MeshKind::Plane, Material::Make(kGround), {0, 0, 0},
         {80, 1, 80});

    const KindSample row[] = {
        {MeshKind::Box, Color::FromBytes(220, 40, 40), {-5.0f, 0.5f, -3.5f}},
        {MeshKind::Sphere, Color::FromBytes(40, 80, 230), {-3.0f, 0.5f, -3.5f}},
        {MeshKind::Capsule, Color::FromBytes(235, 210, 40), {-1.0f, 1.0f, -3.5f}},
        {MeshKind::Cylinder, Color::FromBytes(200, 50, 200), {1.0f, 1.0f, -3.5f}},
        {MeshKind::Cone, Color::FromBytes(240, 140, 30), {3.0f, 0.5f, -3.5f}},
        {MeshKind::Plane, Color::FromBytes(40, 220, 220), {5.0f, 0.02f, -3.5f}},
    };
    for (const KindSample& k : row) {
        GameObject& go =
            Part(runtime, "Kind", nullptr, k.kind, Material::Make(k.color), k.position, vec3::one);
        // The plane lies 0.02 above the ground so that the two do not compete for the same depth.
        if (k.kind == MeshKind::Plane) {
            go.transform().SetLocalScale({1.4f, 1.0f, 1.4f});
        } else {
            go.AddComponent<BlobShadow>(0.85f);
        }
        // The solids stand on the floor, so twice the centre's height is the top: the box gives
        // 0.5 * 2 - 0.05 = 0.95, just under 1. The cone is sampled low, where it is wide, not at
        // its tip.
        KindSample sample = k;
        // The lit top of each solid, where the test looks.
        sample.position.y = k.kind == MeshKind::Plane  ? 0.02f
                            : k.kind == MeshKind::Cone ? 0.2f
                                                       : k.position.y * 2.0f - 0.05f;
        scene.kinds.push_back(sample);
    }

    BuildCrowd(runtime, 25, {0.0f, 0.0f, 3.5f}, 1.3f, &scene.crowd);

    // A damage number floating above the box.
    GameObject& number = runtime.CreateObject("DamageNumber");
    scene.damageNumber = {-5.0f, 2.0f, -3.5f};
    number.transform().SetPosition(scene.damageNumber);
    auto& worldCanvas = number.AddComponent<Canvas>();
    worldCanvas.renderMode = CanvasRenderMode::WorldSpace;
    worldCanvas.worldSize = {200, 80};
    worldCanvas.worldScale = 0.012f;
    GameObject& text = UiObject(runtime, "Text", &number.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                {0, 0}, {0, 0});
    auto& label = text.AddComponent<Label>();
    label.fontSize = 70;
    label.SetColor(Color::FromBytes(255, 230, 40));
    label.SetText("230");

    // A laser across the field between the row and the crowd.
    scene.laserColor = Color::FromBytes(255, 60, 200);
    auto& laser = runtime.CreateObject("Laser").AddComponent<LineRenderer>();
    laser.SetPositionCount(2);
    laser.SetPosition(0, {-7.0f, 0.6f, 0.0f});
    laser.SetPosition(1, {7.0f, 0.6f, 0.0f});
    laser.startWidth = laser.endWidth = 0.25f;
    laser.startColor = laser.endColor = scene.laserColor;
    // Lies on the line between the two ends, outside the crowd's columns, which stop at x -2.6 and
    // 2.6.
    scene.laserPoint = {-5.5f, 0.6f, 0.0f};

    // Sparks in a ball over the right side.
    GameObject& sparks = runtime.CreateObject("Sparks");
    scene.sparks = {5.5f, 1.5f, 0.0f};
    sparks.transform().SetPosition(scene.sparks);
    auto& fx = sparks.AddComponent<ParticleSystem>();
    // All sparks come from one burst, and maxParticles has to leave room for it. The lifetime of
    // 10 seconds far outlasts the two frames a screenshot takes, in which a spark at speed 12
    // travels 0.4 at most. Equal start and end colours keep the sampled colour independent of age.
    fx.settings.looping = false;
    fx.settings.playOnStart = true;
    fx.settings.rateOverTime = 0.0f;
    fx.settings.burstCount = 60;
    fx.settings.maxParticles = 60;
    fx.settings.lifetime = 10.0f;
    fx.settings.startSpeed = 12.0f;
    fx.settings.spreadAngle = 180.0f;
    fx.settings.startSize = 0.18f;
    fx.settings.startColor = fx.settings.endColor = Color::FromBytes(255, 150, 0);
    return scene;
}

void BuildHud(Runtime& runtime) {
    Runtime::BuildScope scope(runtime);
    GameObject& hud = runtime.CreateObject("Hud");
    auto& canvas = hud.AddComponent<Canvas>();
    canvas.referenceResolution = {1920, 1080};
    // At 1 the scale follows the height: 720 pixels give 720 / 1080, so the 600 x 60 health bar
    // covers 400 x 40 pixels.
    canvas.matchWidthOrHeight = 1.0f;
    Transform* root = &hud.transform();

    // Health bar, top left: dark back, red fill at 60 %.
    GameObject& back =
        UiObject(runtime, "HealthBack", root, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {600, 60});
    auto& backImage = back.AddComponent<Image>();
    backImage.sprite = std::string(sprites::kRound);
    backImage.color = Color::FromBytes(30, 30, 30);
    GameObject& fill = UiObject(runtime, "HealthFill", &back.transform(), {0, 0}, {1, 1},
                                {0.5f, 0.5f}, {0, 0}, {-12, -12});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = std::string(sprites::kRound);
    fillImage.color = Color::FromBytes(230, 40, 40);
    fillImage.type = ImageType::Filled;
    // The size of -12 leaves a border of 6 all round, so the full bar is 588 wide. At 0.6 the fill
    // is 352.8 wide and ends at 40 + 6 + 352.8 = 398.8 units; the test samples on both sides of
    // that point.
    fillImage.fillAmount = 0.6f;

    // Experience bar along the bottom: plain blue fill at 25 %.
    GameObject& xp = UiObject(runtime, "XpBar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 36});
    auto& xpBack = xp.AddComponent<Image>();
    xpBack.color = Color::FromBytes(20, 20, 60);
    GameObject& xpFill =
        UiObject(runtime, "XpFill", &xp.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& xpImage = xpFill.AddComponent<Image>();
    xpImage.color = Color::FromBytes(40, 120, 255);
    xpImage.type = ImageType::Filled;
    xpImage.fillAmount = 0.25f;

    // Money panel, top right, with a coloured label and a coin icon.
    GameObject& panel =
        UiObject(runtime, "Panel", root, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {520, 120});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = std::string(sprites::kRounded);
    panelImage.color = Color{0.1f, 0.1f, 0.15f, 0.85f};
    GameObject& icon = UiObject(runtime, "Coin", &panel.transform(), {0, 0.5f}, {0, 0.5f},
                                {0, 0.5f}, {20, 0}, {90, 90});
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.sprite = "glyph:\xE2\x98\x85";  // ★
    iconImage.color = Color::FromBytes(255, 200, 0);
    // The label is 520 - 120 = 400 wide and its centre is shifted 50 to the right, so it starts at
    // 110, just where the coin ends (20 + 90).
    GameObject& money = UiObject(runtime, "Money", &panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                 {50, 0}, {-120, 0});
    auto& moneyLabel = money.AddComponent<Label>();
    moneyLabel.fontSize = 72;
    moneyLabel.alignment = TextAlign::MiddleLeft;
    // The weak channels are 48 of 255, about 0.19, well under the 0.35 limit by which the test
    // tells red from green glyphs.
    moneyLabel.SetText("<color=#FF3030>12</color><color=#30FF30>34</color>");

    // A centred title.
    GameObject& title =
        UiObject(runtime, "Title", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 90});
    auto& titleLabel = title.AddComponent<Label>();
    titleLabel.fontSize = 64;
    titleLabel.alignment = TextAlign::MiddleCenter;
    titleLabel.SetText("Wave <color=#FFD700>7</color>");
}

}  // namespace gw::testscene
