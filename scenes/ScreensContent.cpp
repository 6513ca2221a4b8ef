/*
 * Reads the texts, colours and numbers of the game's screens from one content file.
 * LoadScreensContent passes five sections of the root to one reader each, all filling the same
 * local ScreensContent. The readers record problems on the file and carry on, and the result is
 * copied out only if the file ends up with none. Text and FloatTable add the checks for non-empty
 * texts and exact array lengths.
 */
#include "scenes/ScreensContent.h"

#include "platform/content/Content.h"

namespace gw {
namespace {

// A text the screens show: present and not empty.
std::string Text(const ContentNode& node, const std::string& key) {
    std::string text = node.String(key);
    // An absent key skips this check, so this message is kept for a key that is there but blank.
    if (node.Has(key) && text.empty()) {
        node.Fail(key, "expected a text that is not empty");
    }
    return text;
}

// N comes from the array passed in, so the length the content must have follows the field's
// declaration. For a five-element array, four numbers are reported as "expected 5 numbers, found
// 4" and `out` keeps what it held.
template <size_t N>
void FloatTable(const ContentNode& node, const std::string& key, std::array<float, N>& out,
                float min, float max) {
    const std::vector<float> values = node.FloatArray(key, min, max);
    if (values.size() != N) {
        node.Fail(key, "expected " + std::to_string(N) + " numbers, found " +
                           std::to_string(values.size()));
        return;
    }
    for (size_t i = 0; i < N; ++i) {
        out[i] = values[i];
    }
}

void ReadCounters(const ContentNode& n, ScreensContent& c) {
    c.killsIcon = Text(n, "killsIcon");
    c.killsColor = n.ColorValue("killsColor");
    c.moneyIcon = Text(n, "moneyIcon");
    c.moneyColor = n.ColorValue("moneyColor");
}

void ReadPause(const ContentNode& n, ScreensContent& c) {
    c.pauseTitle = Text(n, "title");
    c.resume = Text(n, "resume");
    c.giveUp = Text(n, "giveUp");
    c.giveUpDamage = n.Int("giveUpDamage", 1, 100000000);
}

void ReadEnd(const ContentNode& n, ScreensContent& c) {
    c.complete = Text(n, "complete");
    c.failed = Text(n, "failed");
    c.completeColor = n.ColorValue("completeColor");
    c.failedColor = n.ColorValue("failedColor");
    c.level = n.String("level");  // "Level " is followed by the number
    c.timeCaption = Text(n, "timeCaption");
    c.killsCaption = Text(n, "killsCaption");
    c.levelCaption = Text(n, "levelCaption");
    c.rewardCaption = Text(n, "rewardCaption");
    c.continueLabel = Text(n, "continue");
    c.details = Text(n, "details");
    c.rewardIcon = Text(n, "moneyIcon");
    c.rewardIconColor = n.ColorValue("moneyIconColor");
    c.winReward = n.Int("winReward", 0, 100000000);
    c.startDelay = n.Float("startDelay", 0.0f, 60.0f);
}

void ReadSummary(const ContentNode& n, ScreensContent& c) {
    c.summaryTitle = Text(n, "title");
    c.sourceCaption = Text(n, "sourceCaption");
    c.damageCaption = Text(n, "damageCaption");
    c.summaryKillsCaption = Text(n, "killsCaption");
    c.total = Text(n, "total");
    c.others = Text(n, "others");
    c.empty = Text(n, "empty");
    c.close = Text(n, "close");
    c.summaryLines = n.Int("lines", 2, 12);
    // The entries are appended below, so the list has to start empty. Pairs of source and shown
    // name keep the order of the content.
    c.sourceNames.clear();
    for (const ContentNode& entry : n.Array("sourceNames")) {
        c.sourceNames.emplace_back(Text(entry, "source"), Text(entry, "name"));
    }
}

void ReadChest(const ContentNode& n, ScreensContent& c) {
    c.chestTitle = Text(n, "title");
    c.open = Text(n, "open");
    c.done = Text(n, "done");
    c.minMoney = n.Int("minMoney", 0, 1000000);
    c.maxMoney = n.Int("maxMoney", 1, 1000000);
    // Compared only when both keys are present, so a missing one does not also cause this message.
    // With minMoney 100, a maxMoney of 100 fails because nothing is left to draw, while 101 passes
    // and allows just 100.
    if (n.Has("minMoney") && n.Has("maxMoney") && c.maxMoney <= c.minMoney) {
        n.Fail("maxMoney", "expected more than minMoney (the draw excludes maxMoney)");
    }
    FloatTable(n, "moneyDurations", c.moneyDurations, 0.1f, 60.0f);
    // The range 1 to 5 applies to each count, and the size check below to how many there are.
    const std::vector<int> counts = n.IntArray("raysCounts", 1, 5);
    if (counts.size() == 2) {
        c.raysCounts = {counts[0], counts[1]};
    } else {
        n.Fail("raysCounts", "expected two ray counts (1 to 5, the screen has five rays), found " +
                                 std::to_string(counts.size()));
    }
    FloatTable(n, "raysChance", c.raysChance, 0.0f, 1.0f);
    c.rayColor = n.ColorValue("rayColor");
    c.bodyColor = n.ColorValue("bodyColor");
    c.lidColor = n.ColorValue("lidColor");
    c.trimColor = n.ColorValue("trimColor");
    const std::vector<ContentNode> sprites = n.Array("chestSprites");
    if (sprites.size() == 2) {
        c.chestSprites = {sprites[0].AsString(), sprites[1].AsString()};
    } else {
        n.Fail("chestSprites",
               "expected two sprite names (closed, open), found " + std::to_string(sprites.size()));
    }
    c.lidLift = n.Float("lidLift", 0.0f, 400.0f);
    c.coinColor = n.ColorValue("coinColor");
    c.coins = n.Int("coins", 0, 64);
    c.coinFallSpeed = n.Float("coinFallSpeed", 0.0f, 10000.0f);
    c.emptyRayColor = n.ColorValue("emptyRayColor");
}

}  // namespace

bool LoadScreensContent(const std::string& path, ScreensContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    // Filled locally so that a failed load leaves the caller's `out` as it was.
    ScreensContent c;
    ReadCounters(root.Object("counters"), c);
    ReadPause(root.Object("pause"), c);
    ReadEnd(root.Object("end"), c);
    ReadSummary(root.Object("summary"), c);
    ReadChest(root.Object("chest"), c);
    // Asked after all five sections are read, so a problem in any of them fails the whole load.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    out = c;
    return true;
}

}  // namespace gw
