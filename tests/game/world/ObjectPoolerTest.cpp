// The tagged pool: copies reused first in, first out; hiding keeps the order; mistakes in
// tags and sizes are warnings, never crashes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "world/ObjectPooler.h"

namespace gw {
namespace {

Template Spark() {
    return Template("Spark", [](GameObject&) {});
}

ObjectPooler& MakePooler(Runtime& runtime, std::vector<ObjectPooler::Pool> pools) {
    // The pools are assigned while the build scope is still open, and the tests read
    // poolDictionary right after the return with no frame run. The pooler therefore has to build
    // its copies from this list by the time the scope closes.
    Runtime::BuildScope scope(runtime);
    auto& pooler = runtime.CreateObject("Pooler").AddComponent<ObjectPooler>();
    pooler.pools = std::move(pools);
    return pooler;
}

TEST(ObjectPoolerTest, TheFourthRequestOfAPoolOfThreeTakesTheFirstCopyAgain) {
    Runtime runtime;
    ObjectPooler& pooler = MakePooler(runtime, {{"spark", Spark(), 3}, {"smoke", Spark(), 2}});
    EXPECT_EQ(ObjectPooler::Instance.Get(), &pooler);
    ASSERT_EQ(pooler.poolDictionary.at("spark").Size(), 3u);
    EXPECT_NE(runtime.FindObject("spark"), nullptr) << "the copies live under the tag's object";
    // Keeps the copies in request order, so got[0] is the one that has been out longest.
    std::vector<GameObject*> got;
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = pooler.SpawnFromPool("spark", {float(i), 0.0f, 0.0f}, Quat());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->ActiveSelf());
        got.push_back(copy);
    }
    // Three requests have used all three copies, so the queue is back at got[0]. Taking it again
    // leaves got[1] next in line.
    GameObject* fourth = pooler.SpawnFromPool("spark", {9.0f, 1.0f, 2.0f}, Quat());
    EXPECT_EQ(fourth, got[0]) << "reused even though it still shows";
    EXPECT_EQ(fourth->transform().Position(), (Vec3{9.0f, 1.0f, 2.0f}));

    // Hiding leaves hidden copies hidden and the queue's order as it was.
    GameObject* smoke = pooler.SpawnFromPool("smoke", {}, Quat());
    // This copy is both hidden already and next in line, so hiding the pools must neither show it
    // again nor move it.
    got[1]->SetActive(false);
    pooler.HideAllObjectsInPools();
    for (GameObject* copy : got) {
        EXPECT_FALSE(copy->ActiveSelf());
    }
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_EQ(pooler.SpawnFromPool("spark", {}, Quat()), got[1]) << "the order is unchanged";
}

TEST(ObjectPoolerTest, UnknownTagsEmptyPoolsAndRepeatedTagsAreWarnings) {
    Runtime runtime;
    // The capture has to exist before MakePooler, since the repeated tag is reported while the
    // pools are built.
    LogCapture log;
    ObjectPooler& pooler =
        MakePooler(runtime, {{"spark", Spark(), 2}, {"spark", Spark(), 5}, {"none", Spark(), 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool with tag spark is listed more than once"));
    EXPECT_EQ(pooler.poolDictionary.at("spark").Size(), 2u) << "the first pool keeps the tag";

    // Drops the messages from the build, so the size of 1 below counts just what the request
    // logged.
    log.Clear();
    EXPECT_EQ(pooler.SpawnFromPool("nope", {}, Quat()), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "Pool with tag nope doesn't exist.");
    GameObject* first = pooler.SpawnFromPool("spark", {}, Quat());
    EXPECT_NE(first, nullptr) << "the pools are unchanged by the bad request";

    log.Clear();
    // The tag is known here but its pool has size 0, so the request finds no copy to reuse and
    // gives null with exactly one warning.
    EXPECT_EQ(pooler.SpawnFromPool("none", {}, Quat()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "an empty pool gives nothing";
    log.Clear();
    pooler.HideAllObjectInPool("nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool with tag nope doesn't exist."));
    EXPECT_TRUE(first->ActiveSelf()) << "hiding an unknown tag hides nothing";
    pooler.HideAllObjectsInPools();
    EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
}  // namespace gw
