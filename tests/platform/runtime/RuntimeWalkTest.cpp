// The step and frame walks call a component only where its class has that callback; the
// classes below check that skipping the others never drops or reorders a real call, through
// inherited overrides, disabling, re-enabling and the re-indexing after removals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

using Journal = std::vector<std::string>;

class Silent : public Component {};

class StepOnly : public Component {
  public:
    StepOnly(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void OnStep() override { journal.push_back(name + ":Step"); }
    Journal& journal;
    std::string name;
};

class FrameOnly : public Component {
  public:
    FrameOnly(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void OnFrame() override { journal.push_back(name + ":Frame"); }
    Journal& journal;
    std::string name;
};

// Inherits its frame callback from the class above and adds a step of its own.
class Both : public FrameOnly {
  public:
    using FrameOnly::FrameOnly;
    void OnStep() override { journal.push_back(name + ":Step"); }
};

TEST(RuntimeWalkTest, OnlyClassesWithACallbackAreCalledAndInCreationOrder) {
    Runtime runtime;
    runtime.clock().targetFrameRate = 50;  // one step per frame
    Journal journal;
    GameObject& a = runtime.CreateObject("a");
    a.AddComponent<Silent>();
    a.AddComponent<StepOnly>(journal, "s");
    GameObject& b = runtime.CreateObject("b");
    auto& f = b.AddComponent<FrameOnly>(journal, "f");
    b.AddComponent<Silent>();
    GameObject& c = runtime.CreateObject("c");
    c.AddComponent<Both>(journal, "b");
    const Journal oneFrame = {"s:Step", "b:Step", "f:Frame", "b:Frame"};

    runtime.RunFrames(1);
    EXPECT_EQ(journal, oneFrame) << "first frame";

    journal.clear();
    f.SetEnabled(false);
    runtime.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"s:Step", "b:Step", "b:Frame"})) << "with f disabled";

    journal.clear();
    f.SetEnabled(true);
    c.SetActive(false);
    c.SetActive(true);
    runtime.RunFrames(1);
    EXPECT_EQ(journal, oneFrame) << "after re-enabling";

    // Removals compact the component list; every bit must follow its component.
    journal.clear();
    runtime.Destroy(a);
    runtime.RunFrames(1);
    journal.clear();
    GameObject& d = runtime.CreateObject("d");
    d.AddComponent<Silent>();
    d.AddComponent<StepOnly>(journal, "s2");
    runtime.RunFrames(1);
    EXPECT_EQ(journal, (Journal{"b:Step", "s2:Step", "f:Frame", "b:Frame"})) << "after a removal";
}

}  // namespace
}  // namespace gw
