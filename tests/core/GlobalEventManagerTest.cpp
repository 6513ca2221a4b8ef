/*
 * Checks who hears the game's static events, and in what order, as battles come and go. Listener
 * components subscribe when they start and write to a shared journal, which the test compares with
 * the expected lines. Loading the battle scene again replaces the listeners, whose subscriptions
 * must then fall silent although nobody removed them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

std::vector<std::string> journal;

// Subscribes at start, as the battle's listeners do, and never unsubscribes.
class Listener : public Component {
  public:
    Listener(std::string name, int battle) : name_(std::move(name)), battle_(battle) {}
    void OnStart() override {
        // The callbacks hold a copy of the tag and not the component, so a line can be written
        // without touching the listener.
        const std::string tag = name_ + "#" + std::to_string(battle_);
        GlobalEventManager::OnPlayerDead.Subscribe(*this,
                                                   [tag] { journal.push_back(tag + " dead"); });
        GlobalEventManager::OnLevelComplete.Subscribe(
            *this, [tag] { journal.push_back(tag + " complete"); });
    }

  private:
    std::string name_;
    int battle_;
};

TEST(GlobalEventManagerTest, RaisesInSubscriptionOrderAndSkipsListenersOfEarlierBattles) {
    journal.clear();
    GlobalEventManager::PlayerTakeDamage();  // nobody listens: nothing happens
    GlobalEventManager::PlayerLevelUp();
    GlobalEventManager::LevelUIUpdate();
    GlobalEventManager::SizeAbilityModifBuff();
    GlobalEventManager::ReducesCDModifBuff();

    Runtime runtime;
    int battle = 0;
    runtime.RegisterScene(1, "battle", [&](Runtime& rt) {
        // Counts how often the scene is built, so "#1" or "#2" in a line shows which battle its
        // listener belongs to.
        ++battle;
        rt.CreateObject("EnemyManager").AddComponent<Listener>("enemies", battle);
        rt.CreateObject("LevelUI").AddComponent<Listener>("hud", battle);
        rt.CreateObject("Player").AddComponent<Listener>("player", battle);
    });

    runtime.LoadScene(1);
    // Listeners subscribe in OnStart, so a frame must run before an event is raised.
    runtime.RunFrames(1);
    GlobalEventManager::PlayerDead();
    GlobalEventManager::LevelComplete();
    EXPECT_EQ(journal, (std::vector<std::string>{"enemies#1 dead", "hud#1 dead", "player#1 dead",
                                                 "enemies#1 complete", "hud#1 complete",
                                                 "player#1 complete"}));

    journal.clear();
    runtime.LoadScene(1);
    runtime.RunFrames(1);
    GlobalEventManager::PlayerDead();
    EXPECT_EQ(journal, (std::vector<std::string>{"enemies#2 dead", "hud#2 dead", "player#2 dead"}));
    // Three and not six: the subscriptions of the first battle are gone from the list, not just
    // skipped.
    EXPECT_EQ(GlobalEventManager::OnPlayerDead.ListenerCount(), 3u);

    // A listener removed in the middle of a battle is no longer heard either.
    journal.clear();
    runtime.Destroy(*runtime.FindObject("LevelUI"));
    // The frame lets the destruction take effect before the event is raised.
    runtime.RunFrames(1);
    GlobalEventManager::LevelComplete();
    EXPECT_EQ(journal, (std::vector<std::string>{"enemies#2 complete", "player#2 complete"}));
}

}  // namespace
}  // namespace gw
