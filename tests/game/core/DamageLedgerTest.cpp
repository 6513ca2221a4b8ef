// The damage ledger: sources by name, and every way of hurting an enemy counting its damage
// and kills under the right source.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DamageLedger.h"
#include "core/GlobalVar.h"
#include "enemies/Debuff.h"
#include "game/enemies/EnemyTestSupport.h"

namespace gw {
namespace {

TEST(DamageLedgerTest, SourcesAreRegisteredOnceAndAFullLedgerCountsUnderOther) {
    DamageLedger ledger;
    EXPECT_EQ(ledger.Name(DamageSource::Other), "other");
    EXPECT_EQ(ledger.Name(DamageSource::Burn), "burn");
    const DamageSource pistol = ledger.Register("Pistol");
    EXPECT_EQ(ledger.Register("Pistol"), pistol) << "a known name keeps its id";
    EXPECT_NE(ledger.Register("Knives"), pistol);
    EXPECT_EQ(ledger.Register(""), DamageSource::Other);
    const std::string longName(80, 'x');
    const DamageSource cut = ledger.Register(longName);
    EXPECT_EQ(ledger.Name(cut).size(), DamageLedger::kMaxName);
    EXPECT_EQ(ledger.Register(longName), cut) << "a long name finds its cut line again";

    while (ledger.Lines().size() < DamageLedger::kMaxSources) {
        ledger.Register("source" + std::to_string(ledger.Lines().size()));
    }
    EXPECT_EQ(ledger.Register("one too many"), DamageSource::Other);
    ledger.Record(static_cast<DamageSource>(200), 7, true);  // an id nobody handed out
    EXPECT_EQ(ledger.LineOf(DamageSource::Other).damage, 7);
    EXPECT_EQ(ledger.LineOf(DamageSource::Other).kills, 1);

    ledger.Record(pistol, 10, false);
    ledger.Record(pistol, 5, true);
    EXPECT_EQ(ledger.LineOf(pistol).damage, 15);
    EXPECT_EQ(ledger.LineOf(pistol).hits, 2);
    EXPECT_EQ(ledger.TotalDamage(), 22);
    EXPECT_EQ(ledger.TotalKills(), 2);
    ledger.ClearNumbers();
    EXPECT_EQ(ledger.TotalDamage(), 0);
    EXPECT_EQ(ledger.Register("Pistol"), pistol) << "a new battle keeps the names";
}

TEST(DamageLedgerTest, EveryHitOnAnEnemyCountsUnderItsSource) {
    test::ResetBattleStatics();
    test::BattleRig rig;  // its set-up clears the numbers of earlier battles
    DamageLedger& ledger = DamageLedger::Battle();
    EXPECT_EQ(ledger.TotalDamage(), 0);
    const DamageSource knives = ledger.Register("Knives");

    Enemy& plain = rig.Spawn(test::TestKind(100), {14.0f, 0.0f, 0.0f});
    plain.TakeDamage(30, TypeDamage::Default);                      // names no source
    plain.TakeDamage(30, TypeDamage::Default, 2.0f, 0.1f, knives);  // knock-back form
    plain.TakeDamage(50, TypeDamage::Default, knives);              // the kill
    plain.TakeDamage(50, TypeDamage::Default, knives);              // on a dead enemy: nothing
    EXPECT_EQ(ledger.LineOf(DamageSource::Other).damage, 30);
    EXPECT_EQ(ledger.LineOf(DamageSource::Other).kills, 0);
    EXPECT_EQ(ledger.LineOf(knives).damage, 80);
    EXPECT_EQ(ledger.LineOf(knives).hits, 2);
    EXPECT_EQ(ledger.LineOf(knives).kills, 1);

    // A boss's own intake passes the source on, and the damage-up modifier is counted.
    GlobalVar::damageUpModifBuff = 50.0f;
    Enemy& boss = rig.Spawn(test::TestKind(1000, true), {14.0f, 0.0f, 4.0f});
    boss.TakeDamage(10, TypeDamage::Default, 1.0f, 0.1f, knives);
    EXPECT_EQ(ledger.LineOf(knives).damage, 95);
    GlobalVar::damageUpModifBuff = 0.0f;

    // A burn ticks under "burn".
    Enemy& burning = rig.Spawn(test::TestKind(1000), {14.0f, 0.0f, -4.0f});
    std::make_shared<CocktailDebuff>(5)->Apply(burning);
    rig.Frames(60);
    EXPECT_GT(ledger.LineOf(DamageSource::Burn).damage, 0);
    EXPECT_EQ(ledger.LineOf(DamageSource::Burn).damage % 5, 0);
    EXPECT_EQ(ledger.TotalKills(), GlobalVar::levelKills);
}

}  // namespace
}  // namespace gw
