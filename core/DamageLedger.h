#pragma once
// Who dealt the battle's damage: one line per damage source (each gun, each ability, the
// burns, and "other" for hits that name no source), with the damage dealt, the hits and
// the kills of this battle. The run summary of the end panel and the autoplay bot's report
// read it.
//
// Rules of use:
// - A source is registered once by name, where its owner is set up (a gun's template, an
//   ability's content); registering a known name returns its id again. Ids stay valid for
//   the whole process, so an id kept in a template or a pooled projectile never goes stale.
// - Hits are recorded by id: two additions into fixed arrays, no allocation and no string
//   work, so a bullet's contact can afford it.
// - The battle set-up clears the numbers (not the names) of the previous battle.
// - A ledger that is full hands out Other: the hits still count, under "other".
//
// Usage:
//   DamageSource pistol = DamageLedger::Battle().Register("Pistol");   // at set-up
//   enemy.TakeDamage(12, TypeDamage::Default, pistol);                 // Enemy records it
//   for (const DamageLedger::Line& line : DamageLedger::Battle().Lines()) { ... }

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gw {

// The id of a registered source. Other and Burn exist from the start.
enum class DamageSource : uint8_t { Other = 0, Burn = 1 };

class DamageLedger {
  public:
    static constexpr size_t kMaxSources = 48;
    static constexpr size_t kMaxName = 31;  // longer names are cut

    struct Line {
        std::array<char, kMaxName + 1> name{};  // zero-terminated
        int64_t damage = 0;                     // after the damage-up modifier, as shown
        int32_t hits = 0;
        int32_t kills = 0;

        std::string_view Name() const { return std::string_view(name.data()); }
    };

    // The one ledger of the running battle.
    static DamageLedger& Battle();

    DamageLedger();

    // The id of `name`, registering it when it is new; Other when the ledger is full or the
    // name is empty.
    DamageSource Register(std::string_view name);
    // The id of a registered name; false when it is not registered.
    bool Find(std::string_view name, DamageSource& out) const;

    // One hit of `damage` from `source`; `killed` when the hit killed the enemy. An unknown
    // id counts as Other.
    void Record(DamageSource source, int32_t damage, bool killed) {
        size_t i = static_cast<size_t>(source);
        if (i >= count_) {
            i = 0;
        }
        Line& line = lines_[i];
        line.damage += damage;
        ++line.hits;
        if (killed) {
            ++line.kills;
        }
    }

    // Zeroes every line's numbers; the names and ids stay.
    void ClearNumbers();
    // Forgets every source but Other and Burn (tests).
    void Clear();

    // Every registered source, by id.
    std::span<const Line> Lines() const { return {lines_.data(), count_}; }
    const Line& LineOf(DamageSource source) const;
    std::string_view Name(DamageSource source) const { return LineOf(source).Name(); }
    int64_t TotalDamage() const;
    int32_t TotalKills() const;

  private:
    std::array<Line, kMaxSources> lines_{};
    size_t count_ = 0;
};

}  // namespace gw
