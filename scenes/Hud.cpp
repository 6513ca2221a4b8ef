#include "scenes/Hud.h"

#include <algorithm>
#include <string>

#include "platform/input/Joystick.h"
#include "platform/render/Sprites.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TemplatePool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenKeepOut.h"
#include "scenes/UiKit.h"
#include "world/DamageText.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {
namespace {

// Canvas units of the reference canvas between the HUD's rows.
constexpr float kRowGap = 16.0f;
constexpr float kLevelBarHeight = 56.0f;
constexpr Vec2 kHealthBarSize{520.0f, 64.0f};
constexpr Vec2 kClockSize{320.0f, 80.0f};
constexpr Vec2 kHudNumberSize{220.0f, 60.0f};
// The hit and heal numbers rise beside the health bar's right end, so they never cover the
// health label they report on; they start below the bar's row and end level with it, so
// they never reach the level bar above: a quick run of hits stacks them a line apart, and
// one pushed above the bar's middle goes out early. A rise longer than this starts no
// lower.
constexpr float kHudNumberGap = 120.0f;
constexpr float kHudNumberMaxDrop = 160.0f;

// One of the health bar's own hit and heal numbers: a heading label that rises in the
// HUD's units.
Template MakeHudNumberTemplate(const TextLook& look, const HudContent& c, float rise) {
    return Template("Number", [look, rise, speed = c.hudNumberSpeed,
                               lifetime = c.hudNumberLifetime](GameObject& root) {
        ApplyPlace(root.AddComponent<RectTransform>(), {Anchor::Center, kHudNumberSize});
        Label& label = root.AddComponent<Label>();
        label.fontSize = 46.0f;
        label.alignment = look.alignment;
        label.SetColor(look.color);
        auto& number = root.AddComponent<DamageText>();
        number.damageText = label;
        number.speed = speed;
        number.hideTime = lifetime;
        number.maxRise = rise;  // from below the bar's row to level with its middle
    });
}

Joystick& BuildJoystick(const UiKit& kit, const UiScreen& screen, bool follow) {
    // The touch area is the whole screen, so a finger going down anywhere that is not a
    // button places the stick under it; it is built first (drawn first) so that buttons
    // added later over it take their presses. At rest the base waits in the middle of the
    // joystick's band, which the rest of the HUD keeps clear. The band is the screen
    // canvas's own, so the stick, its keep-out and the pages above can never drift apart.
    GameObject& zone = kit.Group(*screen.safe, {Anchor::Stretch}, "Joystick");
    Image& touch = zone.AddComponent<Image>();
    touch.color = Color::Clear();
    touch.raycastTarget = true;
    const float rest = screen.canvas->joystickZoneHeight * 0.5f;
    Image& base = kit.Image(zone, sprites::kRound, Color{1.0f, 1.0f, 1.0f, 0.18f},
                            {Anchor::Bottom, {280.0f, 280.0f}});
    base.gameObject().SetName("Base");
    // The joystick moves the base by its centre.
    base.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    base.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0.0f, rest};
    Image& handle = kit.Image(base.gameObject(), sprites::kRound, Color{1.0f, 1.0f, 1.0f, 0.55f},
                              {Anchor::Center, {120.0f, 120.0f}});
    handle.gameObject().SetName("Handle");
    base.gameObject().AddComponent<ScreenKeepOut>();  // the enemies' numbers stay off the stick
    auto& stick = zone.AddComponent<Joystick>();
    stick.baseRect = base.gameObject().GetComponent<RectTransform>();
    stick.handleRect = handle.gameObject().GetComponent<RectTransform>();
    stick.radius = 120.0f;
    stick.followFinger = follow;
    return stick;
}

LevelBar& BuildLevelBar(const UiKit& kit, GameObject& page, const HudContent& c) {
    const float margin = kit.Styles().edgeMargin;
    UiBar bar = kit.Bar(page, {Anchor::TopStretch, {0.0f, kLevelBarHeight}, {margin, margin}},
                        c.levelColor, c.levelBackColor);
    bar.object->SetName("LevelBar");
    bar.object->AddComponent<ScreenKeepOut>();
    bar.fill->fillAmount = 0.0f;
    auto& levelBar = bar.object->AddComponent<LevelBar>();
    levelBar.frontImage = *bar.fill;
    levelBar.levelTMP = *bar.label;
    return levelBar;
}

HealthBar& BuildHealthBar(const UiKit& kit, GameObject& page, const HudContent& c) {
    const float margin = kit.Styles().edgeMargin;
    UiBar bar =
        kit.Bar(page, {Anchor::Top, kHealthBarSize, {0.0f, margin + kLevelBarHeight + kRowGap}},
                c.healthColor, c.barBackColor);
    bar.object->SetName("HealthBar");
    bar.object->AddComponent<ScreenKeepOut>();
    // The shield runs as a thinner band along the bottom of the bar, over the health and
    // under the label: a child of the health fill draws after it and before the label.
    Image& shield =
        kit.Fill(bar.fill->gameObject(), {Anchor::BottomStretch, {0.0f, 14.0f}}, c.shieldColor);
    shield.gameObject().SetName("ShieldFill");
    shield.fillAmount = 0.0f;

    auto& healthBar = bar.object->AddComponent<HealthBar>();
    healthBar.frontHPImage = *bar.fill;
    healthBar.frontShieldImage = shield;
    healthBar.heathTMP = *bar.label;
    healthBar.damageColor = c.damageColor;
    healthBar.healColor = c.healColor;

    const float rise = std::min(c.hudNumberSpeed * c.hudNumberLifetime, kHudNumberMaxDrop);
    GameObject& point = kit.Group(
        *bar.object, {Anchor::Right, {0.0f, 0.0f}, {-kHudNumberGap, -rise}}, "DamagePoint");
    healthBar.damageTransform = point;
    healthBar.damageTextPrefab =
        MakeHudNumberTemplate(kit.Styles().Text(TextStyle::Heading), c, rise);
    healthBar.count = c.hudNumbers;
    // Made once the whole screen exists, outside the builder's scope, like every pool.
    auto& filler = bar.object->AddComponent<PoolFiller>();
    filler.Add([bar = Handle<HealthBar>(healthBar)] {
        if (HealthBar* b = bar.Get()) {
            b->Init();
        }
    });
    return healthBar;
}

Label& BuildClock(const UiKit& kit, GameObject& page) {
    const float top =
        kit.Styles().edgeMargin + kLevelBarHeight + kRowGap + kHealthBarSize.y + kRowGap;
    Label& clock =
        kit.Label(page, "00:00", TextStyle::Counter, {Anchor::Top, kClockSize, {0.0f, top}});
    clock.alignment = TextAlign::MiddleCenter;
    clock.gameObject().SetName("LevelClock");
    return clock;
}

}  // namespace

BattleHud BuildBattleHud(Runtime& runtime, const HudContent& content, const UiKit& kit) {
    BattleHud hud;
    hud.screen = kit.Screen(runtime, "Hud", 0, true);
    hud.canvas = hud.screen.root;
    GameObject& page = *hud.screen.safe;
    hud.joystick = &BuildJoystick(kit, hud.screen, content.joystickFollow);
    hud.levelBar = &BuildLevelBar(kit, page, content);
    hud.healthBar = &BuildHealthBar(kit, page, content);
    hud.clock = &BuildClock(kit, page);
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
        GameObject& text = root.runtime().CreateObject("Text", &root.transform());
        RectTransform& textRect = text.AddComponent<RectTransform>();
        ApplyPlace(textRect, {Anchor::Stretch, {}, {32.0f * k, 0.0f}});
        textRect.anchoredPosition = {32.0f * k, 0.0f};
        // Set against the icon, so in a crowd each icon plainly belongs to its number.
        Label& label = text.AddComponent<Label>();
        label.fontSize = content.numberFontSize;
        label.alignment = TextAlign::MiddleLeft;
        label.outlineWidth = content.numberOutlineWidth;
        label.outlineColor = content.numberOutlineColor;
        GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
        ApplyPlace(icon.AddComponent<RectTransform>(),
                   {Anchor::Left, {52.0f * k, 52.0f * k}, {8.0f * k, 0.0f}});
        Image& iconImage = icon.AddComponent<Image>();
        iconImage.color = content.iconColor;
        iconImage.sprite = content.numberIcons.at(0);
        iconImage.raycastTarget = false;
        auto& number = root.AddComponent<DamageText>();
        number.damageText = label;
        number.iconTypeDamage = iconImage;
        number.speed = content.numberSpeed;
        number.hideTime = content.numberLifetime;
    });
}

}  // namespace gw
