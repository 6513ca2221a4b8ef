/*
 * Plays purchases, selections, refunds and settings in a real lobby scene and compares the results
 * in memory, on the labels and in the save file. A test usually builds a record with Stored, lets
 * LobbyFixture write it and open the lobby, presses buttons by calling their handlers or by
 * tapping, and then reads GlobalVar, the panels and OnDisk. Prices and bonuses are worked out
 * again from the table figures, with cases placed exactly at and one below each price. Gun levels
 * are stored one above the number shown, so a stored 1 means locked.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "lobby/ArmoryUI.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "lobby/PowerUpUI.h"
#include "lobby/SettingsUI.h"
#include "lobby/TalentsUI.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace gw {
namespace {

using test::LobbyFixture;

// The defaults describe a player who owns the pistol at its first level, has the other two guns
// locked and has bought no talents. Fields not set here keep the defaults of SaveData.
SaveData Stored(int32_t money, std::vector<int32_t> guns = {2, 1, 1}, int32_t selected = 0,
                std::vector<int32_t> talents = std::vector<int32_t>(10, 0), int32_t spent = 0) {
    SaveData d;
    d.money = money;
    d.gunLevel = std::move(guns);
    d.selectedGun = selected;
    d.talentLevel = std::move(talents);
    d.talentMoneySpent = spent;
    return d;
}

// A null handle gives a marker text, so a label that was not wired up fails the comparison with a
// readable message instead of being dereferenced.
std::string Text(const Handle<Label>& label) {
    return label ? label->GetText() : std::string("<no label>");
}

// A missing notice box counts as not shown, the same as a hidden one.
bool NoticeShown(const LobbyFixture& lobby) {
    return lobby.ui().noticeBox && lobby.ui().noticeBox->ActiveSelf();
}

// The shipped tables: pistol base cost 40, shotgun 60 and unlock 1500, top level 51;
// DamageUp values 5, 10, 15, 20, 25 at prices 150, 300, 600, 1200, 2400.
TEST(ArmoryTest, PurchasesAndUnlocksFollowTheTable) {
    struct Case {
        const char* title;
        int gun;
        int32_t level;  // stored level before the press
        int32_t bank;
        bool bought;
    };
    // The banks sit on the edges of the prices: the pistol at level 2 costs 2 × 40 = 80, so 80
    // buys and 79 does not, and at level 50 it costs 50 × 40 = 2000.
    const Case cases[] = {
        {"upgrade with money to spare", 0, 2, 500, true},
        {"upgrade with exactly enough", 0, 2, 80, true},
        {"upgrade one short", 0, 2, 79, false},
        {"the last level before the top", 0, 50, 2000, true},
        {"at the top nothing is charged", 0, 51, 100000, false},
        {"unlock with exactly enough", 1, 1, 1500, true},
        {"unlock one short", 1, 1, 1499, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<int32_t> guns = {2, 1, 1};
        // The gun under test gets the level of the case and the others keep the default, so the
        // pistol stays the carried gun even when the shotgun is being unlocked.
        guns[static_cast<size_t>(c.gun)] = c.level;
        const SaveData before = Stored(c.bank, guns);
        LobbyFixture lobby(&before);
        // A level below 2 is locked and costs the unlock price; from 2 on the price is the current
        // level, not the next one, times the base cost. At level 51 this still gives a figure, but
        // it goes unused because that case buys nothing.
        const int32_t price =
            c.level < 2 ? lobby.gun(c.gun).unlockCost : c.level * lobby.gun(c.gun).baseCost;
        lobby.armory().OnClickBuyButton(c.gun);

        // A refusal has to leave both the bank and the level as they were, so the same checks
        // serve both outcomes.
        const int32_t bank = c.bought ? c.bank - price : c.bank;
        const int32_t level = c.bought ? c.level + 1 : c.level;
        EXPECT_EQ(GlobalVar::money, bank);
        EXPECT_GE(GlobalVar::money, 0) << "no purchase makes the bank negative";
        EXPECT_EQ(lobby.armory().gunsLevel[static_cast<size_t>(c.gun)], level);
        EXPECT_EQ(Text(lobby.ui().money), std::to_string(bank));
        const SaveData disk = lobby.OnDisk();
        EXPECT_EQ(disk.money, bank) << "the bank is on disk when the call returns";
        EXPECT_EQ(disk.gunLevel[static_cast<size_t>(c.gun)], level)
            << "the level is on disk when the call returns";
        EXPECT_EQ(disk.selectedGun, 0) << "a purchase never selects the gun";
        EXPECT_EQ(NoticeShown(lobby), !c.bought && c.level < 51)
            << "a purchase the bank cannot pay says so; a purchase at the top says nothing";
        // The top level is left out because nothing is for sale there, so being short of money is
        // not the reason for the refusal.
        if (!c.bought && c.level < 51) {
            EXPECT_EQ(Text(lobby.ui().notice), "Not enough money");
        }
        if (c.gun == 0) {
            // The pistol is carried: its bonuses follow the purchase at once.
            EXPECT_EQ(GlobalVar::armoryGunModif,
                      (std::vector<int32_t>{5 * (level - 1), 1 * (level - 1), 4 * (level - 1)}));
        }
    }
}

TEST(ArmoryTest, CardsShowLevelsPricesAndStatLines) {
    // The three levels cover the three looks of a card: one step below the top, in the middle and
    // locked.
    const SaveData stored = Stored(0, {50, 3, 1});
    LobbyFixture lobby(&stored);
    const GunUI& pistol = lobby.gun(0);
    EXPECT_EQ(Text(pistol.titleText), "Pistols Lv.49");
    EXPECT_EQ(Text(pistol.costText), "2000") << "50 × baseCost 40";
    EXPECT_EQ(Text(pistol.buyText), "Buy");
    // The first figure on a line is the bonus now and the second the bonus after the next
    // purchase. At stored level 50 damage is 5 × 49 = 245 and then 5 × 50 = 250, and crit damage
    // is 4 × 49 = 196 and then 200.
    EXPECT_EQ(Text(pistol.descriptionText),
              "<color=#FFEE4D>(245)<color=#9AFF81> +250% damage\n"
              "<color=#FFEE4D>(49)<color=#9AFF81> +50% fire rate\n"
              "<color=#FFEE4D>(196)<color=#9AFF81> +200% crit damage\n");
    // The shotgun's last line is in hundredths of a pellet: 8 × 2 shows 0.16.
    EXPECT_EQ(Text(lobby.gun(1).descriptionText),
              "<color=#FFEE4D>(10)<color=#9AFF81> +15% damage\n"
              "<color=#FFEE4D>(2)<color=#9AFF81> +3% fire rate\n"
              "<color=#FFEE4D>(0.16)<color=#9AFF81> +0.24 pellets\n");
    // A locked card shows the unlock price in place of level times base cost, and swaps the button
    // text along with it.
    const GunUI& crossbow = lobby.gun(2);
    EXPECT_EQ(Text(crossbow.titleText), "Crossbows Lv.0");
    EXPECT_EQ(Text(crossbow.buyText), "Unlock");
    EXPECT_EQ(Text(crossbow.costText), std::to_string(crossbow.unlockCost));
    EXPECT_TRUE(crossbow.unlockImage->ActiveSelf());
    EXPECT_FALSE(pistol.unlockImage->ActiveSelf());

    // The bank is set directly in memory to the exact price of the last level, 50 × 40, so the
    // purchase takes the pistol to 51.
    GlobalVar::money = 2000;
    lobby.armory().OnClickBuyButton(0);
    EXPECT_EQ(Text(pistol.costText), "MAX");
    EXPECT_EQ(Text(pistol.descriptionText),
              "<color=#FFEE4D>(250)% damage\n<color=#FFEE4D>(50)% fire rate\n"
              "<color=#FFEE4D>(200)% crit damage\n")
        << "at the top the stat lines lose their green part";
}

TEST(ArmoryTest, ASelectionIsSavedAndMovesTheBonusesAtOnceAndALockedCardIsIgnored) {
    // The shotgun is owned at level 11, ten levels above locked, so its bonuses of {50, 10, 80}
    // cannot be mistaken for the pistol's {5, 1, 4}. The crossbow stays locked.
    const SaveData stored = Stored(0, {2, 11, 1});
    LobbyFixture lobby(&stored);
    EXPECT_EQ(GlobalVar::armoryGunModif, (std::vector<int32_t>{5, 1, 4}));
    EXPECT_TRUE(lobby.armory().leftGuns[0]->ActiveSelf());
    EXPECT_FALSE(lobby.armory().leftGuns[1]->ActiveSelf());

    // The cards must be on screen before Tap can reach them, so the panel is opened first.
    lobby.ui().OnClickArmoryButton();
    lobby.Tap(lobby.gun(2).gameObject());  // locked: nothing happens
    EXPECT_EQ(lobby.armory().curGun, Weapon::Pistols);
    // A single frame image is moved under the chosen card, so its parent tells which card is
    // marked.
    EXPECT_EQ(lobby.armory().selectedImage->transform().Parent(),
              &lobby.gun(0).gameObject().transform())
        << "the frame stays on the pistol";
    EXPECT_EQ(lobby.OnDisk(), stored) << "a press on a locked card writes nothing";

    lobby.Tap(lobby.gun(1).gameObject());
    EXPECT_EQ(lobby.armory().curGun, Weapon::Shotguns);
    EXPECT_EQ(lobby.OnDisk().selectedGun, 1);
    EXPECT_EQ(GlobalVar::armoryGunModif, (std::vector<int32_t>{50, 10, 80}))
        << "the new gun's bonuses, before any back button";
    // The models in both hands have to change together, and the old one has to be hidden.
    EXPECT_TRUE(lobby.armory().leftGuns[1]->ActiveSelf());
    EXPECT_TRUE(lobby.armory().rightGuns[1]->ActiveSelf());
    EXPECT_FALSE(lobby.armory().rightGuns[0]->ActiveSelf());
    EXPECT_EQ(lobby.armory().selectedImage->transform().Parent(),
              &lobby.gun(1).gameObject().transform());
}

TEST(TalentsTest, PurchasesFollowTheTable) {
    struct Case {
        const char* title;
        int32_t level;
        int32_t bank;
        bool bought;
    };
    const Case cases[] = {
        {"first level with money to spare", 0, 1000, true},
        {"first level with exactly enough", 0, 150, true},
        {"first level one short", 0, 149, false},
        {"the last level", 4, 2400, true},
        {"at the top nothing happens", 5, 100000, false},
    };
    const int32_t prices[] = {150, 300, 600, 1200, 2400};
    const int32_t values[] = {5, 10, 15, 20, 25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Only the first talent varies; the others stay at 0 so that the money spent belongs to it
        // alone.
        std::vector<int32_t> levels(10, 0);
        levels[0] = c.level;
        int32_t spent = 0;
        // The stored sum has to agree with the stored level: level 4 means 150 + 300 + 600 + 1200
        // = 2250 already spent.
        for (int32_t k = 0; k < c.level; ++k) {
            spent += prices[k];
        }
        const SaveData before = Stored(c.bank, {2, 1, 1}, 0, levels, spent);
        LobbyFixture lobby(&before);
        // The buy button acts on the selected talent, so the selection comes first.
        lobby.talents().OnClickTalentButton(0);
        lobby.talents().OnClickBuyButton();

        // At level 5 there is no sixth price, and the test must not read past the end of the
        // array.
        const int32_t price = c.level < 5 ? prices[c.level] : 0;
        const int32_t level = c.bought ? c.level + 1 : c.level;
        EXPECT_EQ(GlobalVar::money, c.bought ? c.bank - price : c.bank);
        // Level n takes entry n - 1 of the values, and level 0 has no entry and gives no bonus.
        // Buying from 4 to 5 therefore moves the modifier from 20 to 25.
        EXPECT_EQ(GlobalVar::talentModifs[0], level > 0 ? values[level - 1] : 0);
        EXPECT_EQ(GlobalVar::talentMoneySpent, c.bought ? spent + price : spent);
        const SaveData disk = lobby.OnDisk();
        EXPECT_EQ(disk.talentLevel[0], level);
        EXPECT_EQ(disk.money, GlobalVar::money);
        EXPECT_EQ(disk.talentMoneySpent, GlobalVar::talentMoneySpent);
        EXPECT_EQ(NoticeShown(lobby), !c.bought && c.level < 5);
        // Reached in two ways, by buying the last level and by starting at the top, and both must
        // show the same text.
        if (level == 5) {
            EXPECT_EQ(Text(lobby.talents().costSelected), "MAX");
            EXPECT_EQ(Text(lobby.talents().descriptionSelected),
                      "Increases all damage +25% \n(max. 25%)")
                << "the top level shows the top value twice";
        }
    }
}

TEST(TalentsTest, ANewSaveShowsEmptyStarsAndTheFirstPrice) {
    LobbyFixture lobby;
    EXPECT_EQ(lobby.talents().curTalent, TalentsEnum::DamageUp);
    EXPECT_EQ(Text(lobby.talents().titleSelected), "Damage");
    EXPECT_EQ(Text(lobby.talents().descriptionSelected), "Increases all damage +5% \n(max. 25%)");
    EXPECT_EQ(Text(lobby.talents().costSelected), "150");
    for (int i = 0; i < 10; ++i) {
        for (const Handle<Image>& star : lobby.talent(i).checkBoxes) {
            EXPECT_EQ(star->color, lobby.talents().starOff.color) << "talent " << i;
        }
    }
    // The ten talents have the indices 0 to 9, so 10 is the first one past the end and gets a
    // placeholder text.
    EXPECT_EQ(lobby.talents().DetailText(10, 1, 2), "null");
    EXPECT_FALSE(lobby.FileExists()) << "opening the lobby writes nothing";
}

TEST(TalentsTest, TheRefundReturnsEverythingSpentAndClearsTheLevels) {
    const SaveData before = Stored(1000);
    LobbyFixture lobby(&before);
    lobby.talents().OnClickTalentButton(0);
    lobby.talents().OnClickBuyButton();  // 150
    lobby.talents().OnClickTalentButton(2);
    lobby.talents().OnClickBuyButton();  // Health level 1: 100
    lobby.talents().OnClickBuyButton();  // Health level 2: 250
    EXPECT_EQ(lobby.talents().curTalent, TalentsEnum::Health) << "the selection survives";
    // 150 + 100 + 250 = 500 has left the bank of 1000, and the same 500 is remembered as spent,
    // which is the sum a refund pays back.
    EXPECT_EQ(GlobalVar::money, 500);
    EXPECT_EQ(GlobalVar::talentMoneySpent, 500);
    EXPECT_EQ(lobby.OnDisk().talentLevel, (std::vector<int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0}));

    // Besides the money, a refund has to clear the levels, the modifiers and the sum spent. If the
    // sum were kept, the second press below would pay another 500.
    lobby.talents().OnClickRefundButton();
    EXPECT_EQ(GlobalVar::money, 1000);
    EXPECT_EQ(GlobalVar::talentMoneySpent, 0);
    EXPECT_EQ(GlobalVar::talentModifs, std::vector<int32_t>(10, 0));
    const SaveData disk = lobby.OnDisk();
    EXPECT_EQ(disk.money, 1000);
    EXPECT_EQ(disk.talentMoneySpent, 0);
    EXPECT_EQ(disk.talentLevel, std::vector<int32_t>(10, 0));
    // Unlike a purchase, a refund puts the selection back on the first talent.
    EXPECT_EQ(lobby.talents().curTalent, TalentsEnum::DamageUp);

    lobby.talents().OnClickRefundButton();  // nothing bought: pays 0 and still saves
    EXPECT_EQ(GlobalVar::money, 1000);
}

TEST(LobbyTest, AFailedWriteKeepsTheBankSaysSoAndTheNextChangeSavesEverything) {
    const SaveData before = Stored(1000);
    LobbyFixture lobby(&before);
    // Set after the fixture is built, because 0 makes the very next write fail and the constructor
    // itself writes the stored record.
    Storage::FailNextWriteAfterForTesting(0);
    // No talent is pressed first, since DamageUp is already selected when the lobby opens.
    lobby.talents().OnClickBuyButton();  // DamageUp for 150; the write fails
    EXPECT_EQ(GlobalVar::money, 850) << "the bank in memory keeps the purchase";
    EXPECT_EQ(lobby.record().talentLevel[0], 1);
    EXPECT_TRUE(NoticeShown(lobby));
    EXPECT_EQ(Text(lobby.ui().notice), lobby.ui().saveFailedText);
    EXPECT_EQ(lobby.OnDisk().money, 1000) << "the previous file is kept whole";

    lobby.armory().OnClickBuyButton(0);  // the pistol for 80; this write works
    const SaveData disk = lobby.OnDisk();
    // 1000 - 150 - 80 = 770: the write stores the whole record, so the purchase whose own write
    // failed reaches the disk with this one.
    EXPECT_EQ(disk.money, 770);
    EXPECT_EQ(disk.talentLevel[0], 1) << "the next write carries the earlier purchase";
    EXPECT_EQ(disk.talentMoneySpent, 150);
    EXPECT_EQ(disk.gunLevel[0], 3);
    EXPECT_FALSE(NoticeShown(lobby)) << "a write that works clears the warning";
}

TEST(LobbyTest, ChangeMoneyPaysExactlyRefusesShortAndAlwaysWrites) {
    LobbyFixture lobby;
    LobbyManager& manager = *LobbyManager::instance.Get();
    // The test sets the bank in memory itself, so the file changes only when ChangeMoney writes
    // it.
    GlobalVar::money = 100;
    EXPECT_TRUE(manager.ChangeMoney(100, MathAction::Minus));
    EXPECT_EQ(GlobalVar::money, 0);
    EXPECT_EQ(lobby.OnDisk().money, 0);
    GlobalVar::money = 99;
    // Memory now holds 99 while the file still holds 0. That difference shows below whether a call
    // wrote: 0 after the refusal, 99 after the change of 0.
    lobby.record().money = 99;
    EXPECT_FALSE(manager.ChangeMoney(100, MathAction::Minus));
    EXPECT_EQ(GlobalVar::money, 99);
    EXPECT_EQ(lobby.OnDisk().money, 0) << "a refused payment writes nothing";
    // Taking away -5 would add 5 to the bank, so the call has to refuse it.
    EXPECT_FALSE(manager.ChangeMoney(-5, MathAction::Minus)) << "a negative price is no gift";
    EXPECT_TRUE(manager.ChangeMoney(0, MathAction::Plus));
    EXPECT_EQ(lobby.OnDisk().money, 99) << "a change of 0 still shows and writes the bank";
    // Adding 10 here would pass the largest 32-bit value by 9 and, with plain wrapping, turn the
    // bank negative.
    GlobalVar::money = INT32_MAX - 1;
    EXPECT_TRUE(manager.ChangeMoney(10, MathAction::Plus));
    EXPECT_EQ(GlobalVar::money, INT32_MAX) << "a full bank stays full, never wraps";
}

TEST(LobbyTest, PanelsOpenAndCloseOnlyThemselvesAndSettingsStoreTheToggle) {
    LobbyFixture lobby;
    LobbyUI& ui = lobby.ui();
    ui.OnClickArmoryButton();
    ui.OnClickArmoryButton();
    EXPECT_TRUE(ui.panelsGO[0]->ActiveSelf()) << "pressed twice it stays open";
    ui.OnClickSettingsButton();
    EXPECT_TRUE(lobby.settings().toggleJoystickFollower) << "a new install: on";
    // The number is the panel's place in panelsGO, where 0 is the armory and 2 the settings.
    ui.OnClickBackButton(2);
    EXPECT_FALSE(ui.panelsGO[2]->ActiveSelf());
    EXPECT_TRUE(ui.panelsGO[0]->ActiveSelf()) << "the settings back button hides only its panel";
    ui.OnClickBackButton(0);

    ui.OnClickSettingsButton();
    GameObject& toggle = lobby.settings().canFollowPointer->gameObject();
    // The tap goes through the input path, and the change is then checked in the panel's flag, in
    // the widget and in the stored setting.
    lobby.Tap(toggle);
    EXPECT_FALSE(lobby.settings().toggleJoystickFollower);
    EXPECT_FALSE(lobby.settings().canFollowPointer->IsOn());
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 1));
    lobby.Tap(toggle);
    EXPECT_TRUE(GameSettings::GetData(SettingsData::Joystickfollower, 1));
}

TEST(LobbyTest, StoredLevelsPastTheTablesAreHeldToTheirTopWithALogLine) {
    // An edited file, or tables cut short in an update: the screens must never read past
    // a table's end.
    const SaveData stored = Stored(0, {80, 1, 1}, 0, {9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 80 is held to 51 and 9 to 5, and the modifier is taken from the held level, giving 25.
    LobbyFixture lobby(&stored);
    EXPECT_EQ(lobby.armory().gunsLevel[0], 51);
    EXPECT_EQ(lobby.talents().talentLevel[0], 5);
    EXPECT_EQ(GlobalVar::talentModifs[0], 25);
    EXPECT_EQ(Text(lobby.gun(0).costText), "MAX");
    // These warnings come up while the scene loads. They are caught because the fixture's log
    // member is constructed before its constructor body runs.
    EXPECT_TRUE(lobby.log.Contains(LogLevel::Warning, "talentLevel[0] was 9"));
    EXPECT_TRUE(lobby.log.Contains(LogLevel::Warning, "gunLevel[0] was 80"));
}

}  // namespace
}  // namespace gw
