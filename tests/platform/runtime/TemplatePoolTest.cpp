#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/TemplatePool.h"

namespace gw {
namespace {

struct Member : Component {
    int id = 0;
    bool ready = false;
};

Template Numbered(int& next) {
    return Template("member",
                    [&next](GameObject& root) { root.AddComponent<Member>().id = next++; });
}

std::vector<int> Ids(std::vector<Member*> members) {
    std::vector<int> ids;
    for (Member* m : members) {
        ids.push_back(m ? m->id : -1);
    }
    return ids;
}

TEST(TemplatePoolTest, FillsUpFrontAndHandsOutTheMemberUsedLongestAgo) {
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("pool");
    int next = 0;
    TemplatePool<Member> pool;
    pool.Fill(runtime, Numbered(next), 3, &parent.transform(), [](Member& m) { m.ready = true; });
    ASSERT_EQ(pool.Size(), 3u);
    pool.ForEach([&](Member& m) {
        EXPECT_TRUE(m.ready) << "every copy is readied before it is handed out";
        EXPECT_EQ(&m.transform().Parent()->gameObject(), &parent) << "copies sit below the pool";
    });
    // A fourth request takes over the first copy again, in play or not.
    EXPECT_EQ(Ids({pool.Take(), pool.Take(), pool.Take(), pool.Take()}),
              (std::vector<int>{0, 1, 2, 0}));

    // Filling again replaces the members; a template without the component adds none.
    pool.Fill(runtime, Template("empty", [](GameObject&) {}), 2, &parent.transform());
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_EQ(pool.Take(), nullptr) << "an empty pool hands out nothing";
}

TEST(TemplatePoolTest, TakeIdleSkipsMembersInPlayAndNeverSteals) {
    Runtime runtime;
    int next = 0;
    TemplatePool<Member> pool;
    pool.Fill(runtime, Numbered(next), 4, nullptr);
    auto idle = [](Member& m) { return !m.ready; };  // `ready` stands for "in play" here
    std::vector<Member*> taken;
    for (int i = 0; i < 4; ++i) {
        Member* m = pool.TakeIdle(idle);
        ASSERT_NE(m, nullptr);
        m->ready = true;
        taken.push_back(m);
    }
    EXPECT_EQ(Ids(taken), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.TakeIdle(idle), nullptr) << "every member is in play: nothing is taken over";

    // Members 2 and 0 come back, in that order. 0 was used longest ago, so it goes first;
    // then 2 is found behind the busy 1, which keeps its turn at the front.
    taken[2]->ready = false;
    taken[0]->ready = false;
    Member* first = pool.TakeIdle(idle);
    ASSERT_NE(first, nullptr);
    first->ready = true;
    Member* second = pool.TakeIdle(idle);
    ASSERT_NE(second, nullptr);
    second->ready = true;
    EXPECT_EQ(Ids({first, second}), (std::vector<int>{0, 2}));
    EXPECT_EQ(pool.TakeIdle(idle), nullptr);
    EXPECT_EQ(pool.At(0)->id, 1) << "the busy member skipped over is next in line";
}

// A page built inside a scene's scope fills its pools once the scope closes; the same page
// built on its own (a layout test) fills them at once. Either way each copy is readied.
TEST(TemplatePoolTest, AFillerFillsAfterTheBuildScopeOrAtOnceOutsideOne) {
    for (const bool scoped : {true, false}) {
        SCOPED_TRACE(scoped ? "inside a build scope" : "outside any build scope");
        Runtime runtime;
        int next = 0;
        TemplatePool<Member> pool;
        size_t sizeWhenBuilt = 99;
        {
            std::optional<Runtime::BuildScope> scope;
            if (scoped) {
                scope.emplace(runtime);
            }
            auto& filler = runtime.CreateObject("pools").AddComponent<PoolFiller>();
            filler.Add([&] {
                pool.Fill(runtime, Numbered(next), 2, nullptr, [](Member& m) { m.ready = true; });
            });
            sizeWhenBuilt = pool.Size();
        }
        EXPECT_EQ(sizeWhenBuilt, scoped ? 0u : 2u);
        ASSERT_EQ(pool.Size(), 2u);
        pool.ForEach([](Member& m) { EXPECT_TRUE(m.ready); });
    }
}

}  // namespace
}  // namespace gw
