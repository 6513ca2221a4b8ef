/*
 * Turns the damage ledger into the text lines of the summary panel. Fill picks the sources that
 * did something, sorts pointers to them and writes them into the ready-made lines, then writes the
 * total. Showing and hiding the panel is separate and refreshes nothing, so the lines keep what
 * the last Fill wrote.
 */
#include "world/RunSummary.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/DamageLedger.h"

namespace gw {
namespace {

void SetLine(const RunSummaryLine& line, const std::string& name, const std::string& damage,
             const std::string& kills) {
    // Fill hides every source line beforehand, so writing a line must also switch it on.
    if (GameObject* object = line.object.Get()) {
        object->SetActive(true);
    }
    if (Label* label = line.name.Get()) {
        label->SetText(name);
    }
    if (Label* label = line.damage.Get()) {
        label->SetText(damage);
    }
    if (Label* label = line.kills.Get()) {
        label->SetText(kills);
    }
}

}  // namespace

void RunSummary::Fill() {
    Fill(DamageLedger::Battle());
}

std::string RunSummary::DisplayName(const std::string& ledgerName) const {
    // A source without an entry in sourceNames shows its ledger name unchanged.
    auto it = sourceNames.find(ledgerName);
    return it != sourceNames.end() ? it->second : ledgerName;
}

void RunSummary::Fill(const DamageLedger& ledger) {
    // Sources that did something, the largest damage first (kills break ties).
    std::array<const DamageLedger::Line*, DamageLedger::kMaxSources> used{};
    size_t count = 0;
    for (const DamageLedger::Line& line : ledger.Lines()) {
        if (line.damage > 0 || line.kills > 0) {
            used[count++] = &line;
        }
    }
    // An insertion sort: stable like std::stable_sort, without the buffer that one takes
    // from the heap in the frame the level ends (a handful of sources).
    const auto before = [](const DamageLedger::Line* a, const DamageLedger::Line* b) {
        return a->damage != b->damage ? a->damage > b->damage : a->kills > b->kills;
    };
    // Each source moves forward only while it is strictly ahead of its neighbour, so full ties
    // keep the ledger's order. Damages 30, 50, 40 become 50, 30, 40 and then 50, 40, 30.
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && before(used[j], used[j - 1]); --j) {
            std::swap(used[j], used[j - 1]);
        }
    }
    // Clears what an earlier Fill showed; otherwise a run with fewer sources would leave old lines
    // standing.
    for (const RunSummaryLine& line : lines) {
        if (GameObject* object = line.object.Get()) {
            object->SetActive(false);
        }
    }
    shown_ = 0;
    const size_t room = lines.size();
    if (count == 0 && room > 0) {
        SetLine(lines[0], emptyText, "", "");
        shown_ = 1;
    }
    for (size_t i = 0; i < count && room > 0; ++i) {
        // Gathering starts only when sources outnumber lines. With 3 lines and 5 sources, the
        // first two lines take the largest two and the third sums the other three; with exactly 3
        // sources, each gets its own line.
        if (i + 1 == room && count > room) {
            // The last line gathers every source that found no line of its own.
            int64_t damage = 0;
            int64_t kills = 0;
            for (size_t k = i; k < count; ++k) {
                damage += used[k]->damage;
                kills += used[k]->kills;
            }
            SetLine(lines[i], othersText, std::to_string(damage), std::to_string(kills));
            shown_ = static_cast<int>(room);
            break;
        }
        SetLine(lines[i], DisplayName(std::string(used[i]->Name())),
                std::to_string(used[i]->damage), std::to_string(used[i]->kills));
        shown_ = static_cast<int>(i + 1);
    }
    // Taken from the ledger, not summed from the lines, so it does not depend on how many lines
    // there are, even with none.
    SetLine(totalLine, totalText, std::to_string(ledger.TotalDamage()),
            std::to_string(ledger.TotalKills()));
}

void RunSummary::OnClickDetails() {
    if (GameObject* panel = summaryPanel.Get()) {
        panel->SetActive(true);
    }
}

void RunSummary::OnClickClose() {
    if (GameObject* panel = summaryPanel.Get()) {
        panel->SetActive(false);
    }
}

bool RunSummary::IsShown() const {
    const GameObject* panel = summaryPanel.Get();
    return panel && panel->ActiveSelf();
}

}  // namespace gw
