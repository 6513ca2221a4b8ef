/*
 * Builds the lobby in one call: the boot object with its fader, the turning ground ring, the
 * podium and the armed character, then the main page, three panels and the notice. A panel's page
 * adds its component to the shared LobbyManager object, hands it the labels and images it works
 * on, and points its buttons back at it through handles. Order matters: save limits come before
 * the boot object, the gun models before the armory page that takes them, and the panels are
 * hidden after their pages have filled their slots. Without content, the tables and styles are
 * loaded here.
 */
#include "scenes/LobbyScene.h"

#include <cmath>
#include <memory>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SceneController.h"
#include "lobby/ArmoryUI.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "lobby/LobbyWorld.h"
#include "lobby/PowerUpUI.h"
#include "lobby/SettingsUI.h"
#include "lobby/TalentsUI.h"
#include "lobby/UIPanel.h"
#include "platform/animation/Animator.h"
#include "platform/content/Content.h"
#include "platform/math/PortableMath.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scenes/CharacterModel.h"
#include "scenes/GameContent.h"
#include "scenes/GunModels.h"
#include "scenes/ModelKit.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace gw {
namespace {

// The fader draws above every other canvas, in every scene, so it lives on its own canvas
// under the boot object.
constexpr int kFaderSortingOrder = 1000;
// The notice (20) sorts above the panels (10), so a message raised while a panel is open isn't
// covered by it, and both stay below the fader.
constexpr int kPanelSortingOrder = 10;
constexpr int kNoticeSortingOrder = 20;
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeWaitSeconds = 1.0f;

// Panels stand at the right edge: the whole width of a portrait phone, beside the
// character in a landscape window.
constexpr float kPanelWidth = 1024.0f;
// Counted on both sides it brings the panel to 1024 + 2 * 28 = 1080 canvas units.
constexpr float kPanelMargin = 28.0f;
// Equals the centre height of the Top cylinder in BuildPodium plus its y scale, 0.3 + 0.12. Change
// them together, or the character floats above the step or sinks into it.
constexpr float kPodiumHeight = 0.42f;

// The manager is added first and gets its sceneController last, once the fader and the controller
// exist, so nothing the manager does at the moment it is added can count on that handle.
void BuildBootObject(Runtime& runtime) {
    GameObject& boot = runtime.CreateObject("GameManager");
    auto& manager = boot.AddComponent<GameManager>();

    GameObject& faderCanvasObject = runtime.CreateObject("FaderCanvas", &boot.transform());
    auto& faderCanvas = faderCanvasObject.AddComponent<Canvas>();
    faderCanvas.sortingOrder = kFaderSortingOrder;
    GameObject& faderObject = runtime.CreateObject("Fader", &faderCanvasObject.transform());
    faderObject.AddComponent<RectTransform>().Stretch();
    auto& fader = faderObject.AddComponent<Image>();
    fader.raycastTarget = true;  // a fading screen takes no presses

    auto& controller = boot.AddComponent<SceneController>();
    controller.fader = fader;
    manager.sceneController = controller;
}

// --- The 3-D view -------------------------------------------------------------------------

// A quarter of the turning ring: ground tiles on the ring's rim from -45 to +45 degrees
// about its x axis, a path down the middle, trees and rocks on either side.
void BuildSegment(GameObject& segment, const LobbyLook& look, int index) {
    const float r = look.worldRadius;
    const auto ground = model::Paint(look.ground);
    const auto dark = model::Paint(look.groundDark);
    const auto path = model::Paint(look.path);
    const auto tree = model::Paint(look.tree);
    const auto trunk = model::Paint(look.trunk);
    const auto rock = model::Paint(look.rock);
    constexpr int kStrips = 9;  // 10 degrees each
    // A flat tile touching a circle of radius r over 10 degrees is 2 * r * tan(5 degrees) long.
    // The extra 5% makes neighbours overlap, which closes the wedge that would open between their
    // raised top faces. With r = 40 that is 7.0, lengthened to about 7.35.
    const float strip = 2.0f * r * Math::Tan(5.0f * 3.14159265f / 180.0f) * 1.05f;
    for (int s = 0; s < kStrips; ++s) {
        // Centres run from -40 to +40 degrees, and with 5 degrees on either side the nine strips
        // fill the quarter exactly, so segments set 90 degrees apart meet edge to edge.
        const float a = -40.0f + 10.0f * static_cast<float>(s);
        // The bone sits at the ring's centre and carries the whole turn. Its parts are then simply
        // raised by r along the bone's own y, which swings them out to their place on the rim.
        GameObject& tile = model::Bone(segment, "Strip", vec3::zero, {a, 0.0f, 0.0f});
        // Both end strips of a segment (s = 0 and s = 8) have the parity of index, and the next
        // segment has the other one, so light and dark keep alternating across the seam. An even
        // number of strips would put two equal tiles side by side there.
        const auto& paint = (s + index) % 2 == 0 ? ground : dark;
        model::Part(tile, "Ground", MeshKind::Box, paint, {0.0f, r, 0.0f}, {60.0f, 0.4f, strip});
        // The ground is 0.4 thick, so its top lies at r + 0.2. The path is 0.02 thick and centred
        // at r + 0.21, so it rests on that top and shows 0.02 above it instead of flickering in
        // the same plane.
        model::Part(tile, "Path", MeshKind::Box, path, {0.0f, r + 0.21f, 0.0f},
                    {1.8f, 0.02f, strip});
    }
    // Props at fixed spots, so every segment looks alike and the ring never jumps.
    for (int p = 0; p < look.propsPerSegment; ++p) {
        // Spreads the props evenly from -42 degrees and stops short of +42, inside the segment's
        // edges. Six props stand at -42, -28, -14, 0, 14 and 28.
        const float a = -42.0f + 84.0f * static_cast<float>(p) /
                                     static_cast<float>(std::max(look.propsPerSegment, 1));
        // Even props go to negative x and odd ones to positive x. The distance from the middle is
        // at least 2.2, which leaves 1.3 between a prop's axis and the path's edge at 0.9.
        const float side = p % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (2.2f + static_cast<float>((p * 7 + index * 3) % 7) * 1.1f);
        GameObject& spot = model::Bone(segment, "Prop", vec3::zero, {a, 0.0f, 0.0f});
        // Every third prop (p = 2, 5, 8 and so on) is a rock, the others are trees.
        if (p % 3 == 2) {
            model::Part(spot, "Rock", MeshKind::Sphere, rock, {x, r + 0.3f, 0.0f},
                        {1.2f, 0.8f, 1.0f});
        } else {
            // Tree heights cycle through 1.6, 2.1 and 2.6. The trunk's centre height and its y
            // scale are both h * 0.3, so its foot stays at r for any h, buried in the ground tile
            // whose top is at r + 0.2.
            const float h = 1.6f + static_cast<float>((p + index) % 3) * 0.5f;
            model::Part(spot, "Trunk", MeshKind::Cylinder, trunk, {x, r + h * 0.3f, 0.0f},
                        {0.35f, h * 0.3f, 0.35f});
            model::Part(spot, "Crown", MeshKind::Cone, tree, {x, r + h * 0.6f + 0.9f, 0.0f},
                        {1.6f, h * 0.9f, 1.6f});
        }
    }
}

LobbyWorld& BuildWorld(Runtime& runtime, const LobbyLook& look) {
    // The ring's top sits at the podium's foot; it turns under and behind the character.
    GameObject& ring = runtime.CreateObject("LobbyWorld");
    // The ring's centre is lowered by the radius plus half a ground tile, so the surface of the
    // topmost tile comes to y = 0 whatever the radius: -r - 0.2 + r + 0.2. The podium is built up
    // from that height.
    ring.transform().SetPosition({0.0f, -look.worldRadius - 0.2f, -2.0f});
    auto& world = ring.AddComponent<LobbyWorld>();
    for (int i = 0; i < look.worldSegments; ++i) {
        GameObject& segment =
            runtime.CreateObject("Segment" + std::to_string(i), &ring.transform());
        // Quarter turns about x, so four segments close the ring and a fifth would land exactly on
        // the first. The segments enter world.planes in this same order round the ring.
        segment.transform().SetLocalRotation(Euler(90.0f * static_cast<float>(i), 0.0f, 0.0f));
        BuildSegment(segment, look, i);
        world.planes.emplace_back(segment);
    }
    return world;
}

// Cylinders reach their y scale above and below their centre, so Base spans -0.02 to 0.22 and Top
// 0.18 to 0.42. They overlap a little, which leaves no gap between the steps, and the foot of Base
// dips just under the ground surface at y = 0.
void BuildPodium(Runtime& runtime, const LobbyLook& look) {
    GameObject& podium = runtime.CreateObject("Podium");
    const float r = look.podiumRadius;
    // Two steps up from the ground, the character standing on the top at kPodiumHeight.
    model::Part(podium, "Base", MeshKind::Cylinder, model::Paint(look.podiumBase),
                {0.0f, 0.1f, 0.0f}, {r * 2.0f + 0.5f, 0.12f, r * 2.0f + 0.5f});
    model::Part(podium, "Top", MeshKind::Cylinder, model::Paint(look.podiumTop), {0.0f, 0.3f, 0.0f},
                {r * 2.0f, 0.12f, r * 2.0f});
    // The trim covers the joint of the two steps, from 0.17 to 0.23. It is 0.12 wider than Top and
    // 0.38 narrower than Base, so it shows as a thin rim where the top step meets the lower one.
    model::Part(podium, "Trim", MeshKind::Cylinder, model::Paint(look.podiumTrim, 0.3f),
                {0.0f, 0.2f, 0.0f}, {r * 2.0f + 0.12f, 0.03f, r * 2.0f + 0.12f});
}

// Handles to the gun models in either hand. Both lists are filled from weapons.guns in the same
// order, so left[n] and right[n] are the same weapon.
struct HeldGuns {
    std::vector<Handle<GameObject>> left, right;
};

// Works with or without content: a null pointer gives the default PlayerContent for colours and
// shadow, and the weapons are read from the content folder. The returned handles are the armory
// page's link to the models, so this must run before that page is built.
HeldGuns BuildCharacter(Runtime& runtime, const GameContent* content) {
    GameObject& character = runtime.CreateObject("LobbyCharacter");
    character.transform().SetPosition({0.0f, kPodiumHeight, 0.0f});
    const PlayerContent player = content ? content->battle.player : PlayerContent{};
    CharacterRig rig =
        BuildCharacterModel(character, {player.suitColor, player.skinColor, player.eyeColor});
    character.AddComponent<BlobShadow>(player.shadowRadius);
    auto& animator = rig.model->AddComponent<Animator>();
    animator.SetController(CharacterController());
    // Turned a little towards the screen's left, so both guns read.
    rig.rotator->transform().SetLocalRotation(Euler(0.0f, -14.0f, 0.0f));

    WeaponsContent weapons;
    // A failed load is logged and the build goes on. The guns are a fixed array of three, so the
    // loop below still makes three models for each hand, from whatever the stats then hold.
    if (content) {
        weapons = content->weapons;
    } else if (std::string error; !LoadWeaponsContent(weapons, error)) {
        Log::Error(error);
    }
    HeldGuns held;
    GameObject* hands[] = {rig.left.hand, rig.right.hand};
    for (int side = 0; side < 2; ++side) {
        // The hand bones hang along their local -y; a gun's +z follows the forearm.
        GameObject& slot =
            model::Bone(*hands[side], "GunSlot", {0.0f, -0.05f, 0.0f}, {90.0f, 0.0f, 0.0f});
        // All three guns go into the same slot, one on top of the other, and none is chosen here.
        // The choice is left to the holder of the two lists, which go on to ArmoryUI.
        for (const GunStats& gun : weapons.guns) {
            GameObject& model = runtime.CreateObject(gun.name, &slot.transform());
            BuildGunModel(model, gun);
            (side == 0 ? held.left : held.right).emplace_back(model);
        }
    }
    return held;
}

// Fog and clipping are tied to the ring's radius. With a radius of 40 the fog starts at 20 and is
// complete at 48, well before the far plane at 120, and since it has the sky's colour the ring
// fades into the background instead of being cut off.
void BuildView(Runtime& runtime, const LobbyLook& look) {
    GameObject& cameraObject = runtime.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearColor = look.skyColor;
    camera.fieldOfView = look.cameraFieldOfView;
    camera.farClip = look.worldRadius * 3.0f;
    cameraObject.transform().SetPosition(look.cameraPosition);
    // Must follow SetPosition, because the direction to the target depends on where the camera
    // stands.
    cameraObject.transform().LookAt(look.cameraLookAt);
    auto& light = runtime.CreateObject("Sun").AddComponent<DirectionalLight>();
    // The content may give a direction of any length; the light gets it at length one.
    light.direction = Normalized(look.lightDirection);
    light.fogColor = look.skyColor;
    light.fogStart = look.worldRadius * 0.5f;
    light.fogEnd = look.worldRadius * 1.2f;
}

// --- The screens --------------------------------------------------------------------------

// A frame of four bars over a card: moved onto the chosen card by the panel.
RectTransform& SelectionFrame(const UiKit& kit, GameObject& parent, Color color) {
    // The bars are children of one group, so moving or resizing the returned transform carries all
    // four. They are anchored to the group's edges, which keeps them ten units thick around a card
    // of any size.
    GameObject& frame = kit.Group(parent, {Anchor::Stretch}, "SelectedFrame");
    constexpr float kBar = 10.0f;
    kit.Image(frame, "", color, {Anchor::TopStretch, {0.0f, kBar}});
    kit.Image(frame, "", color, {Anchor::BottomStretch, {0.0f, kBar}});
    kit.Image(frame, "", color, {Anchor::LeftStretch, {kBar, 0.0f}});
    kit.Image(frame, "", color, {Anchor::RightStretch, {kBar, 0.0f}});
    return *frame.GetComponent<RectTransform>();
}

// A dim over the whole screen that takes every press, and a panel at the right edge. The
// screen's root is what the lobby shows and hides.
GameObject& PanelScreen(const UiKit& kit, Runtime& runtime, const char* name, float height,
                        Handle<GameObject>& shown) {
    const UiScreen screen = kit.Screen(runtime, name, kPanelSortingOrder);
    // Fills the caller's slot, an entry of ui.panelsGO, with the root instead of the panel, so the
    // dim disappears together with the panel when the entry is switched off.
    shown = *screen.root;
    gw::Image& dim = kit.Image(*screen.root, "", kit.Styles().modal.dimColor, {Anchor::Stretch});
    dim.raycastTarget = true;
    // A safe area of its own inside the dim, so the panel draws over it.
    GameObject& safe = runtime.CreateObject("PanelArea", &dim.gameObject().transform());
    safe.AddComponent<RectTransform>().fitSafeArea = true;
    GameObject& panel =
        kit.Panel(safe, {Anchor::Right, {kPanelWidth, height}, {kPanelMargin, 0.0f}});
    panel.GetComponent<RectTransform>()->shrinkToFit = true;
    return panel;
}

// The plain background of the bank, the cards and the detail area. It is a raycast target, so that
// where a caller adds a Button to the card, a press on the bare background counts too and not just
// one on its labels or icons.
GameObject& CardBack(const UiKit& kit, GameObject& parent, const Place& place, Color color,
                     const char* name) {
    GameObject& card = kit.Group(parent, place, name);
    auto& back = card.AddComponent<gw::Image>();
    back.sprite = "rounded";
    back.color = color;
    back.raycastTarget = true;
    return card;
}

// A button's handler: the named member function of a screen component, reached through a
// handle, so a press after the component is gone does nothing.
template <class T, class... Args>
auto Call(T& target, void (T::*member)(Args...)) {
    // The argument list is deduced from the member pointer, so one helper serves handlers without
    // arguments, such as OnClickBattleButton, and those given a number, such as OnClickGunButton.
    // The closure keeps a handle and a member pointer by value and no reference to the target.
    return [handle = Handle<T>(target), member](Args... args) {
        if (T* t = handle.Get()) {
            (t->*member)(args...);
        }
    };
}

// Builds the screens and fills the handles of ui on the way. It holds references, so the kit, the
// content and the LobbyUI must outlive it. A short-lived local is enough, because the button
// handlers made here capture handles and not `this`.
struct LobbyPages {
    const UiKit& kit;
    const LobbyContent& content;
    LobbyUI& ui;

    void Main(Runtime& runtime) {
        const LobbyTexts& t = content.texts;
        const LobbyLook& look = content.look;
        const UiScreen screen = kit.Screen(runtime, "LobbyCanvas");
        GameObject& page = *screen.safe;

        GameObject& bank = CardBack(kit, page, {Anchor::TopLeft, {520.0f, 120.0f}, {36.0f, 36.0f}},
                                    kit.Styles().Panel(PanelStyle::Inset).color, "Bank");
        UiCounter money = kit.Counter(bank, look.bankIcon, look.bankIconColor,
                                      {Anchor::Stretch, {0.0f, 0.0f}, {24.0f, 14.0f}});
        money.object->SetName("Money");
        ui.money = *money.label;
        UiButton settings =
            kit.Button(page, "", Call(ui, &LobbyUI::OnClickSettingsButton), ButtonStyle::Round,
                       {Anchor::TopRight, {130.0f, 130.0f}, {36.0f, 30.0f}}, look.settingsIcon);
        settings.object->SetName("SettingsButton");

        Label& title = kit.Label(page, "GUNWAKE", TextStyle::Title,
                                 {Anchor::Top, {1000.0f, 160.0f}, {0.0f, 190.0f}});
        title.fontSize = 120.0f;
        title.outlineWidth = 6.0f;

        UiButton battle =
            kit.Button(page, t.battle, Call(ui, &LobbyUI::OnClickBattleButton),
                       ButtonStyle::Primary, {Anchor::Bottom, {620.0f, 170.0f}, {0.0f, 340.0f}});
        battle.object->SetName("BattleButton");
        // The row takes the span from 150 to 290 above the bottom of the safe area, which leaves
        // 50 units below the battle button at 340. Moving one of them means checking the other.
        UiRow row = kit.Row(page, 2, {Anchor::Bottom, {900.0f, 140.0f}, {0.0f, 150.0f}}, 40.0f);
        kit.Button(*row.cells[0], t.armory, Call(ui, &LobbyUI::OnClickArmoryButton),
                   ButtonStyle::Secondary, {Anchor::Stretch})
            .object->SetName("ArmoryButton");
        kit.Button(*row.cells[1], t.talents, Call(ui, &LobbyUI::OnClickTalentsButton),
                   ButtonStyle::Secondary, {Anchor::Stretch})
            .object->SetName("TalentsButton");
    }

    // Prepares a single message box that LobbyUI can reuse: the label starts empty, and the
    // possible texts and the display time are handed over beside it.
    void Notice(Runtime& runtime) {
        const UiScreen screen = kit.Screen(runtime, "NoticeCanvas", kNoticeSortingOrder);
        gw::Image& box = kit.Image(*screen.safe, "rounded", content.look.noticeColor,
                                   {Anchor::Top, {980.0f, 150.0f}, {0.0f, 300.0f}});
        box.gameObject().SetName("Notice");
        Label& label = kit.Label(box.gameObject(), "", TextStyle::Body,
                                 {Anchor::Stretch, {0.0f, 0.0f}, {30.0f, 10.0f}});
        label.alignment = TextAlign::MiddleCenter;
        label.fontSize = 44.0f;
        ui.notice = label;
        ui.noticeBox = box.gameObject();
        ui.notEnoughMoneyText = content.texts.notEnoughMoney;
        ui.saveFailedText = content.texts.saveFailed;
        ui.noticeSeconds = content.texts.noticeSeconds;
        // Hidden from the start. LobbyUI gets the box as well as the label, because switching off
        // the label alone would leave an empty coloured plate on the screen.
        box.gameObject().SetActive(false);
    }

    // Adds a back button whose argument is the panel's enum value, the same number that picks the
    // panel's slot in ui.panelsGO. A page may pass an extra step in `also`, which runs before the
    // lobby's own handler.
    GameObject& BackButton(GameObject& parent, UIPanel panel, std::function<void()> also = {}) {
        const int value = static_cast<int>(panel);
        UiButton back = kit.Button(parent, content.texts.back, value,
                                   [back = Call(ui, &LobbyUI::OnClickBackButton), also](int n) {
                                       // Pages without an extra step leave `also` empty, and
                                       // calling an empty std::function throws.
                                       if (also) {
                                           also();
                                       }
                                       back(n);
                                   },
                                   ButtonStyle::Secondary, {Anchor::TopStretch, {0.0f, 130.0f}});
        back.object->SetName("BackButton");
        return *back.object;
    }

    // The ArmoryUI goes on `owner`, the LobbyManager object, and not on the panel, so hiding the
    // panel doesn't switch the component off. Talents and Settings do the same.
    ArmoryUI& Armory(Runtime& runtime, GameObject& owner, const HeldGuns& held) {
        const ArmoryContent& a = content.armory;
        const LobbyLook& look = content.look;
        GameObject& panel = PanelScreen(kit, runtime, "ArmoryPanel", 1700.0f,
                                        ui.panelsGO[static_cast<size_t>(UIPanel::Armory)]);
        auto& armory = owner.AddComponent<ArmoryUI>();
        armory.maxLevel = a.maxLevel;
        armory.leftGuns = held.left;
        armory.rightGuns = held.right;

        kit.Label(panel, content.texts.armory, TextStyle::Title);
        kit.Label(panel, content.texts.armoryHint, TextStyle::Caption,
                  {Anchor::TopStretch, {0.0f, 90.0f}})
            .wrap = true;
        // The card's index ties everything together: it is the argument of both the card's own
        // button and its buy button, and the card's place in armory.guns. A card inserted in the
        // middle of the table therefore shifts all later numbers.
        for (size_t i = 0; i < a.cards.size(); ++i) {
            const GunCardContent& c = a.cards[i];
            const int n = static_cast<int>(i);
            GameObject& card = CardBack(kit, panel, {Anchor::TopStretch, {0.0f, 380.0f}},
                                        look.cardColor, "GunCard");
            auto& press = card.AddComponent<gw::Button>();
            press.argument = n;
            press.onClick.Subscribe(card, Call(armory, &ArmoryUI::OnClickGunButton));
            auto& gun = card.AddComponent<GunUI>();
            gun.descriptionBonus = c.descriptionBonus;
            gun.baseBuff = c.baseBuff;
            gun.baseCost = c.baseCost;
            gun.unlockCost = c.unlockCost;
            gun.lastBaseBuffPercent = c.lastBaseBuffPercent;

            Label& title = kit.Label(card, "", TextStyle::Heading,
                                     {Anchor::TopLeft, {600.0f, 84.0f}, {36.0f, 22.0f}});
            title.alignment = TextAlign::MiddleLeft;
            title.fontSize = 56.0f;  // "Crossbows Lv.50" clear of the price column
            title.SetColor(look.cardTitleColor);
            gun.titleText = title;
            // Left of the price column: three lines as wide as "(196) +200% crit damage".
            Label& stats = kit.Label(card, "", TextStyle::Body,
                                     {Anchor::TopLeft, {580.0f, 250.0f}, {36.0f, 112.0f}});
            stats.alignment = TextAlign::UpperLeft;
            stats.wrap = false;
            stats.fontSize = 40.0f;
            gun.descriptionText = stats;

            // Over a locked gun's stats, under its price and unlock button.
            gw::Image& lock =
                kit.Image(card, "rounded", Color{0.0f, 0.0f, 0.0f, 0.55f}, {Anchor::Stretch});
            lock.gameObject().SetName("Lock");
            kit.Icon(lock.gameObject(), look.lockIcon, Color{1.0f, 1.0f, 1.0f, 0.85f},
                     {Anchor::BottomLeft, {0.0f, 70.0f}, {36.0f, 24.0f}});
            // Stores the whole overlay object, so the lock icon, its child, is shown and hidden
            // with it.
            gun.unlockImage = lock.gameObject();

            // The price column takes 290 + 36 = 326 units from the right, and the title ends 36 +
            // 600 = 636 units from the left. On a card narrower than 962 units the two would
            // overlap.
            UiCounter price = kit.Counter(card, look.bankIcon, look.bankIconColor,
                                          {Anchor::TopRight, {290.0f, 80.0f}, {36.0f, 60.0f}});
            price.object->SetName("Price");
            gun.costText = *price.label;
            UiButton buy = kit.Button(card, "Buy", n, Call(armory, &ArmoryUI::OnClickBuyButton),
                                      ButtonStyle::Primary,
                                      {Anchor::BottomRight, {290.0f, 130.0f}, {36.0f, 40.0f}});
            buy.object->SetName("BuyButton");
            buy.label->fontSize = 60.0f;
            gun.buyText = *buy.label;
            armory.guns[i] = gun;
        }
        // Created after the cards, so it draws over the card it is moved onto.
        armory.selectedImage = SelectionFrame(kit, panel, look.selectedColor);
        BackButton(panel, UIPanel::Armory, Call(armory, &ArmoryUI::OnClickBackButton));
        return armory;
    }

    TalentsUI& Talents(Runtime& runtime, GameObject& owner) {
        const TalentsContent& tc = content.talents;
        const LobbyLook& look = content.look;
        GameObject& panel = PanelScreen(kit, runtime, "TalentsPanel", 1450.0f,
                                        ui.panelsGO[static_cast<size_t>(UIPanel::Talents)]);
        auto& talents = owner.AddComponent<TalentsUI>();
        talents.starOn = tc.starOn;
        talents.starOff = tc.starOff;

        kit.Label(panel, content.texts.talents, TextStyle::Title);
        constexpr int kColumns = 5;
        constexpr float kCellHeight = 250.0f;
        // Walks the cards in rows of five. With 12 cards `first` is 0, 5 and 10, and the second
        // test of the inner loop stops the last row after two. The row still has five cells, so
        // these cards keep the width of the others.
        for (size_t first = 0; first < tc.cards.size(); first += kColumns) {
            UiRow row = kit.Row(panel, kColumns, {Anchor::TopStretch, {0.0f, kCellHeight}}, 16.0f);
            for (size_t k = 0; k < kColumns && first + k < tc.cards.size(); ++k) {
                // The index over all rows, not within one: the third card of the second row is 5 +
                // 2 = 7. It serves as the button's argument and as the slot in talents.powerUpUi.
                const size_t i = first + k;
                const TalentCardContent& c = tc.cards[i];
                GameObject& card =
                    CardBack(kit, *row.cells[k], {Anchor::Stretch}, look.cardColor, "TalentCard");
                auto& press = card.AddComponent<gw::Button>();
                press.argument = static_cast<int>(i);
                press.onClick.Subscribe(card, Call(talents, &TalentsUI::OnClickTalentButton));
                auto& power = card.AddComponent<PowerUpUI>();
                power.title = c.title;
                power.description = c.description;
                power.icon = c.icon;
                power.values = c.values;
                power.cost = c.cost;
                gw::Image& tile = kit.Image(card, "rounded", c.iconBackground,
                                            {Anchor::Top, {116.0f, 116.0f}, {0.0f, 18.0f}});
                kit.Icon(tile.gameObject(), c.icon.sprite, c.icon.color,
                         {Anchor::Center, {0.0f, 84.0f}});
                Label& name = kit.Label(card, c.title, TextStyle::Caption,
                                        {Anchor::Top, {190.0f, 44.0f}, {0.0f, 140.0f}});
                name.fontSize = 30.0f;
                // One star per level, centred in a line at the bottom.
                const float star = 28.0f;
                // The group is exactly as wide as its stars, so anchoring it at the bottom centre
                // centres the line for any number of levels. Five values give 140 units, with
                // stars at 0, 28, 56, 84 and 112.
                const float width = star * static_cast<float>(c.values.size());
                GameObject& stars =
                    kit.Group(card, {Anchor::Bottom, {width, star}, {0.0f, 16.0f}}, "Stars");
                for (size_t s = 0; s < c.values.size(); ++s) {
                    // Stars start in the "off" look and enter checkBoxes from left to right, so
                    // the position in that list is the level's position in c.values.
                    gw::Image& image = kit.Icon(
                        stars, tc.starOff.sprite, tc.starOff.color,
                        {Anchor::Left, {star, star}, {star * static_cast<float>(s), 0.0f}});
                    power.checkBoxes.emplace_back(image);
                }
                talents.powerUpUi[i] = power;
            }
        }
        talents.selectedImage = SelectionFrame(kit, panel, look.selectedColor);

        // The detail area of the selected talent.
        GameObject& detail = CardBack(kit, panel, {Anchor::TopStretch, {0.0f, 470.0f}},
                                      kit.Styles().Panel(PanelStyle::Inset).color, "Detail");
        gw::Image& tile = kit.Image(detail, "rounded", look.cardColor,
                                    {Anchor::TopLeft, {170.0f, 170.0f}, {30.0f, 30.0f}});
        // The detail area is shared by all talents. Its icon and labels start empty, and TalentsUI
        // gets handles to them to show the selected card.
        talents.iconSelected =
            kit.Icon(tile.gameObject(), "", Color::White(), {Anchor::Center, {0.0f, 120.0f}});
        Label& title = kit.Label(detail, "", TextStyle::Heading,
                                 {Anchor::TopLeft, {700.0f, 84.0f}, {230.0f, 30.0f}});
        title.alignment = TextAlign::MiddleLeft;
        title.SetColor(look.cardTitleColor);
        talents.titleSelected = title;
        Label& description = kit.Label(detail, "", TextStyle::Body,
                                       {Anchor::TopLeft, {720.0f, 200.0f}, {230.0f, 124.0f}});
        description.alignment = TextAlign::UpperLeft;
        description.fontSize = 44.0f;
        talents.descriptionSelected = description;
        UiCounter price = kit.Counter(detail, look.bankIcon, look.bankIconColor,
                                      {Anchor::BottomLeft, {330.0f, 80.0f}, {40.0f, 50.0f}});
        price.object->SetName("Price");
        talents.costSelected = *price.label;
        // Carries no card number, unlike the buy buttons in the armory, so TalentsUI has to know
        // by itself which talent is selected.
        UiButton buy = kit.Button(detail, content.texts.buy,
                                  Call(talents, &TalentsUI::OnClickBuyButton), ButtonStyle::Primary,
                                  {Anchor::BottomRight, {360.0f, 140.0f}, {30.0f, 30.0f}});
        buy.object->SetName("BuyButton");

        UiRow buttons = kit.Row(panel, 2, {Anchor::TopStretch, {0.0f, 130.0f}}, 30.0f);
        UiButton refund = kit.Button(*buttons.cells[0], content.texts.refund,
                                     Call(talents, &TalentsUI::OnClickRefundButton),
                                     ButtonStyle::Secondary, {Anchor::Stretch});
        refund.object->SetName("RefundButton");
        refund.label->fontSize = 52.0f;
        // BackButton places itself as a 130-unit strip for a panel's column; inside a row it has
        // to be stretched again to fill its cell.
        BackButton(*buttons.cells[1], UIPanel::Talents).GetComponent<RectTransform>()->Stretch();
        return talents;
    }

    SettingsUI& Settings(Runtime& runtime, GameObject& owner) {
        GameObject& panel = PanelScreen(kit, runtime, "SettingsPanel", 840.0f,
                                        ui.panelsGO[static_cast<size_t>(UIPanel::Settings)]);
        auto& settings = owner.AddComponent<SettingsUI>();
        kit.Label(panel, content.texts.settings, TextStyle::Title);
        // The new state passed by the toggle is dropped, because the handler takes no argument.
        // SettingsUI gets a handle to the toggle itself instead, and the sound and music toggles
        // below follow the same pattern.
        UiToggle toggle = kit.Toggle(
            panel, content.texts.joystickFollower,
            [call = Call(settings, &SettingsUI::OnClickCanFollowPointer)](bool) { call(); },
            {Anchor::TopStretch, {0.0f, 110.0f}});
        toggle.object->SetName("JoystickFollowerToggle");
        settings.canFollowPointer = *toggle.toggle;
        UiToggle sound =
            kit.Toggle(panel, content.texts.sound,
                       [call = Call(settings, &SettingsUI::OnClickSound)](bool) { call(); },
                       {Anchor::TopStretch, {0.0f, 110.0f}});
        sound.object->SetName("SoundToggle");
        settings.sound = *sound.toggle;
        UiToggle music =
            kit.Toggle(panel, content.texts.music,
                       [call = Call(settings, &SettingsUI::OnClickMusic)](bool) { call(); },
                       {Anchor::TopStretch, {0.0f, 110.0f}});
        music.object->SetName("MusicToggle");
        settings.music = *music.toggle;
        Label& hint = kit.Label(panel, content.texts.settingsHint, TextStyle::Caption);
        hint.wrap = true;
        BackButton(panel, UIPanel::Settings);
        return settings;
    }
};

}  // namespace

// Returns the lobby part of the given content, valid as long as that content lives. For null it
// loads the tables from the content folder on the first such call and keeps them in a static until
// the program ends, so later changes to the files aren't picked up.
const LobbyContent& LobbyContentOf(const GameContent* content) {
    if (content) {
        return content->lobby;
    }
    static const LobbyContent shipped = [] {
        LobbyContent c;
        std::string error;
        // A failure is logged and doesn't stop the build; the lobby then works with what the load
        // left in `c`.
        if (!LoadLobbyContent(ContentFolder(), c, error)) {
            Log::Error(error);
        }
        WeaponsContent weapons;
        // The join works on c.armory, so it has to come after the lobby tables are loaded, and the
        // && keeps it from running on weapons that failed to load.
        if (LoadWeaponsContent(weapons, error) &&
            !JoinGunBonuses(c.armory, ArmoryBaseBuffs(weapons), error)) {
            Log::Error(error);
        }
        return c;
    }();
    return shipped;
}

LobbyScene BuildLobbyScene(Runtime& runtime, const GameContent* content) {
    const LobbyContent& lobby = LobbyContentOf(content);
    // The tables own the top levels; the boot object reads the save file at its creation
    // and holds the record to them.
    SaveLimits::Set(SaveLimitsOf(lobby.armory, lobby.talents));
    BuildBootObject(runtime);

    // The scene is a bundle of plain pointers to components that live on objects of the runtime.
    // It owns nothing, so it must not be used after those objects are gone.
    LobbyScene scene;
    // This one object carries the manager, the LobbyUI and the three panel components. It is
    // separate from the screens, so it stays active while they are shown and hidden.
    GameObject& root = runtime.CreateObject("LobbyManager");
    scene.manager = &root.AddComponent<LobbyManager>();
    scene.ui = &root.AddComponent<LobbyUI>();
    scene.manager->lobbyUI = *scene.ui;
    scene.ui->battleScene = kBattleScene;
    scene.ui->fadeDuration = kFadeSeconds;
    scene.ui->fadeWaitTime = kFadeWaitSeconds;

    BuildView(runtime, lobby.look);
    scene.world = &BuildWorld(runtime, lobby.look);
    BuildPodium(runtime, lobby.look);
    const HeldGuns held = BuildCharacter(runtime, content);

    const UiKit kit(content ? content->ui : LoadUiStylesOrShipped());
    LobbyPages pages{kit, lobby, *scene.ui};
    pages.Main(runtime);
    scene.armory = &pages.Armory(runtime, root, held);
    scene.talents = &pages.Talents(runtime, root);
    scene.settings = &pages.Settings(runtime, root);
    // All pages write into handles of the LobbyUI, which is why that component is created before
    // any of them.
    pages.Notice(runtime);
    scene.ui->armoryUI = *scene.armory;
    scene.ui->talentsUI = *scene.talents;
    scene.ui->settingsUI = *scene.settings;
    // Runs after the three panel pages, which fill the slots. The handles are used without a test,
    // so a new entry in panelsGO needs a page that fills it before this loop.
    for (const Handle<GameObject>& panel : scene.ui->panelsGO) {
        panel->SetActive(false);
    }
    return scene;
}

}  // namespace gw
