#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "abilities/BuffController.h"
#include "abilities/MoneyBuff.h"
#include "abilities/TalentRecoveryBuff.h"
#include "core/GlobalVar.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

using abilitytest::FakeBuff;

// "A3": a letter for the kind and a number. Built by appending: GCC 12 at -O3 warns
// falsely about a literal + std::to_string.
std::string Name(char kind, int i) {
    std::string name(1, kind);
    name += std::to_string(i);
    return name;
}

// A controller with ten active, nine passive stand-ins, three gun upgrades made from
// templates as a battle makes them, and the two real fillers.
struct Board {
    Board() {
        Runtime::BuildScope scope(runtime);
        GameObject& root = runtime.CreateObject("Abilities");
        controller = &root.AddComponent<BuffController>();
        // Loaded gun upgrades become children of this object. It is the controller's own, which
        // the last test relies on when it compares parents.
        controller->gunBuffsParent = root;
        for (int i = 0; i < 10; ++i) {
            active.push_back(&Make(root, Name('A', i), BuffType::Active));
            // The order of these lists is the candidate order: a draw of a single card gives A0,
            // the first active.
            controller->active.emplace_back(*active.back());
        }
        for (int i = 0; i < 9; ++i) {
            passive.push_back(&Make(root, Name('P', i), BuffType::Passive));
            controller->passive.emplace_back(*passive.back());
        }
        money = &runtime.CreateObject("Money", &root.transform()).AddComponent<MoneyBuff>();
        money->buffType = BuffType::Other;
        money->descriptions = {"Gives +{value} money"};
        recovery = &runtime.CreateObject("TalentRecovery", &root.transform())
                        .AddComponent<TalentRecoveryBuff>();
        recovery->buffType = BuffType::Other;
        // The recovery filler is set to tick with a 4 s cooldown, the number the ticking test
        // reads back once the talent has switched it on.
        recovery->needWorking = true;
        recovery->cooldown = 4.0f;
        controller->others = {Handle<Buff>(*money), Handle<Buff>(*recovery)};
    }

    FakeBuff& Make(GameObject& root, const std::string& name, BuffType kind) {
        auto& buff = runtime.CreateObject(name, &root.transform()).AddComponent<FakeBuff>();
        buff.abilityTitle = name;
        buff.buffType = kind;
        return buff;
    }

    void LoadGuns(int count = 3) {
        std::vector<Template> templates;
        for (int i = 0; i < count; ++i) {
            const std::string name = Name('G', i);
            // The name is captured by value, because the templates run in the load below, after
            // the loop's own string is gone.
            templates.emplace_back(name, [name](GameObject& root) {
                auto& gun = root.AddComponent<FakeBuff>();
                gun.abilityTitle = name;
                gun.buffType = BuffType::Gun;
            });
        }
        controller->LoadNewBuffs(templates);
        // The old pointers lead to upgrades the load has replaced, so the list is filled again
        // from the controller's handles. A test must not keep a gun pointer across a load.
        guns.clear();
        for (const Handle<Buff>& g : controller->guns) {
            guns.push_back(g.Get());
        }
    }

    // Goes through the controller, so slots fill and levels rise as they do when a card is chosen.
    void Take(Buff& buff, int times = 1) {
        for (int i = 0; i < times; ++i) {
            controller->ActivateBuff(buff);
        }
    }
    // Writes the level directly and takes no slot: after this the lines can still be empty while
    // none of these abilities can be dealt.
    void MaxAll(const std::vector<Buff*>& buffs) {
        for (Buff* b : buffs) {
            b->level = controller->maxLevel;
        }
    }
    template <class T>
    static std::vector<Buff*> AsBuffs(const std::vector<T*>& list) {
        // A vector of derived pointers does not convert to a vector of base pointers, so the
        // pointers are copied and converted one by one.
        return {list.begin(), list.end()};
    }

    // The runtime owns the objects behind the raw pointers below. Being declared first, it is
    // destroyed last, so they stay valid while the board is taken down.
    Runtime runtime;
    BuffController* controller = nullptr;
    std::vector<FakeBuff*> active;
    std::vector<FakeBuff*> passive;
    std::vector<Buff*> guns;
    MoneyBuff* money = nullptr;
    TalentRecoveryBuff* recovery = nullptr;
};

TEST(CardDraw, SituationsOverSeededRuns) {
    // The situations hold functions instead of ready sets, because each seed gets a new board with
    // new objects. Seven situations with 60 seeds make 420 boards.
    struct Situation {
        const char* name;
        std::function<void(Board&)> arrange;
        // The abilities that may appear besides the money filler.
        std::function<std::set<const Buff*>(Board&)> allowed;
        int moneyCards;  // exact number of money cards in every set
    };
    const std::vector<Situation> situations = {
        {"empty slots: every ability and gun card on offer", [](Board&) {},
         [](Board& b) {
             std::set<const Buff*> s(b.active.begin(), b.active.end());
             s.insert(b.passive.begin(), b.passive.end());
             s.insert(b.guns.begin(), b.guns.end());
             return s;
         },
         0},
        {"full active line: only the six taken actives may rise",
         [](Board& b) {
             // Six takes fill the active line. A6 to A9 drop out of the draw, which leaves 6 + 9 +
             // 3 = 18 candidates.
             for (int i = 0; i < 6; ++i) {
                 b.Take(*b.active[static_cast<size_t>(i)]);
             }
         },
         [](Board& b) {
             std::set<const Buff*> s(b.active.begin(), b.active.begin() + 6);
             s.insert(b.passive.begin(), b.passive.end());
             s.insert(b.guns.begin(), b.guns.end());
             return s;
         },
         0},
        {"everything at level 4: three money cards",
         [](Board& b) {
             b.MaxAll(Board::AsBuffs(b.active));
             b.MaxAll(Board::AsBuffs(b.passive));
             b.MaxAll(b.guns);
         },
         [](Board&) { return std::set<const Buff*>{}; }, 3},
        {"only gun cards left: the three upgrades",
         [](Board& b) {
             b.MaxAll(Board::AsBuffs(b.active));
             b.MaxAll(Board::AsBuffs(b.passive));
         },
         [](Board& b) { return std::set<const Buff*>(b.guns.begin(), b.guns.end()); }, 0},
        {"two candidates: both and one money card",
         [](Board& b) {
             b.MaxAll(Board::AsBuffs(b.active));
             b.MaxAll(Board::AsBuffs(b.passive));
             // One upgrade at the highest level leaves two for three places, so 3 - 2 = 1 card is
             // money.
             b.guns[0]->level = 4;
         },
         [](Board& b) {
             return std::set<const Buff*>{b.guns[1], b.guns[2]};
         },
         1},
        {"one candidate: it and two money cards",
         [](Board& b) {
             b.MaxAll(Board::AsBuffs(b.active));
             b.MaxAll(Board::AsBuffs(b.passive));
             b.guns[0]->level = 4;
             b.guns[1]->level = 4;
         },
         [](Board& b) { return std::set<const Buff*>{b.guns[2]}; }, 2},
        {"full lines at level 4 with new abilities left: money",
         [](Board& b) {
             // Each take fills a slot before the level is raised by hand. A6 to A9 and P6 to P8
             // are still at level 0, but with both lines full there is no slot for them, so they
             // may not be dealt.
             for (int i = 0; i < 6; ++i) {
                 b.Take(*b.active[static_cast<size_t>(i)]);
                 b.Take(*b.passive[static_cast<size_t>(i)]);
                 b.active[static_cast<size_t>(i)]->level = 4;
                 b.passive[static_cast<size_t>(i)]->level = 4;
             }
             b.MaxAll(b.guns);
         },
         [](Board&) { return std::set<const Buff*>{}; }, 3},
    };

    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            abilitytest::ResetAbilityStatics(seed);
            Board board;
            board.LoadGuns();
            situation.arrange(board);
            // Asked only after the guns are loaded and the board arranged, because the sets hold
            // pointers to this board's objects.
            const std::set<const Buff*> allowed = situation.allowed(board);
            const std::vector<Buff*> cards = board.controller->ReturnRandomBuffs(3);
            ASSERT_EQ(cards.size(), 3u);
            int money = 0;
            std::set<const Buff*> distinct;
            for (size_t place = 0; place < cards.size(); ++place) {
                const Buff* card = cards[place];
                ASSERT_NE(card, nullptr);
                // Money may fill several places of one set, so it is counted and skipped before
                // the check against duplicates.
                if (card == board.money) {
                    ++money;
                    continue;
                }
                EXPECT_TRUE(allowed.count(card)) << card->abilityTitle << " is not on offer";
                EXPECT_TRUE(distinct.insert(card).second)
                    << card->abilityTitle << " shown twice in one set";
                EXPECT_LT(card->level, board.controller->maxLevel);
            }
            EXPECT_EQ(money, situation.moneyCards) << "seed " << seed;
            if (situation.moneyCards == 2) {
                EXPECT_EQ(cards[2], board.money) << "one candidate never reaches the third card";
            }
        }
    }
}

TEST(CardDraw, EveryCandidateComesUpOverManyDraws) {
    // Seeded once, so the 2000 draws run on from one another and give the same counts each time.
    // No card is taken in between, so the candidates stay the same.
    abilitytest::ResetAbilityStatics(11);
    Board board;
    board.LoadGuns();
    std::map<std::string, int> counts;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        for (const Buff* card : board.controller->ReturnRandomBuffs(3)) {
            ++counts[card->abilityTitle];
        }
    }
    // 22 candidates, 3 places: about 273 appearances each; no weighting by kind.
    ASSERT_EQ(counts.size(), 22u);
    for (const auto& [title, n] : counts) {
        // 2000 × 3 / 22 is about 273, with a standard deviation near 15. The bounds of 200 and 350
        // lie almost five deviations away, wide enough for chance but not for a candidate favoured
        // by half.
        EXPECT_GT(n, 200) << title;
        EXPECT_LT(n, 350) << title;
    }
}

TEST(CardDraw, OneCardKeepsTheOrderAndNoneIsEmpty) {
    abilitytest::ResetAbilityStatics();
    Board board;
    board.LoadGuns();
    const std::vector<Buff*> one = board.controller->ReturnRandomBuffs(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], board.active[0]) << "the first candidate in kind-and-array order";
    EXPECT_TRUE(board.controller->ReturnRandomBuffs(0).empty());
}

TEST(AbilitySlots, TakingFillsSlotsInOrderAndOnlyLinesTakeThem) {
    abilitytest::ResetAbilityStatics();
    Board board;
    board.LoadGuns();
    BuffController& c = *board.controller;
    // A4 is taken before A1 so that the order of the slots differs from the order of the array.
    // The three takes of A1 use one slot and bring it to level 3.
    board.Take(*board.active[4]);
    board.Take(*board.active[1], 3);
    board.Take(*board.passive[2], 2);
    board.Take(*board.guns[0]);
    board.Take(*board.money);
    EXPECT_EQ(c.activeSlots, 2);
    EXPECT_EQ(c.passiveSlots, 1);
    ASSERT_EQ(c.activeBuffsOnPlayer.size(), 2u);
    EXPECT_EQ(c.activeBuffsOnPlayer[0].Get(), board.active[4]) << "the slot is the order taken";
    EXPECT_EQ(c.activeBuffsOnPlayer[1].Get(), board.active[1]);
    EXPECT_EQ(board.active[1]->level, 3);
    EXPECT_EQ(board.guns[0]->level, 1) << "a gun upgrade rises without a slot";
    EXPECT_EQ(board.money->level, 0) << "the filler is never used up";

    // The chest only raises what was taken.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The seeds vary the pick among the three abilities in the lines. The gun upgrade at level
        // 1 could still rise, yet it must not come up, because it has no slot.
        GlobalVar::SetSeed(seed);
        GlobalVar::Init();
        const Buff* pick = c.ReturnRandomUpgradableBuff();
        EXPECT_TRUE(pick == board.active[4] || pick == board.active[1] || pick == board.passive[2])
            << pick->abilityTitle;
    }
    board.active[4]->level = 4;
    board.active[1]->level = 4;
    board.passive[2]->level = 4;
    // Money comes back even though the gun upgrade is only at level 1, so the result is not null
    // when the lines have nothing to raise.
    EXPECT_EQ(c.ReturnRandomUpgradableBuff(), board.money) << "nothing left to raise: money";

    c._Reset();
    EXPECT_EQ(c.activeSlots, 0);
    EXPECT_EQ(c.passiveSlots, 0);
    EXPECT_TRUE(c.activeBuffsOnPlayer.empty());
    EXPECT_EQ(board.active[1]->level, 0);
    EXPECT_EQ(board.guns[0]->level, 1) << "the gun upgrades are replaced, not reset";
}

TEST(AbilitySlots, WorkOnTicksTakenAbilitiesAndTheSwitchedOnTalent) {
    for (const int talent : {0, 12}) {
        SCOPED_TRACE(testing::Message() << "Recovery talent " << talent);
        abilitytest::ResetAbilityStatics();
        // Written after the statics are reset, since the reset clears the talents.
        GlobalVar::talentRecoveryBuff = talent;
        Board board;
        {
            Runtime::BuildScope scope(board.runtime);
            board.runtime.CreateObject("Ticker").AddComponent<abilitytest::Ticker>().controller =
                board.controller;
        }
        board.controller->_Reset();
        board.LoadGuns();
        // The third ability, A2, is made ready to tick but never taken, so its count of 0 can only
        // come from its not being in a slot.
        for (FakeBuff* b : {board.active[0], board.passive[0], board.active[2]}) {
            b->needWorking = true;
            b->cooldown = 1.0f;
        }
        // Ticking is switched on for the upgrade too; its silence then shows that the controller
        // leaves guns out, not that this one had nothing to do.
        board.guns[0]->needWorking = true;
        board.Take(*board.active[0]);
        board.Take(*board.passive[0]);
        board.Take(*board.guns[0]);
        board.runtime.RunFrames(1);
        EXPECT_EQ(board.active[0]->fired, 1) << "fires in the first frame after the card";
        EXPECT_EQ(board.passive[0]->fired, 1);
        EXPECT_EQ(board.active[2]->fired, 0) << "not taken: not ticked";
        EXPECT_EQ(static_cast<FakeBuff*>(board.guns[0])->fired, 0) << "gun upgrades never tick";
        EXPECT_EQ(board.recovery->level, talent > 0 ? 4 : 0);
        // The full 4 s after one frame means that the cooldown was set in that frame; one set
        // earlier would already have lost the frame's time.
        EXPECT_NEAR(board.recovery->CurCooldown(), talent > 0 ? 4.0f : 0.0f, 1e-6f);
        board.controller->_Reset();
        EXPECT_EQ(board.recovery->level, 0) << "the death switches the talent off";
    }
}

TEST(AbilitySlots, GunUpgradesAreReplacedByTheNextLoad) {
    abilitytest::ResetAbilityStatics();
    Board board;
    board.LoadGuns();
    // The handle is copied because the second load replaces the list it comes from. It tests false
    // once its object is destroyed, where a raw pointer would dangle.
    const Handle<Buff> first = board.controller->guns[0];
    board.LoadGuns(2);
    board.runtime.RunFrames(1);
    EXPECT_FALSE(first) << "the old upgrade objects are destroyed";
    // The second load brings two upgrades where there were three, so a load that added to the old
    // list would show five here.
    EXPECT_EQ(board.controller->guns.size(), 2u);
    for (const Handle<Buff>& g : board.controller->guns) {
        ASSERT_TRUE(g);
        EXPECT_EQ(g->level, 0);
        EXPECT_EQ(g->transform().Parent(), &board.controller->gameObject().transform());
    }
}

}  // namespace
}  // namespace gw
