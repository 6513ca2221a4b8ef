/*
 * Builds the battle's overlay screens: the kill and money counters and pause button on the HUD,
 * then the chest screen, end panel, run summary and pause panel. AttachBattleScreens makes the
 * LevelUI, calls one builder per screen, and links the results once they exist. A builder creates
 * the widgets, copies texts and numbers from ScreensContent into the component that runs the
 * screen, hands it the widgets it will change, and leaves the panel hidden. Button clicks go back
 * through handles looked up at click time. The HUD must already be built, because its page, clock
 * and canvas are dereferenced here.
 */
#include "scenes/BattleScreens.h"

#include <string>

#include "abilities/AbilityBox.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "scenes/BattleScene.h"
#include "world/CoinRain.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"
#include "world/RewardBlock.h"
#include "world/RunSummary.h"

namespace gw {
namespace {

// Canvas units of the reference canvas. The HUD's rows: the level bar at the top, the
// health bar under it, the clock under that.
constexpr float kClockRowTop = 180.0f;
constexpr Vec2 kCounterSize{330.0f, 80.0f};
// With its top at 92 the button ends at 172, 8 units above the money counter, which starts at 180
// against the same right margin. A size above 88 would run into that counter unless the top moves
// too.
constexpr float kPauseButtonSize = 80.0f;
constexpr float kPauseButtonTop = 92.0f;  // centred on the health bar's row
constexpr float kPanelWidth = 960.0f;
constexpr float kPanelTop = 40.0f;
constexpr float kSaveWarningHeight = 110.0f;
constexpr float kStatsHeight = 160.0f;
constexpr float kStatValueSize = 54.0f;
constexpr float kSummaryLineHeight = 70.0f;
constexpr float kRewardIconSize = 80.0f;
// Shared by the stage's height, the height given to the coin rain and the range the coins are
// scattered over. The scatter casts it to int for a remainder, so keep it a whole number of at
// least 1.
constexpr float kStageHeight = 720.0f;
constexpr float kRayWidth = 64.0f;
// The outermost rays are shifted 370 units, so their icons reach 370 + 65 = 435 from the middle,
// inside the panel's half width of 480. Check that sum when changing the size or the shifts.
constexpr float kRayIconSize = 130.0f;
constexpr float kChestBase = 20.0f;  // the chest picture's distance from the stage's bottom

// Each ray's centre (shift from the stage's middle) and beam length; ray 0 in the middle,
// then pairs further out, as the rays appear.
constexpr float kRayShift[5] = {0.0f, -190.0f, 190.0f, -370.0f, 370.0f};
constexpr float kRayLength[5] = {470.0f, 400.0f, 400.0f, 300.0f, 300.0f};

// The index is bounds-checked by at(), so asking for more cells than the row was built with fails
// here and not later on a stray reference.
GameObject& CellOf(const UiRow& row, size_t i) {
    return *row.cells.at(i);
}

// A column of `row` from `from` to `to` (0..1 across the row), for lines whose parts are not
// equal in width.
GameObject& Column(const UiKit& kit, GameObject& row, float from, float to) {
    GameObject& column = kit.Group(row, {Anchor::Stretch}, "Column");
    auto* rect = column.GetComponent<RectTransform>();
    // The anchors alone set the width: with a zero size delta and position the column fills
    // exactly the span between them. On a row 900 units wide, 0.54 to 0.8 gives a column from 486
    // to 720.
    rect->SetAnchors({from, 0.0f}, {to, 1.0f});
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    return column;
}

// --- HUD ---

void BuildCounters(const UiKit& kit, const BattleScene& scene, const ScreensContent& c,
                   LevelUI& ui) {
    GameObject& page = *scene.hud.screen.safe;
    // The same positive margin serves the left and right corners, which keeps the two counters at
    // equal distances from their edges.
    const float margin = kit.Styles().edgeMargin;
    // Either side of the clock, which sits in the middle of its row.
    UiCounter kills = kit.Counter(page, c.killsIcon, c.killsColor,
                                  {Anchor::TopLeft, kCounterSize, {margin, kClockRowTop}});
    kills.object->SetName("KillsCounter");
    UiCounter money = kit.Counter(page, c.moneyIcon, c.moneyColor,
                                  {Anchor::TopRight, kCounterSize, {margin, kClockRowTop}});
    money.object->SetName("MoneyCounter");
    ui.killsTMP = *kills.label;
    ui.rewardedMoneyTMP = *money.label;

    // Beside the health bar; its sign is two bars drawn over the round button.
    const Handle<LevelUI> target(ui);
    // The caption is left empty because the pause sign is added as child images below. The
    // callback holds a handle and not the reference, so a click after the LevelUI is gone does
    // nothing.
    UiButton pause = kit.Button(
        page, "",
        [target] {
            if (LevelUI* u = target.Get()) {
                u->OnClickPause();
            }
        },
        ButtonStyle::Round,
        {Anchor::TopRight, {kPauseButtonSize, kPauseButtonSize}, {margin, kPauseButtonTop}});
    pause.object->SetName("PauseButton");
    const Color sign = kit.Styles().Button(ButtonStyle::Round).textColor;
    // A bar is 80 * 0.14 = 11.2 units wide and shifted by its own width to either side. The bars
    // then cover -16.8 to -5.6 and 5.6 to 16.8, which leaves a gap as wide as one bar.
    const float bar = kPauseButtonSize * 0.14f;
    for (const float shift : {-bar, bar}) {
        kit.Image(*pause.object, "", sign,
                  {Anchor::Center, {bar, kPauseButtonSize * 0.42f}, {shift, 0.0f}});
    }
}

// --- Pause panel ---

void BuildPausePanel(Runtime& runtime, const UiKit& kit, const ScreensContent& c, LevelUI& ui) {
    const UiScreen screen = kit.Screen(runtime, "PausePanel", kPauseScreenOrder);
    // The height is given as 0 because FitHeight sets it from the content. That call therefore has
    // to follow the last child added to the panel; a button added after it would not be counted.
    const UiModal modal = kit.Modal(screen, {Anchor::Center, {760.0f, 0.0f}});
    kit.Label(*modal.panel, c.pauseTitle, TextStyle::Title);
    const Handle<LevelUI> target(ui);
    UiButton resume = kit.Button(*modal.panel, c.resume, [target] {
        if (LevelUI* u = target.Get()) {
            u->OnClickUnpause();
        }
    });
    resume.object->SetName("ResumeButton");
    UiButton giveUp = kit.Button(
        *modal.panel, c.giveUp,
        [target] {
            if (LevelUI* u = target.Get()) {
                u->OnClickDeathButton();
            }
        },
        ButtonStyle::Secondary);
    giveUp.object->SetName("GiveUpButton");
    kit.FitHeight(*modal.panel);
    modal.Show(false);
    // LevelUI gets the modal's object, the one hidden just above, so it can show the panel again
    // without knowing how it was built.
    ui.pausePanel = *modal.object;
}

// --- End panel ---

Template MakeRewardBlockTemplate(const UiKit& kit) {
    // The kit is captured by value: the caller's kit is a local of the scene build, while reward
    // lines can be stamped from this template long after that has returned.
    return Template("RewardBlock", [kit](GameObject& root) {
        // Takes the row height from the same list style that BuildEndPanel uses to size the list,
        // so the lines and the space kept for them change together.
        const float height = kit.Styles().List(ListStyle::Rows).rowHeight;
        ApplyPlace(root.AddComponent<RectTransform>(), {Anchor::TopStretch, {0.0f, height}});
        const PanelLook& look = kit.Styles().Panel(PanelStyle::Inset);
        auto& back = root.AddComponent<Image>();
        back.sprite = look.sprite;
        back.color = look.color;
        back.raycastTarget = false;
        auto& block = root.AddComponent<RewardBlock>();
        block.icon = kit.Icon(root, "", Color::White(),
                              {Anchor::Left, {kRewardIconSize, kRewardIconSize}, {32.0f, 0.0f}});
        Label& count = kit.Label(root, "0", TextStyle::Heading, {Anchor::Stretch});
        count.alignment = TextAlign::MiddleCenter;
        block.count = count;
    });
}

// A caption over a value, in one cell of the stats row.
Label& Stat(const UiKit& kit, GameObject& cell, const std::string& caption) {
    kit.Label(cell, caption, TextStyle::Caption, {Anchor::TopStretch});
    // The value takes the lower 96 units of the 160-unit stats row, which leaves 64 above it for
    // the caption. Change kStatsHeight and this number together.
    Label& value = kit.Label(cell, "", TextStyle::Heading, {Anchor::BottomStretch, {0.0f, 96.0f}});
    value.fontSize = kStatValueSize;  // "Level 99" in a third of the panel
    return value;
}

// Builds the end-of-battle panel from top to bottom in creation order: title, stats, reward lines,
// save warning, buttons. LevelReward sits on the screen's root and not on the modal hidden at the
// end. Its runSummary is still unset on return; AttachBattleScreens fills it in.
LevelReward& BuildEndPanel(Runtime& runtime, const UiKit& kit, const BattleScene& scene,
                           const ScreensContent& c) {
    const UiScreen screen = kit.Screen(runtime, "EndPanel", kEndScreenOrder);
    auto& reward = screen.root->AddComponent<LevelReward>();
    reward.completeText = c.complete;
    reward.failedText = c.failed;
    reward.completeColor = c.completeColor;
    reward.failedColor = c.failedColor;
    reward.levelText = c.level;
    reward.winReward = c.winReward;
    reward.startDelay = c.startDelay;
    reward.moneyIcon = c.rewardIcon;
    reward.moneyIconColor = c.rewardIconColor;

    const UiModal modal = kit.Modal(screen, {Anchor::Top, {kPanelWidth, 0.0f}, {0.0f, kPanelTop}});
    GameObject& panel = *modal.panel;
    reward.completeTMP = kit.Label(panel, c.failed, TextStyle::Title);
    UiRow stats = kit.Row(panel, 3, {Anchor::TopStretch, {0.0f, kStatsHeight}});
    reward.timeTMP = Stat(kit, CellOf(stats, 0), c.timeCaption);
    reward.killsTMP = Stat(kit, CellOf(stats, 1), c.killsCaption);
    reward.playerLevelTMP = Stat(kit, CellOf(stats, 2), c.levelCaption);
    kit.Label(panel, c.rewardCaption, TextStyle::Caption);
    const ListLook& rows = kit.Styles().List(ListStyle::Rows);
    // Leaves room for two reward lines and the one gap between them: a row height of 100 with a
    // spacing of 10 would give 210. The list starts empty, and its lines come from
    // rewardBlockPrefab.
    GameObject& lines = kit.List(
        panel, ListStyle::Rows, {Anchor::TopStretch, {0.0f, 2.0f * rows.rowHeight + rows.spacing}});
    lines.SetName("RewardLines");
    reward.content = lines;
    reward.rewardBlockPrefab = MakeRewardBlockTemplate(kit);
    // Two wrapped lines under the reward for a save that failed; hidden until then, so the
    // panel is fitted without it and grows when it shows.
    Label& warning =
        kit.Label(panel, "", TextStyle::Caption, {Anchor::TopStretch, {0.0f, kSaveWarningHeight}});
    warning.wrap = true;
    warning.gameObject().SetName("SaveWarning");
    warning.gameObject().SetActive(false);
    reward.saveFailedTMP = warning;
    reward.panelStack = panel;
    // Both belong to the HUD, which is why the HUD has to exist before this panel is built.
    reward.timerTMP = *scene.hud.clock;
    reward.levelPanel = *scene.hud.canvas;

    const Handle<LevelReward> owner(reward);
    // This builder is not given the LevelUI, so the click finds it through its instance and does
    // nothing when there is none.
    UiButton next = kit.Button(panel, c.continueLabel, [] {
        if (LevelUI* u = LevelUI::instance.Get()) {
            u->OnClickNextButton();
        }
    });
    next.object->SetName("ContinueButton");
    UiButton details = kit.Button(
        panel, c.details,
        [owner] {
            LevelReward* r = owner.Get();
            // The summary is looked up at click time because it is built after this panel and
            // linked later. Capturing it here would capture an empty handle. A missing reward or a
            // missing summary both end in null, and the click is ignored.
            if (RunSummary* summary = r ? r->runSummary.Get() : nullptr) {
                summary->OnClickDetails();
            }
        },
        ButtonStyle::Secondary);
    details.object->SetName("DetailsButton");
    kit.FitHeight(panel);
    modal.Show(false);
    reward.endPanel = *modal.object;
    return reward;
}

// --- Run summary ---

RunSummaryLine SummaryLine(const UiKit& kit, GameObject& parent, TextStyle style) {
    // The header, the source lines and the total all come from here, so their columns split at the
    // same fractions: 54% for the name, 26% for the damage and 20% for the kills. Changing a split
    // here moves it in all three.
    RunSummaryLine line;
    GameObject& row = kit.Group(parent, {Anchor::TopStretch, {0.0f, kSummaryLineHeight}}, "Line");
    line.object = row;
    Label& name = kit.Label(Column(kit, row, 0.0f, 0.54f), "", style, {Anchor::Stretch});
    name.alignment = TextAlign::MiddleLeft;
    line.name = name;
    line.damage = kit.Label(Column(kit, row, 0.54f, 0.8f), "", style, {Anchor::Stretch});
    line.kills = kit.Label(Column(kit, row, 0.8f, 1.0f), "", style, {Anchor::Stretch});
    return line;
}

// Builds the damage breakdown opened from the end panel's details button, at the same width and
// top as that panel so it covers it. The line objects are made up front; the component receives
// handles to them and fills in the texts.
RunSummary& BuildRunSummary(Runtime& runtime, const UiKit& kit, const ScreensContent& c) {
    const UiScreen screen = kit.Screen(runtime, "RunSummary", kSummaryScreenOrder);
    auto& summary = screen.root->AddComponent<RunSummary>();
    summary.totalText = c.total;
    summary.othersText = c.others;
    summary.emptyText = c.empty;
    for (const auto& [source, name] : c.sourceNames) {
        // Assigned by key, so if the content names a source twice the later name wins.
        summary.sourceNames[source] = name;
    }
    const UiModal modal = kit.Modal(screen, {Anchor::Top, {kPanelWidth, 0.0f}, {0.0f, kPanelTop}});
    GameObject& panel = *modal.panel;
    // Over the end panel: opaque, so the two never read through each other.
    if (Image* back = panel.GetComponent<Image>()) {
        back->color.a = 1.0f;
    }
    kit.Label(panel, c.summaryTitle, TextStyle::Heading);
    const RunSummaryLine header = SummaryLine(kit, panel, TextStyle::Caption);
    header.name->SetText(c.sourceCaption);
    header.damage->SetText(c.damageCaption);
    header.kills->SetText(c.summaryKillsCaption);
    GameObject& list = kit.List(
        panel, ListStyle::Rows,
        {Anchor::TopStretch, {0.0f, kSummaryLineHeight * static_cast<float>(c.summaryLines)}});
    // The list's own spacing would push the last lines out of its height.
    for (int i = 0; i < c.summaryLines; ++i) {
        RunSummaryLine line = SummaryLine(kit, list, TextStyle::Body);
        // The lines are made once and start hidden, so the component can show as many as it has
        // sources for, up to summaryLines, without creating objects.
        line.object->SetActive(false);
        summary.lines.push_back(line);
    }
    kit.Image(panel, "", kit.Styles().card.starOffColor, {Anchor::TopStretch, {0.0f, 4.0f}});
    // The total is a child of the panel and not of the list, so it keeps its place under the
    // divider however many lines are shown.
    summary.totalLine = SummaryLine(kit, panel, TextStyle::Body);
    const Handle<RunSummary> owner(summary);
    UiButton close = kit.Button(*modal.panel, c.close, [owner] {
        if (RunSummary* s = owner.Get()) {
            s->OnClickClose();
        }
    });
    close.object->SetName("CloseSummaryButton");
    kit.FitHeight(panel);
    modal.Show(false);
    summary.summaryPanel = *modal.object;
    return summary;
}

// --- Chest screen ---

AbilityIcon& RayIcon(const UiKit& kit, GameObject& ray, const ScreensContent& c) {
    // The background's own object carries the AbilityIcon, with glyph and badge as its children,
    // so hiding the ray hides them together. From a size of 130 the glyph is 91 and the badge 52;
    // the negative offset of 13 lets the badge hang over the corner.
    Image& back = kit.Image(ray, "round", c.emptyRayColor, {Anchor::Top, Vec2(kRayIconSize)});
    auto& icon = back.gameObject().AddComponent<AbilityIcon>();
    icon.background = back;
    icon.glyph = kit.Icon(back.gameObject(), "", Color::White(),
                          {Anchor::Center, Vec2(kRayIconSize * 0.7f)});
    icon.badge =
        kit.Icon(back.gameObject(), "", Color::White(),
                 {Anchor::BottomRight, Vec2(kRayIconSize * 0.4f), Vec2(kRayIconSize * -0.1f)});
    return icon;
}

// Draws the chest from flat images, later ones over earlier ones: body, band, lock, then lid. The
// lid goes to the LevelChest separately, both as an image and as a rectangle, because it is the
// part that moves.
void BuildChestPicture(const UiKit& kit, GameObject& stage, const ScreensContent& c,
                       LevelChest& chest) {
    GameObject& picture =
        kit.Group(stage, {Anchor::Bottom, {360.0f, 300.0f}, {0.0f, kChestBase}}, "ChestPicture");
    kit.Image(picture, "rounded", c.bodyColor, {Anchor::Bottom, {320.0f, 170.0f}});
    kit.Image(picture, "", c.trimColor, {Anchor::Bottom, {330.0f, 26.0f}, {0.0f, 72.0f}});
    kit.Image(picture, "rounded", c.trimColor, {Anchor::Bottom, {56.0f, 72.0f}, {0.0f, 58.0f}});
    // The lid starts at 168 while the body reaches 170, so they overlap by 2 units and no gap
    // shows when closed. It begins with the first chest sprite, so chestSprites needs at least one
    // entry.
    Image& lid = kit.Image(picture, c.chestSprites[0], c.lidColor,
                           {Anchor::Bottom, {344.0f, 90.0f}, {0.0f, 168.0f}});
    lid.gameObject().SetName("ChestLid");
    // A child of the lid and not of the picture, so this trim travels with the lid when it opens.
    kit.Image(lid.gameObject(), "", c.trimColor,
              {Anchor::BottomStretch, {0.0f, 14.0f}, {24.0f, 10.0f}});
    chest.chestImage = lid;
    chest.chestLid = *lid.gameObject().GetComponent<RectTransform>();
    chest.lidOpenOffset = {0.0f, c.lidLift};
}

GameObject& BuildCoinRain(const UiKit& kit, GameObject& stage, const ScreensContent& c) {
    GameObject& area = kit.Group(stage, {Anchor::Stretch}, "MoneyRain");
    auto& rain = area.AddComponent<CoinRain>();
    rain.height = kStageHeight;
    rain.speed = c.coinFallSpeed;
    // A fixed scatter across the stage, so every opening looks alike and runs alike.
    for (int i = 0; i < c.coins; ++i) {
        // The multipliers share no factor with their ranges, so neighbouring coins land far apart
        // and positions do not soon repeat. x runs from -430 to 429, y from 0 to 719 and the size
        // from 44 to 67. Coin 3 gets x = 1191 % 860 - 430 = -99, y = 633 and size 44 + 15 = 59.
        const float x = static_cast<float>((i * 397) % 860) - 430.0f;
        const float y = static_cast<float>((i * 211) % static_cast<int>(kStageHeight));
        const float size = 44.0f + static_cast<float>((i * 13) % 24);
        Image& coin = kit.Icon(area, c.moneyIcon, c.coinColor, {Anchor::Top, Vec2(size), {x, y}});
        rain.coins.emplace_back(*coin.gameObject().GetComponent<RectTransform>());
    }
    return area;
}

// Builds the chest screen, with the stage filled back to front: rays, then the chest, then the
// falling coins. Reordering those steps changes what covers what. The rays and the coin rain start
// hidden, and LevelChest gets handles to switch them on.
LevelChest& BuildChestScreen(Runtime& runtime, const UiKit& kit, const ScreensContent& c) {
    const UiScreen screen = kit.Screen(runtime, "LevelChest", kChestScreenOrder);
    auto& chest = screen.root->AddComponent<LevelChest>();
    chest.openText = c.open;
    chest.doneText = c.done;
    chest.minMoney = c.minMoney;
    chest.maxMoney = c.maxMoney;
    chest.moneyDurations = c.moneyDurations;
    chest.raysCounts = c.raysCounts;
    chest.raysChance = c.raysChance;
    chest.chestSprites = c.chestSprites;

    const UiModal modal = kit.Modal(screen, {Anchor::Top, {kPanelWidth, 0.0f}, {0.0f, kPanelTop}});
    GameObject& panel = *modal.panel;
    kit.Label(panel, c.chestTitle, TextStyle::Heading);
    GameObject& stage = kit.Group(panel, {Anchor::TopStretch, {0.0f, kStageHeight}}, "ChestStage");
    // The count must match the lengths of kRayShift and kRayLength, which are indexed without a
    // check.
    for (int i = 0; i < 5; ++i) {
        const float length = kRayLength[i];
        // A ray is as tall as its beam plus one icon, so the beam fills the bottom and the icon at
        // the top sits exactly on its end. Ray 3 is 300 + 130 = 430 tall and, starting at 170,
        // reaches 600 on the stage.
        GameObject& ray = kit.Group(stage,
                                    {Anchor::Bottom,
                                     {kRayIconSize, length + kRayIconSize},
                                     {kRayShift[i], kChestBase + 150.0f}},
                                    "Ray" + std::to_string(i));
        kit.Image(ray, "round", c.rayColor, {Anchor::Bottom, {kRayWidth, length}});
        // raysIcons and raysGO are filled in the same pass, so one index means the same ray in
        // both lists. Keep the two additions together.
        chest.raysIcons.emplace_back(RayIcon(kit, ray, c));
        ray.SetActive(false);
        chest.raysGO.emplace_back(ray);
    }
    BuildChestPicture(kit, stage, c, chest);
    GameObject& rain = BuildCoinRain(kit, stage, c);
    rain.SetActive(false);
    chest.moneyRain = rain;

    GameObject& counterRow = kit.Group(panel, {Anchor::TopStretch, {0.0f, 120.0f}}, "ChestMoney");
    UiCounter money = kit.Counter(counterRow, c.moneyIcon, c.coinColor,
                                  {Anchor::Top, {340.0f, 110.0f}}, TextStyle::Title);
    chest.chestMoneyTMP = *money.label;
    const Handle<LevelChest> owner(chest);
    // One button serves the whole screen: the component also gets its label, along with the open
    // and done texts, and a click goes to the same method whichever text is showing.
    UiButton button = kit.Button(panel, c.open, [owner] {
        if (LevelChest* ch = owner.Get()) {
            ch->OnClickOpenButton();
        }
    });
    button.object->SetName("ChestButton");
    chest.openButtonGO = *button.object;
    chest.openButtonTMP = *button.label;
    kit.FitHeight(panel);
    modal.Show(false);
    chest.levelChestPanel = *modal.object;
    return chest;
}

}  // namespace

// Call this after the HUD and the player are built. The returned pointers do not own anything: the
// objects belong to the runtime, and the caller uses the pointers for late settings such as the
// save-failed text.
BattleScreens AttachBattleScreens(Runtime& runtime, BattleScene& scene,
                                  const ScreensContent& content, const UiKit& kit) {
    BattleScreens made;
    // Its own object, so the HUD hidden at the end of the battle does not stop it.
    auto& ui = runtime.CreateObject("LevelUI").AddComponent<LevelUI>();
    ui.giveUpDamage = content.giveUpDamage;
    made.levelUI = &ui;
    BuildCounters(kit, scene, content, ui);
    LevelChest& chest = BuildChestScreen(runtime, kit, content);
    LevelReward& reward = BuildEndPanel(runtime, kit, scene, content);
    RunSummary& summary = BuildRunSummary(runtime, kit, content);
    BuildPausePanel(runtime, kit, content, ui);
    // The links wait until the screens exist, since the end panel is built before the summary it
    // opens. Nothing that runs during the building may rely on them.
    reward.runSummary = summary;
    ui.levelReward = reward;
    ui.levelChest = chest;
    if (Player* player = scene.player) {
        // Without a player or its vitals the chest screen is still built, but nothing is linked to
        // it from the player's side.
        if (PlayerData* vitals = player->playerData.Get()) {
            vitals->levelChest = chest;
        }
    }
    made.levelReward = &reward;
    made.runSummary = &summary;
    made.levelChest = &chest;
    return made;
}

}  // namespace gw
