// The run summary: the ledger's sources that did something, the largest damage first, under
// their shown names, an "others" line when they outnumber the lines, and the details button
// that opens it over the end panel.

#include <gtest/gtest.h>

#include "core/DamageLedger.h"
#include "game/world/ScreensTestSupport.h"
#include "player/PlayerData.h"
#include "world/LevelReward.h"
#include "world/RunSummary.h"

namespace gw {
namespace {

using screenstest::Game;

// Joins each row's texts as "name damage kills" and skips rows whose object is hidden. The total
// row goes last with no check that it shows, so the result is one longer than the number of
// visible rows.
std::vector<std::string> Shown(const RunSummary& summary) {
    std::vector<std::string> out;
    for (const RunSummaryLine& line : summary.lines) {
        if (line.object->ActiveSelf()) {
            out.push_back(line.name->GetText() + " " + line.damage->GetText() + " " +
                          line.kills->GetText());
        }
    }
    out.push_back(summary.totalLine.name->GetText() + " " + summary.totalLine.damage->GetText() +
                  " " + summary.totalLine.kills->GetText());
    return out;
}

TEST(RunSummaryTest, ListsTheSourcesThatDidSomethingLargestFirst) {
    Game game;
    RunSummary& summary = game.Summary();
    ASSERT_EQ(summary.lines.size(), 7u);
    DamageLedger ledger;
    EXPECT_EQ(summary.ShownLines(), 0);
    summary.Fill(ledger);
    // With an empty ledger the first row carries just a message. Its damage and kills texts are
    // empty, which leaves the two trailing spaces.
    EXPECT_EQ(Shown(summary), (std::vector<std::string>{"No damage dealt  ", "Total 0 0"}));

    const DamageSource pistol = ledger.Register("Pistol");
    ledger.Register("Knives");  // registered, never used: not listed
    ledger.Record(pistol, 300, true);
    // Two records for one source merge into one row: 40 + 40 gives "Burns 80 1", with the kill
    // coming from the second alone.
    ledger.Record(DamageSource::Burn, 40, false);
    ledger.Record(DamageSource::Burn, 40, true);
    ledger.Record(DamageSource::Other, 5, false);
    summary.Fill(ledger);
    EXPECT_EQ(Shown(summary),
              (std::vector<std::string>{"Pistol 300 1", "Burns 80 1", "Other 5 0", "Total 385 2"}));

    // More sources than lines: the last line gathers the rest.
    for (int i = 0; i < 8; ++i) {
        // The eight sources deal 10 down to 3, 52 in all, so the total goes from 385 to 437.
        // Pistol, Burns and the sources with 10, 9, 8 and 7 take the first six rows.
        ledger.Record(ledger.Register("Source" + std::to_string(i)), 10 - i, false);
    }
    summary.Fill(ledger);
    const std::vector<std::string> lines = Shown(summary);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], "Others 23 0") << "6, 5, 5, 4 and 3 beyond the sixth line";
    EXPECT_EQ(lines[7], "Total 437 2");
}

TEST(RunSummaryTest, TheDetailsButtonOpensTheSummaryOverTheEndPanel) {
    Game game;
    game.Vitals().TakeDamage(100000);
    // Allows 300 frames, five seconds of game time, for the reward to be paid after the death.
    ASSERT_TRUE(game.RunUntil([&] { return game.Reward().Paid(); }, 5 * 60));
    EXPECT_FALSE(game.Summary().IsShown());
    ASSERT_TRUE(game.Tap("DetailsButton"));
    EXPECT_TRUE(game.Summary().IsShown());
    EXPECT_GE(game.Summary().ShownLines(), 1);
    EXPECT_TRUE(game.Shown("ContinueButton")) << "the end panel stays as it is";
    ASSERT_TRUE(game.Tap("CloseSummaryButton"));
    EXPECT_FALSE(game.Summary().IsShown());
    game.Key(Key::Tab);
    EXPECT_TRUE(game.Summary().IsShown()) << "Tab opens it too";
    game.Key(Key::Enter);
    EXPECT_FALSE(game.Summary().IsShown()) << "Enter closes it first";
    // Scene 1 is the battle, so Enter was spent on closing the summary and didn't also leave
    // through the end panel.
    EXPECT_EQ(game.runtime.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace gw
