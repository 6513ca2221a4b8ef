#include "scenes/Hud.h"

#include <string>

#include "platform/input/Joystick.h"
#include "platform/render/Sprites.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenKeepOut.h"
#include "world/DamageText.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {
namespace {

GameObject& UiObject(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& go = parent.runtime().CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

GameObject& Stretched(GameObject& parent, const char* name, Vec2 inset = {0.0f, 0.0f}) {
    return UiObject(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, -2.0f * inset);
}

Image& AddImage(GameObject& go, Color color, std::string_view sprite = {}) {
    auto& image = go.AddComponent<Image>();
    image.color = color;
    image.sprite = std::string(sprite);
    image.raycastTarget = false;
    return image;
}

Image& AddFill(GameObject& go, Color color) {
    Image& image = AddImage(go, color, sprites::kRound);
    image.type = ImageType::Filled;
    image.fillAmount = 1.0f;
    return image;
}

Label& AddLabel(GameObject& go, float size, TextAlign alignment) {
    auto& label = go.AddComponent<Label>();
    label.fontSize = size;
    label.alignment = alignment;
    return label;
}

Joystick& BuildJoystick(GameObject& canvas, bool follow) {
    // The touch zone is the lower part of the screen; it is drawn first so that buttons
    // added later over it take their presses.
    GameObject& zone =
        UiObject(canvas, "Joystick", {0, 0}, {1, 0.6f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& zoneImage = AddImage(zone, Color::Clear());
    zoneImage.raycastTarget = true;
    GameObject& base =
        UiObject(zone, "Base", {0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {280, 280});
    AddImage(base, Color{1.0f, 1.0f, 1.0f, 0.18f}, sprites::kRound);
    base.AddComponent<ScreenKeepOut>();  // the enemies' numbers stay off the stick
    GameObject& handle =
        UiObject(base, "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(handle, Color{1.0f, 1.0f, 1.0f, 0.55f}, sprites::kRound);
    auto& stick = zone.AddComponent<Joystick>();
    stick.baseRect = base.GetComponent<RectTransform>();
    stick.handleRect = handle.GetComponent<RectTransform>();
    stick.radius = 120.0f;
    stick.followFinger = follow;
    return stick;
}

LevelBar& BuildLevelBar(GameObject& canvas, const HudContent& c) {
    GameObject& bar = UiObject(canvas, "LevelBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-56, 46});
    AddImage(bar, c.levelBackColor, sprites::kRound);
    bar.AddComponent<ScreenKeepOut>();
    GameObject& fill = Stretched(bar, "Fill", {5, 5});
    Image& fillImage = AddFill(fill, c.levelColor);
    GameObject& text = Stretched(bar, "Label");
    Label& label = AddLabel(text, 34, TextAlign::MiddleCenter);
    auto& levelBar = bar.AddComponent<LevelBar>();
    levelBar.frontImage = fillImage;
    levelBar.levelTMP = label;
    fillImage.fillAmount = 0.0f;
    return levelBar;
}

HealthBar& BuildHealthBar(GameObject& canvas, const HudContent& c) {
    GameObject& bar =
        UiObject(canvas, "HealthBar", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -92}, {560, 58});
    AddImage(bar, c.barBackColor, sprites::kRound);
    bar.AddComponent<ScreenKeepOut>();
    GameObject& hp = Stretched(bar, "HealthFill", {6, 6});
    Image& hpImage = AddFill(hp, c.healthColor);
    // The shield runs as a thinner band along the bottom of the bar, over the health.
    GameObject& shield = UiObject(bar, "ShieldFill", {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-12, 14});
    Image& shieldImage = AddFill(shield, c.shieldColor);
    shieldImage.fillAmount = 0.0f;
    GameObject& text = Stretched(bar, "Label");
    Label& label = AddLabel(text, 38, TextAlign::MiddleCenter);

    auto& healthBar = bar.AddComponent<HealthBar>();
    healthBar.frontHPImage = hpImage;
    healthBar.frontShieldImage = shieldImage;
    healthBar.heathTMP = label;
    healthBar.damageColor = c.damageColor;
    healthBar.healColor = c.healColor;

    // The numbers rise beside the bar's right end, in the canvas's own units, so they never
    // cover the health label they report on.
    GameObject& point =
        UiObject(bar, "DamagePoint", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {110, -10}, {0, 0});
    healthBar.damageTransform = point;
    for (int i = 0; i < c.hudNumbers; ++i) {
        GameObject& number =
            UiObject(point, "Number", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
        Label& numberLabel = AddLabel(number, 46, TextAlign::MiddleCenter);
        auto& damage = number.AddComponent<DamageText>();
        damage.damageText = numberLabel;
        damage.speed = c.hudNumberSpeed;
        damage.hideTime = c.hudNumberLifetime;
        healthBar.damageText.emplace_back(damage);
        number.SetActive(false);
    }
    return healthBar;
}

}  // namespace

BattleHud BuildBattleHud(Runtime& runtime, const HudContent& content) {
    BattleHud hud;
    GameObject& root = runtime.CreateObject("Hud");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;
    hud.canvas = &root;
    hud.joystick = &BuildJoystick(root, content.joystickFollow);
    hud.levelBar = &BuildLevelBar(root, content);
    hud.healthBar = &BuildHealthBar(root, content);
    return hud;
}

Template MakeDamageNumberTemplate(const HudContent& content) {
    return Template("DamageNumber", [content](GameObject& root) {
        const float k = content.numberFontSize / 62.0f;  // the card was drawn for a 62 font
        auto& canvas = root.AddComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode::WorldSpace;
        canvas.worldSize = {200.0f * k, 80.0f * k};
        canvas.worldScale = 0.01f;
        canvas.sortingOrder = -1;  // under the HUD
        canvas.keepOnScreen = true;
        GameObject& text =
            UiObject(root, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {32 * k, 0}, {-64 * k, 0});
        // Set against the icon, so in a crowd each icon plainly belongs to its number.
        Label& label = AddLabel(text, content.numberFontSize, TextAlign::MiddleLeft);
        label.outlineWidth = content.numberOutlineWidth;
        label.outlineColor = content.numberOutlineColor;
        GameObject& icon =
            UiObject(root, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8 * k, 0}, {52 * k, 52 * k});
        Image& iconImage = AddImage(icon, content.iconColor, content.numberIcons.at(0));
        auto& number = root.AddComponent<DamageText>();
        number.damageText = label;
        number.iconTypeDamage = iconImage;
        number.speed = content.numberSpeed;
        number.hideTime = content.numberLifetime;
    });
}

}  // namespace gw
