#pragma once
// The run summary behind the end panel's details button: one line per damage source that
// dealt damage or kills in this battle (each gun, each ability, the burns), with its damage
// and kills, the largest damage first, and a total line. It reads the battle's DamageLedger
// when the battle ends; the end panel itself stays as it is.
//
// Lines are made up front (lineCount of them) and filled, so opening the summary makes
// nothing; sources beyond the lines are added into the last one ("others").
//
// Usage (the battle builder sets the references):
//   summary.Fill();              // LevelReward, as the end panel shows
//   summary.OnClickDetails();    // the details button
//   summary.OnClickClose();      // the summary's close button

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Label.h"

namespace gw {

class DamageLedger;

struct RunSummaryLine {
    Handle<GameObject> object;
    Handle<Label> name;
    Handle<Label> damage;
    Handle<Label> kills;
};

class RunSummary : public Component {
  public:
    Handle<GameObject> summaryPanel;  // shown over the end panel
    std::vector<RunSummaryLine> lines;
    RunSummaryLine totalLine;
    // Texts, from content: what the ledger's names read as ("burn" → "Burns"), the total
    // line's name, the last line's name when sources run past the lines, and the line shown
    // when nothing was hurt.
    std::unordered_map<std::string, std::string> sourceNames;
    std::string totalText = "Total";
    std::string othersText = "Others";
    std::string emptyText = "No damage dealt";

    // Reads the battle's ledger (or `ledger`) into the lines.
    void Fill();
    void Fill(const DamageLedger& ledger);
    void OnClickDetails();
    void OnClickClose();
    bool IsShown() const;
    // The number of lines Fill showed, the total line not counted.
    int ShownLines() const { return shown_; }

  private:
    std::string DisplayName(const std::string& ledgerName) const;
    int shown_ = 0;
};

}  // namespace gw
