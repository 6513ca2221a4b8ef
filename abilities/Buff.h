#pragma once
// The ability behind every level-up card. Buff holds what all abilities share: the card
// face (icon, title), the level, the kind, the cooldown and the per-frame tick that fires
// the ability's effect each time its cooldown has run out. BuffController owns the
// abilities, levels them and ticks them; each subclass supplies its effect (Activate), its
// card text (GetDescription) and, where it needs them, its own level-up, reset and
// cooldown rules.
//
// Levels: 0 = not taken, 1..4 once taken. Per-level tables hold four entries, entry i for
// level i + 1, and are always read through GetLevelIndex() (level − 1, never below 0), so
// an ability at level 0 reads its first entry: use AtLevel(table).
//
// The tick: timer += scaled frame time; when timer is strictly above curCooldown the
// ability fires and timer drops to 0 (the overshoot is dropped, so at most one firing a
// frame). Every cooldown rule ends with timer = curCooldown, so a card taken while the
// game is paused fires in the first frame in which game time moves again.
//
// Cooldown rules an ability picks in its CalculateCooldown():
//   Levelled       ReduceCooldown(reducePercentage[GetLevelIndex()], true); timer = curCooldown
//   Modifier only  ReduceCooldown(0, true);  timer = curCooldown   (recovery, shield, aura)
//   Fixed          ReduceCooldown(0, false); timer = curCooldown   (saws, talent recovery)
//   Raw            curCooldown = timer = cooldown, no floor         (fire boots)
//   Base           timer = curCooldown                              (the default)
// ReduceCooldown gives cooldown × (1 − p/100) × (1 − reducesCDModifBuff/100) (the second
// factor only when asked for and while the modifier is positive), never below
// GlobalVar::MinAbilityCDTime.
//
// Size rule of the active abilities: SizeValue(v) is v × (1 + sizeAbilityModifBuff/100)
// while that modifier is positive.
//
// HOW TO ADD AN ABILITY (one file pair, one content file, one registration line):
//   1. abilities/KnivesBuff.h/.cpp: a class deriving from Buff. Its per-level tables are
//      std::array<…, 4> fields with the shipped values; ReadContent() reads them (and any
//      look values) from the content file with ReadTable(), which checks four entries and
//      their range and names the field on error. Override Activate, GetDescription and
//      only what the ability changes (Reset, LevelUpActivate, CalculateCooldown).
//      Subscribe to the modifier events in OnStart() (CalculateData, the ability's own
//      recompute of its sizes, returns at once while level is 0):
//        using Events = GlobalEventManager;
//        Events::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
//        Events::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
//   2. Its pools: override SetUpPools(const AbilitySetUp&). The battle builder calls it
//      once, inside the scene's build scope, right after the ability's object was made.
//      Build each pooled thing as a Template: its volumes on setUp.abilityLayer or
//      setUp.projectileLayer (they meet only enemies), its look from the ability's content
//      (rule code never includes the model kit; the battle lends it through setUp):
//        MeshRenderer* blade = setUp.BuildModel(root, "knife");    // "models" entry, main part
//        ParticleSystem* sparks = setUp.BuildEffect(root, "sparks");  // "effects" entry
//      Fill a TemplatePool (platform/runtime/TemplatePool.h) with every member up front
//      under setUp.poolParent, hidden:
//        knives.Fill(setUp.runtime, knifeTemplate, count, &setUp.poolParent.transform(),
//                    [](Knife& k) { k.HideObject(); });
//      Nothing is made during the battle. The Template may capture `setUp` by reference
//      only while SetUpPools runs (fill the pool there; keep no copy of the template).
//      Line renderers and materials come straight from platform/ (colours from "look").
//      In ReadContent, RequireModel(root, "knife") / RequireEffect(root, "sparks") make a
//      missing entry a load error naming the file instead of an invisible knife.
//   3. content/abilities/<name>.json: "title", "kind", "needWorking", "cooldown", "icon",
//      "descriptions", "levels" (see BuffContent.h); <name> is also the --ability name.
//      Its look, all optional and checked at load:
//        "palette": [{"name": "steel", "color": "#D8DEE6", "emission": 0.2}, ...]
//        "models":  [{"name": "knife", "parts": [ model kit parts (scenes/ModelKit.h
//                    ReadModel), "paint": a palette name or "#RRGGBB", one "main": true ]}]
//        "effects": [{"name": "sparks", particle settings (ReadParticleSettings)}]
//        "look":    the ability's own look values (sizes, line colours), read by ReadContent.
//      Copies painted from one palette entry share one material, so a pool draws as one
//      batch; put a glow on the palette entry, not on the part.
//   4. The battle ends (death, level won): call ListenForBattleEnd() in OnStart. From the
//      end on the tick no longer fires the ability, and BattleEnded() stops what is pending
//      (its default stops the ability's sequences); override it to also take out of play
//      what still flies, so nothing lands a hit (or a second end) after the end.
//   5. One line in abilities/AbilityList.cpp:
//        Ability<KnivesBuff>("knives", BuffType::Active, "KnivesBuff"),
//   The battle builder then creates its object, puts it in the controller's array of its
//   kind, and the card draw offers it. Hits count in the damage ledger under the card's
//   title: hand `damageSource` (set by ApplyContent, before SetUpPools) to every pooled
//   thing that hurts, and pass it to Enemy::TakeDamage. Tests build the ability the same
//   way in a small battle: abilitytest::ActiveWorld (tests/game/abilities).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/BuffType.h"
#include "core/DamageLedger.h"
#include "core/GlobalVar.h"
#include "platform/content/Content.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

class GameObject;
class MeshRenderer;
class ParticleSystem;
class Runtime;
struct BuffContent;

// The picture of an ability on its card and in the icon lines: a glyph of the game's font
// on a coloured shape, with an optional small badge glyph in a corner. An empty glyph and a
// clear background is the empty slot.
struct BuffIcon {
    std::string glyph;  // UTF-8, one glyph
    Color glyphColor = Color::White();
    Color background = Color::Clear();
    std::string shape = "round";  // a sprite name: "round", "rounded" or "" (square)
    std::string badge;            // a second, small glyph; empty for none
    Color badgeColor = Color::White();

    bool Empty() const { return glyph.empty() && background.a <= 0.0f; }
    bool operator==(const BuffIcon&) const = default;
};

// What an ability's pools need from the battle scene (see the note above).
struct AbilitySetUp {
    Runtime& runtime;
    GameObject& poolParent;
    int abilityLayer = 0;     // ability volumes: meet only enemies
    int projectileLayer = 0;  // knives, arrows: meet only enemies
    uint32_t enemyMask = 0;   // for sight rays and area queries
    ContentNode content;      // the ability's content file
    // Draws one entry of the content's "models" below `root` with the battle's model kit
    // and the ability's palette; returns the entry's main part.
    std::function<MeshRenderer*(GameObject& root, const ContentNode& model)> modelBuilder;

    // The model named `name` of the ability's "models", built below `root`; returns its
    // main part (the one a flash would tint), null when the content has no such model.
    MeshRenderer* BuildModel(GameObject& root, std::string_view name) const;
    // The effect named `name` of the ability's "effects": a new child of `parent` at
    // `localPosition`, turned by `localEuler` (particles leave along its +z), its particle
    // pool made, not playing until Play(). Null when the content has no such effect.
    ParticleSystem* BuildEffect(GameObject& parent, std::string_view name,
                                Vec3 localPosition = Vec3(0.0f),
                                Vec3 localEuler = Vec3(0.0f)) const;
};

class Buff : public Component {
  public:
    // Card face and kind, from the ability's content file.
    std::string abilityName;  // the content file's name: "armor", "knives" (--ability, reports)
    BuffIcon icon;
    std::string abilityTitle;
    int32_t level = 0;
    BuffType buffType = BuffType::Passive;
    bool needWorking = false;
    float cooldown = 0.0f;  // seconds
    // Card texts by level (0 before the first card); the last one serves every level
    // beyond the list.
    std::vector<std::string> descriptions;
    // An active ability's hits count under this source (its title, registered from its
    // content): pass it to every Enemy::TakeDamage the ability makes, and set it on its
    // projectiles (Bullet::source).
    DamageSource damageSource = DamageSource::Other;

    Buff() = default;

    // The tick: once a frame, by the controller.
    void Working();
    // LevelUpActivate() then CalculateCooldown(): what taking a card does.
    void LevelUp();
    // The card's text. A text filled in with a value is written into room the ability made
    // when its content loaded (a level-up's menu allocates nothing), so it holds until the
    // next call: copy it to keep it.
    virtual const std::string& GetDescription() = 0;
    virtual void Reset();

    // The common content fields; then the ability's own (ReadContent).
    void ApplyContent(const BuffContent& content);
    // Reads the ability's own tables and look values from its content file's root; a bad
    // value is recorded on the node's file, naming the field.
    virtual void ReadContent(const ContentNode& /*root*/) {}
    // Builds the ability's pools at battle set-up (see the note above).
    virtual void SetUpPools(const AbilitySetUp& /*setUp*/) {}

    // The card menu shows this ability on card `place` (after GetDescription), and the
    // card at `place` was tapped (before the controller takes it). Abilities whose card
    // text depends on a draw (the money card) keep what each card showed.
    virtual void ShownOnCard(int /*place*/) {}
    virtual void TakenFromCard(int /*place*/) {}

    float CurCooldown() const { return curCooldown; }
    float Timer() const { return timer; }

  protected:
    friend class BuffController;
    friend struct BuffTestAccess;

    virtual void Activate() = 0;
    virtual void LevelUpActivate();
    virtual void CalculateCooldown();

    void ReduceCooldown(int32_t reducePercentage, bool reduceCDModif);
    int32_t GetLevelIndex() const;
    template <class T>
    T AtLevel(const std::array<T, 4>& table) const {
        const int32_t i = GetLevelIndex();
        return table[static_cast<size_t>(i < 4 ? i : 3)];
    }
    // Sets curCooldown and timer (the Raw rule).
    void SetCooldown(float value);
    void SetTimer(float value) { timer = value; }

    // The bought talent's value (GlobalVar::talentModifs), 0 when the lobby set none.
    static int32_t TalentValue(TalentsEnum talent);

    // Size rule of the active abilities.
    static float SizeValue(float value);
    static int32_t SizeValue(int32_t value);

    // The text for `forLevel` (0 before the first card); empty without texts.
    const std::string& DescriptionFor(int32_t forLevel) const;
    // `text` with every "{value}" replaced by `value`, written into the ability's card text.
    const std::string& FillValue(const std::string& text, std::string_view value);

    // Four entries under `key` of `levels`, each within [min, max].
    static void ReadTable(const ContentNode& levels, const std::string& key,
                          std::array<int32_t, 4>& table, int32_t min, int32_t max);
    static void ReadTable(const ContentNode& levels, const std::string& key,
                          std::array<float, 4>& table, float min, float max);

    // Load checks for the look an ability builds: a missing entry of "models" / "effects"
    // is recorded on the content file, naming the name.
    static void RequireModel(const ContentNode& root, std::string_view name);
    static void RequireEffect(const ContentNode& root, std::string_view name);

    // Call in OnStart: BattleEnded() then runs when the character dies or the level is won,
    // and from then on the tick no longer fires the ability.
    void ListenForBattleEnd();
    bool BattleIsOver() const { return battleOver; }
    // The battle is over: whatever the ability still has pending (bursts, blasts, burns)
    // must not land. The default stops the ability's own sequences; abilities with things
    // in flight also take them out of play.
    virtual void BattleEnded() { StopAllSequences(); }

    float curCooldown = 0.0f;

  private:
    void CalculateReduceCDModif(bool reduceCDModif);

    float timer = 0.0f;
    bool battleOver = false;
    std::string cardText_;  // FillValue's result, in room made by ApplyContent
};

}  // namespace gw
