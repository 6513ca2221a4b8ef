/*
 * Carries the state and rules that abilities share. At set-up ApplyContent copies the card data
 * and makes room for its text, and the AbilitySetUp helpers build models and effects from named
 * content entries. LevelUp raises the level and then refreshes the cooldown, and Working counts
 * the timer up to it and calls Activate. The level picks the table entries, while battleOver shuts
 * the tick off for good.
 */
#include "abilities/Buff.h"

#include <algorithm>

#include "abilities/BuffContent.h"
#include "core/DamageLedger.h"
#include "core/GlobalEventManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace gw {

namespace {

// The entry of `list` (an array of named objects) called `name`, or a null node.
ContentNode Named(const ContentNode& root, const char* list, std::string_view name) {
    // The look lists are optional, so an absent one counts as a missing entry; the build helpers
    // then return null, and Require records a load error.
    if (!root.Has(list)) {
        return {};
    }
    for (const ContentNode& entry : root.Array(list)) {
        if (entry.StringOr("name", "") == name) {
            return entry;
        }
    }
    return {};
}

void Require(const ContentNode& root, const char* list, std::string_view name) {
    if (Named(root, list, name).IsNull()) {
        root.Fail(list, "expected an entry named \"" + std::string(name) + "\"");
    }
}

}  // namespace

MeshRenderer* AbilitySetUp::BuildModel(GameObject& root, std::string_view name) const {
    const ContentNode model = Named(content, "models", name);
    if (model.IsNull() || !modelBuilder) {
        return nullptr;
    }
    return modelBuilder(root, model);
}

ParticleSystem* AbilitySetUp::BuildEffect(GameObject& parent, std::string_view name,
                                          Vec3 localPosition, Vec3 localEuler) const {
    const ContentNode effect = Named(content, "effects", name);
    // Checked before the object is created, so a missing effect leaves no empty child behind.
    if (effect.IsNull()) {
        return nullptr;
    }
    GameObject& object = runtime.CreateObject(std::string(name), &parent.transform());
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalRotation(Euler(localEuler));
    auto& particles = object.AddComponent<ParticleSystem>();
    // The settings must be in place before the Play below makes the pool.
    ReadParticleSettings(effect, particles.settings);
    // Playing once makes the effect's particle pool now, so no play in the battle allocates.
    particles.Play();
    particles.Stop(true);
    return &particles;
}

void Buff::RequireModel(const ContentNode& root, std::string_view name) {
    Require(root, "models", name);
}

void Buff::RequireEffect(const ContentNode& root, std::string_view name) {
    Require(root, "effects", name);
}

void Buff::ListenForBattleEnd() {
    const auto end = [this] {
        // Set before the call so that overrides, and whatever they call, already see
        // BattleIsOver() as true. Both events share this handler, so BattleEnded must bear being
        // run twice.
        battleOver = true;
        BattleEnded();
    };
    GlobalEventManager::OnPlayerDead.Subscribe(*this, end);
    GlobalEventManager::OnLevelComplete.Subscribe(*this, end);
}

void Buff::Working() {
    // A battle that has ended gets no more shots, blasts or bursts from an ability that
    // listens for its end.
    if (!needWorking || battleOver) {
        return;
    }
    timer += Time::DeltaTime();
    // Strictly above: a timer that lands exactly on the cooldown fires on the next frame.
    if (timer > curCooldown) {
        // The timer is cleared after the effect, so a timer value set inside Activate is lost.
        // With a cooldown of 2 s, a timer going from 1.99 to 2.01 fires and restarts at 0, not at
        // 0.01.
        Activate();
        timer = 0.0f;
    }
}

void Buff::LevelUp() {
    // The level has to change first, since cooldown rules read their tables by level.
    LevelUpActivate();
    CalculateCooldown();
}

void Buff::Reset() {
    // Only these two go back; curCooldown and battleOver keep their values.
    level = 0;
    timer = 0.0f;
}

void Buff::LevelUpActivate() {
    ++level;
}

void Buff::CalculateCooldown() {
    // Leaves the ability fully charged but does not recompute curCooldown; abilities with a
    // changing cooldown override this.
    timer = curCooldown;
}

void Buff::SetCooldown(float value) {
    curCooldown = value;
    timer = value;
}

// Starts from the base cooldown on each call, so repeated calls do not compound. The timer is left
// alone, and the caller sets it afterwards.
void Buff::ReduceCooldown(int32_t reducePercentage, bool reduceCDModif) {
    if (reducePercentage <= 0) {
        curCooldown = cooldown;
    } else {
        // A base of 2 s with 15 percent gives 2 + (-0.15) * 2 = 1.7 s; a global modifier of 10
        // then brings it to 1.53 s.
        curCooldown = cooldown + (static_cast<float>(reducePercentage) / -100.0f) * cooldown;
    }
    CalculateReduceCDModif(reduceCDModif);
    // Applied last, so the percentage and the modifier together cannot push the cooldown below the
    // floor.
    if (curCooldown < GlobalVar::MinAbilityCDTime) {
        curCooldown = GlobalVar::MinAbilityCDTime;
    }
}

void Buff::CalculateReduceCDModif(bool reduceCDModif) {
    if (reduceCDModif) {
        GlobalVar::CheckModificator(curCooldown, static_cast<float>(GlobalVar::reducesCDModifBuff),
                                    MathAction::Minus);
    }
}

int32_t Buff::GetLevelIndex() const {
    // Levels 0 and 1 both give entry 0, and level 4 gives entry 3. There is no upper limit here;
    // AtLevel adds it.
    return std::max(level - 1, 0);
}

int32_t Buff::TalentValue(TalentsEnum talent) {
    const auto index = static_cast<size_t>(GlobalVar::IntValue(talent));
    // A negative index would have become a huge unsigned one, so this single test covers both
    // ends.
    return index < GlobalVar::talentModifs.size() ? GlobalVar::talentModifs[index] : 0;
}

float Buff::SizeValue(float value) {
    // Changes the by-value parameter in place, so the caller's base size stays unscaled and can be
    // used again at the next change.
    GlobalVar::CheckModificator(value, GlobalVar::sizeAbilityModifBuff, MathAction::Plus);
    return value;
}

int32_t Buff::SizeValue(int32_t value) {
    GlobalVar::CheckModificator(value, GlobalVar::sizeAbilityModifBuff, MathAction::Plus);
    return value;
}

void Buff::ApplyContent(const BuffContent& content) {
    abilityName = content.name;
    icon = content.icon;
    abilityTitle = content.title;
    buffType = content.buffType;
    needWorking = content.needWorking;
    cooldown = content.cooldown;
    descriptions = content.descriptions;
    // Room for the longest text with its values filled in: a value is a number, and a
    // text holds few of them.
    constexpr size_t kValueRoom = 64;
    size_t longest = 0;
    for (const std::string& text : descriptions) {
        longest = std::max(longest, text.size());
    }
    // A longest text of 40 bytes reserves 104, so FillValue can work in this room without
    // allocating as long as the filled text fits.
    cardText_.reserve(longest + kValueRoom);
    // Only the active abilities hurt enemies; their hits count under the card's title.
    if (buffType == BuffType::Active) {
        // Needs abilityTitle, assigned above. Other kinds keep DamageSource::Other.
        damageSource = DamageLedger::Battle().Register(abilityTitle);
    }
}

const std::string& Buff::DescriptionFor(int32_t forLevel) const {
    static const std::string kNone;
    if (descriptions.empty()) {
        return kNone;
    }
    const auto last = static_cast<int32_t>(descriptions.size()) - 1;
    // With three texts, level 5 reads entry 2 and a negative level reads entry 0. The result
    // refers into descriptions, so it does not outlast a new ApplyContent.
    return descriptions[static_cast<size_t>(std::clamp(forLevel, 0, last))];
}

const std::string& Buff::FillValue(const std::string& text, std::string_view value) {
    constexpr std::string_view kMark = "{value}";
    // Overwrites the previous result, so `value` must not point into text returned by an earlier
    // call.
    cardText_.assign(text);
    // The search goes on behind the inserted value, so a value that itself held the mark could not
    // loop forever. "{value} HP" with 25 becomes "25 HP", and the search resumes at index 2.
    for (size_t at = cardText_.find(kMark); at != std::string::npos;
         at = cardText_.find(kMark, at + value.size())) {
        cardText_.replace(at, kMark.size(), value);
    }
    return cardText_;
}

void Buff::ReadTable(const ContentNode& levels, const std::string& key,
                     std::array<int32_t, 4>& table, int32_t min, int32_t max) {
    if (!levels.Has(key)) {
        levels.Fail(key, "missing (four values, one per level)");
        return;
    }
    const std::vector<int> values = levels.IntArray(key, min, max);
    // The count is checked before the copy, so the four-entry table cannot be overrun. With three
    // values the error is recorded and the table keeps all its earlier entries, never a mix.
    if (values.size() != table.size()) {
        levels.Fail(key,
                    "expected four values (levels 1 to 4), found " + std::to_string(values.size()));
        return;
    }
    std::copy(values.begin(), values.end(), table.begin());
}

// Follows the same rules as the integer version: a missing key or wrong count leaves the table
// untouched.
void Buff::ReadTable(const ContentNode& levels, const std::string& key, std::array<float, 4>& table,
                     float min, float max) {
    if (!levels.Has(key)) {
        levels.Fail(key, "missing (four values, one per level)");
        return;
    }
    const std::vector<float> values = levels.FloatArray(key, min, max);
    if (values.size() != table.size()) {
        levels.Fail(key,
                    "expected four values (levels 1 to 4), found " + std::to_string(values.size()));
        return;
    }
    std::copy(values.begin(), values.end(), table.begin());
}

}  // namespace gw
