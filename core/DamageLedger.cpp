/*
 * Keeps damage, hits and kills in a fixed array indexed by the source's id, so a name is searched
 * for only when registering or finding. The first count_ lines are in use, and new ones go at the
 * end, so an id keeps its place until Clear starts over.
 */
#include "core/DamageLedger.h"

#include <algorithm>

namespace gw {
namespace {

void SetName(DamageLedger::Line& line, std::string_view name) {
    const size_t n = std::min(name.size(), DamageLedger::kMaxName);
    std::copy_n(name.data(), n, line.name.data());
    line.name[n] = '\0';
}

// Names are stored cut, so a key must be cut the same way to match. Two names with the same first
// 31 bytes therefore share one line.
std::string_view Cut(std::string_view name) {
    return name.substr(0, std::min(name.size(), DamageLedger::kMaxName));
}

}  // namespace

DamageLedger& DamageLedger::Battle() {
    static DamageLedger ledger;
    return ledger;
}

DamageLedger::DamageLedger() {
    Clear();
}

void DamageLedger::Clear() {
    // The reset wipes the names too, so the two fixed ones are set again after it.
    lines_ = {};
    SetName(lines_[static_cast<size_t>(DamageSource::Other)], "other");
    SetName(lines_[static_cast<size_t>(DamageSource::Burn)], "burn");
    count_ = 2;
}

bool DamageLedger::Find(std::string_view name, DamageSource& out) const {
    const std::string_view key = Cut(name);
    for (size_t i = 0; i < count_; ++i) {
        if (lines_[i].Name() == key) {
            out = static_cast<DamageSource>(i);
            return true;
        }
    }
    return false;
}

DamageSource DamageLedger::Register(std::string_view name) {
    if (name.empty()) {
        return DamageSource::Other;
    }
    DamageSource known = DamageSource::Other;
    if (Find(name, known)) {
        return known;
    }
    // Checked after the search, so a known name keeps its id even in a full ledger.
    if (count_ >= kMaxSources) {
        return DamageSource::Other;
    }
    SetName(lines_[count_], name);
    return static_cast<DamageSource>(count_++);
}

void DamageLedger::ClearNumbers() {
    for (size_t i = 0; i < count_; ++i) {
        lines_[i].damage = 0;
        lines_[i].hits = 0;
        lines_[i].kills = 0;
    }
}

const DamageLedger::Line& DamageLedger::LineOf(DamageSource source) const {
    const auto i = static_cast<size_t>(source);
    return lines_[i < count_ ? i : 0];
}

int64_t DamageLedger::TotalDamage() const {
    int64_t total = 0;
    for (size_t i = 0; i < count_; ++i) {
        total += lines_[i].damage;
    }
    return total;
}

int32_t DamageLedger::TotalKills() const {
    int32_t total = 0;
    for (size_t i = 0; i < count_; ++i) {
        total += lines_[i].kills;
    }
    return total;
}

}  // namespace gw
