/*
 * Reads the three lobby JSON files into plain structs and checks them as it goes. A check that
 * fails is noted with Fail and reading carries on; Finish then decides whether the load succeeded.
 * Each loader fills a local copy and assigns it to the caller's object only after Finish agrees,
 * so a failed load leaves the old content whole. LoadLobbyContent runs all three and joins their
 * errors. JoinGunBonuses then needs a loaded armory, because it compares the gun files' bonuses
 * with its stat lines and top level.
 */
#include "lobby/LobbyContent.h"

#include <algorithm>

#include "platform/content/Content.h"

namespace gw {
namespace {

// Prices and bank sums are 32-bit: a price above this could never be paid by any bank the
// battles can fill, and sums of every level stay far below the integer's end.
constexpr int32_t kMaxPrice = 100000000;
// A talent's stars sit in one line of its card.
constexpr size_t kMaxTalentLevels = 10;
// The card shows level − 1, from 1 up; the price rule (level × baseCost) must fit.
constexpr int32_t kMaxArmoryLevel = 1000;

// Position matters in both name lists: entry i is the name that card i of the file must carry, so
// a new or moved card needs the same change here.
const char* const kWeaponNames[] = {"Pistols", "Shotguns", "Crossbows"};
const char* const kTalentNames[] = {"DamageUp",  "Armor",     "Health",   "Recovery", "Movespeed",
                                    "Sandglass", "Magnifier", "Magnetic", "Monocle",  "Magnate"};

std::string NonEmpty(const ContentNode& node, const std::string& key) {
    std::string text = node.String(key);
    // The complaint about an empty text is kept for a key that is present, so an absent key is not
    // described as an empty one.
    if (node.Has(key) && text.empty()) {
        node.Fail(key, "expected a text, found an empty one");
    }
    return text;
}

SpriteLook ReadSprite(const ContentNode& node) {
    return {NonEmpty(node, "sprite"), node.ColorValue("color")};
}

// Success clears the error text, so a caller that gathers several errors must not pass its running
// total here.
bool Finish(const ContentFile& file, std::string& error) {
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

// Loads the prices, stat lines and top level of the gun cards. The baseBuff lists are not read
// here; they stay empty until JoinGunBonuses fills them.
bool LoadArmoryContent(const std::string& path, ArmoryContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    ArmoryContent a;
    // Read before the cards because the ceiling of baseCost is derived from it. With a top level
    // of 51 a baseCost may reach 100000000 / 51 = 1960784, and even 51 times that is 99999984,
    // still within kMaxPrice. The minimum of 3 leaves room for a locked level, a first bought
    // level and at least one upgrade.
    a.maxLevel = root.Int("maxLevel", 3, kMaxArmoryLevel);
    const std::vector<ContentNode> cards = root.Array("cards");
    if (root.Has("cards") && cards.size() != a.cards.size()) {
        root.Fail("cards", "expected three gun cards (Pistols, Shotguns, Crossbows), found " +
                               std::to_string(cards.size()));
    }
    // The smaller of the two counts bounds the loop, so a file with too many or too few cards
    // still has its usable cards checked without running past either array.
    for (size_t i = 0; i < std::min(cards.size(), a.cards.size()); ++i) {
        const ContentNode& node = cards[i];
        GunCardContent& card = a.cards[i];
        // The card's name is compared with its position because the rest of the lobby finds a gun
        // by index alone; two swapped cards would otherwise exchange their prices and texts
        // unnoticed.
        if (const std::string weapon = node.String("weapon"); weapon != kWeaponNames[i]) {
            node.Fail("weapon", std::string("expected \"") + kWeaponNames[i] +
                                    "\" (the cards go in gun order), found \"" + weapon + "\"");
        }
        // The dearest upgrade is the one bought at the top level less one.
        card.baseCost = node.Int("baseCost", 1, kMaxPrice / std::max(a.maxLevel, 1));
        card.unlockCost = node.Int("unlockCost", 1, kMaxPrice);
        card.lastBaseBuffPercent = node.Bool("lastBaseBuffPercent");
        card.descriptionBonus.clear();
        for (const ContentNode& line : node.Array("descriptionBonus")) {
            card.descriptionBonus.push_back(line.AsString());
        }
        if (node.Has("descriptionBonus") && card.descriptionBonus.size() < 3) {
            node.Fail("descriptionBonus",
                      "expected at least three stat lines (damage, fire interval, the gun's "
                      "third stat), found " +
                          std::to_string(card.descriptionBonus.size()));
        }
    }
    if (!Finish(file, error)) {
        return false;
    }
    out = a;
    return true;
}

// Loads the star sprites and the ten talent cards. The number of entries in values sets how many
// levels a talent has, and the cost list is checked against it.
bool LoadTalentsContent(const std::string& path, TalentsContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    TalentsContent t;
    t.starOn = ReadSprite(root.Object("starOn"));
    t.starOff = ReadSprite(root.Object("starOff"));
    const std::vector<ContentNode> cards = root.Array("cards");
    if (root.Has("cards") && cards.size() != t.cards.size()) {
        root.Fail("cards", "expected ten talent cards in talent order, found " +
                               std::to_string(cards.size()));
    }
    for (size_t i = 0; i < std::min(cards.size(), t.cards.size()); ++i) {
        const ContentNode& node = cards[i];
        TalentCardContent& card = t.cards[i];
        if (const std::string talent = node.String("talent"); talent != kTalentNames[i]) {
            node.Fail("talent", std::string("expected \"") + kTalentNames[i] +
                                    "\" (the cards go in talent order), found \"" + talent + "\"");
        }
        card.title = NonEmpty(node, "title");
        card.description = NonEmpty(node, "description");
        // Both placeholders are required, in either order; a text holding just one of them is
        // refused.
        if (node.Has("description") && (card.description.find("{0}") == std::string::npos ||
                                        card.description.find("{1}") == std::string::npos)) {
            node.Fail("description",
                      "expected a text with {0} (the value shown) and {1} (the top value)");
        }
        const ContentNode icon = node.Object("icon");
        // The glyph: prefix is added here, so the file holds the bare glyph only.
        card.icon = {"glyph:" + NonEmpty(icon, "glyph"), icon.ColorValue("color")};
        card.iconBackground = icon.ColorValue("background");
        // Talent values are whole percentages or health points; a modifier of 100 % or more
        // would turn armour into immunity and cooldowns into nothing.
        card.values = node.IntArray("values", 1, 10000);
        // One level may cost at most 100000000 / 10 = 10000000, so the ten levels a card can have
        // add up to no more than kMaxPrice.
        card.cost = node.IntArray("cost", 1, kMaxPrice / static_cast<int32_t>(kMaxTalentLevels));
        if (node.Has("values") && (card.values.empty() || card.values.size() > kMaxTalentLevels)) {
            node.Fail("values", "expected one to " + std::to_string(kMaxTalentLevels) +
                                    " levels, found " + std::to_string(card.values.size()));
        }
        // Equal neighbours pass: 10, 10, 20 is accepted, while 10, 20, 15 is refused.
        if (!std::is_sorted(card.values.begin(), card.values.end())) {
            node.Fail("values", "expected values that never fall from one level to the next");
        }
        // Three values need at least three prices, cost[0] to cost[2]. Extra prices are accepted.
        if (node.Has("cost") && card.cost.size() < card.values.size()) {
            node.Fail("cost", "expected a price for each of the " +
                                  std::to_string(card.values.size()) + " levels, found " +
                                  std::to_string(card.cost.size()));
        }
    }
    if (!Finish(file, error)) {
        return false;
    }
    out = t;
    return true;
}

// Fills two results from one file, and both are replaced together or not at all, so the texts and
// the look cannot come from different loads.
bool LoadLobbyScreen(const std::string& path, LobbyTexts& texts, LobbyLook& look,
                     std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    LobbyTexts t;
    const ContentNode tx = root.Object("texts");
    t.battle = NonEmpty(tx, "battle");
    t.armory = NonEmpty(tx, "armory");
    t.talents = NonEmpty(tx, "talents");
    t.settings = NonEmpty(tx, "settings");
    t.back = NonEmpty(tx, "back");
    t.refund = NonEmpty(tx, "refund");
    t.buy = NonEmpty(tx, "buy");
    t.joystickFollower = NonEmpty(tx, "joystickFollower");
    // The two hints are read with String rather than NonEmpty, so an empty text is allowed for
    // them.
    t.settingsHint = tx.String("settingsHint");
    t.armoryHint = tx.String("armoryHint");
    t.notEnoughMoney = NonEmpty(tx, "notEnoughMoney");
    t.saveFailed = NonEmpty(tx, "saveFailed");
    t.noticeSeconds = tx.Float("noticeSeconds", 0.5f, 30.0f);

    LobbyLook l;
    const ContentNode lk = root.Object("look");
    l.bankIcon = NonEmpty(lk, "bankIcon");
    l.bankIconColor = lk.ColorValue("bankIconColor");
    l.settingsIcon = NonEmpty(lk, "settingsIcon");
    l.lockIcon = NonEmpty(lk, "lockIcon");
    l.selectedColor = lk.ColorValue("selectedColor");
    l.noticeColor = lk.ColorValue("noticeColor");
    l.cardColor = lk.ColorValue("cardColor");
    l.cardTitleColor = lk.ColorValue("cardTitleColor");
    l.skyColor = lk.ColorValue("skyColor");
    const ContentNode podium = root.Object("podium");
    l.podiumBase = podium.ColorValue("base");
    l.podiumTop = podium.ColorValue("top");
    l.podiumTrim = podium.ColorValue("trim");
    l.podiumRadius = podium.Float("radius", 0.5f, 5.0f);
    const ContentNode world = root.Object("world");
    // The turning world re-places one segment a quarter turn ahead of another, so two is
    // the fewest that keep the view covered.
    l.worldSegments = world.Int("segments", 2, 8);
    l.worldRadius = world.Float("radius", 10.0f, 200.0f);
    l.ground = world.ColorValue("ground");
    l.groundDark = world.ColorValue("groundDark");
    l.path = world.ColorValue("path");
    l.tree = world.ColorValue("tree");
    l.trunk = world.ColorValue("trunk");
    l.rock = world.ColorValue("rock");
    l.propsPerSegment = world.Int("propsPerSegment", 0, 64);
    const ContentNode camera = root.Object("camera");
    l.cameraPosition = camera.Vector3("position");
    l.cameraLookAt = camera.Vector3("lookAt");
    l.cameraFieldOfView = camera.Float("fieldOfView", 10.0f, 120.0f);
    l.lightDirection = camera.Vector3("lightDirection");
    // A y of exactly 0, a level light, is refused too; straight down, such as (0, -1, 0), passes.
    if (l.lightDirection.y >= 0.0f) {
        camera.Fail("lightDirection", "expected a direction that points down (negative y)");
    }
    if (!Finish(file, error)) {
        return false;
    }
    texts = t;
    look = l;
    return true;
}

// All three files are read even when the first one fails, so a single run reports the problems of
// each. The out object changes only when all of them load.
bool LoadLobbyContent(const std::string& folder, LobbyContent& out, std::string& error) {
    LobbyContent c;
    std::string one;
    error.clear();
    // Adds the latest loader's message to the total, with a line break between messages. The
    // loaders write to the separate string because each of them overwrites or clears the text it
    // is given; by the time this runs, the load in its argument has already finished.
    const auto note = [&error, &one](bool loaded) {
        if (!loaded) {
            error += (error.empty() ? "" : "\n") + one;
        }
    };
    note(LoadArmoryContent(folder + "/lobby/armory.json", c.armory, one));
    note(LoadTalentsContent(folder + "/lobby/talents.json", c.talents, one));
    note(LoadLobbyScreen(folder + "/lobby/lobby.json", c.texts, c.look, one));
    if (!error.empty()) {
        return false;
    }
    out = c;
    return true;
}

// Copies the bonuses into the cards in Weapon order and checks each pair. It collects the errors
// of every card instead of stopping at the first.
bool JoinGunBonuses(ArmoryContent& armory, const std::array<std::vector<int32_t>, 3>& baseBuffs,
                    std::string& error) {
    error.clear();
    // A top level of 51 gives 50 steps. A fire-interval bonus of 1 per level then reaches 50 and
    // passes, while 2 reaches 100 and is refused. The product is taken in 64 bits so that a large
    // bonus cannot overflow and slip under the limit.
    const int32_t steps = armory.maxLevel - 1;  // levels bought above the first
    for (size_t i = 0; i < armory.cards.size(); ++i) {
        GunCardContent& card = armory.cards[i];
        const std::vector<int32_t>& buff = baseBuffs[i];
        const std::string where = "lobby/armory.json: cards[" + std::to_string(i) + "] and the " +
                                  kWeaponNames[i] + " gun file's armoryBaseBuff: ";
        if (buff.size() < card.descriptionBonus.size()) {
            error += (error.empty() ? "" : "\n") + where + "expected a bonus per stat line (" +
                     std::to_string(card.descriptionBonus.size()) + "), found " +
                     std::to_string(buff.size());
        } else if (buff.size() > 1 && static_cast<int64_t>(buff[1]) * steps >= 100) {
            error += (error.empty() ? "" : "\n") + where +
                     "expected a fire-interval bonus below 100 % at the top level " +
                     std::to_string(armory.maxLevel) + ", found " + std::to_string(buff[1]) +
                     " per level";
        }
        // The bonuses are stored even when a check has failed, so the caller must go by the return
        // value and not by whether baseBuff is filled.
        card.baseBuff = buff;
    }
    return error.empty();
}

// Derives the limits from the loaded tables, so adding a level to a table raises the limit with
// it: a talent with four values gets a top level of 4. Talent limits are added in card order.
SaveLimits SaveLimitsOf(const ArmoryContent& armory, const TalentsContent& talents) {
    SaveLimits limits;
    limits.topGunLevel = armory.maxLevel;
    for (const TalentCardContent& card : talents.cards) {
        limits.topTalentLevel.push_back(static_cast<int32_t>(card.values.size()));
    }
    return limits;
}

}  // namespace gw
