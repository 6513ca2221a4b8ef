/*
 * Checks that HandleRing works as a rotating queue: a take returns the front member and moves it
 * to the back, and a destroyed member keeps its place but reads as null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/HandleRing.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

struct Member : Component {
    int id = 0;
};

TEST(HandleRingTest, TakesTheOldestFirstGrowsAtTheBackAndSurvivesEmptiness) {
    Runtime runtime;
    HandleRing<Member> ring;
    EXPECT_EQ(ring.TakeFrontToBack(), nullptr) << "an empty pool hands out nothing";

    std::vector<Member*> members;
    for (int i = 0; i < 4; ++i) {
        members.push_back(&runtime.CreateObject("m").AddComponent<Member>());
        members.back()->id = i;
    }
    ring.PushBack(*members[0]);
    ring.PushBack(*members[1]);
    ring.PushBack(*members[2]);
    EXPECT_EQ(ring.TakeFrontToBack()->id, 0);
    // Growing while in use: the newcomer waits behind every member already in the queue.
    ring.PushBack(*members[3]);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        // The queue is 1, 2, 0, 3 here, so the fifth take meets 1 again and leaves 2, 0, 3, 1.
        order.push_back(ring.TakeFrontToBack()->id);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3, 1}));

    // Member 2 is at the front now, which is why slot 0 is the one that reads null below.
    runtime.Destroy(members[2]->gameObject());
    runtime.RunFrames(1);
    ASSERT_EQ(ring.Size(), 4u);
    EXPECT_EQ(ring.At(0), nullptr) << "a destroyed member reads as gone, not dangling";
    EXPECT_EQ(ring.At(1)->id, 0);
}

}  // namespace
}  // namespace gw
