#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/PublisherSdk.h"

namespace gw {
namespace {

TEST(PublisherSdkTest, ReadyListenersRunOnceInOrderAndLateOnesAtOnce) {
    LocalPublisherApi api;
    std::string heard;
    api.AddReadyListener([&] { heard += "a"; });
    api.AddReadyListener([&] {
        heard += "b";
        // Subscribing from inside a ready call: the SDK is ready, so it runs at once.
        api.AddReadyListener([&] { heard += "c"; });
    });
    EXPECT_FALSE(api.IsReady());
    EXPECT_EQ(heard, "") << "nothing is told before the SDK initialises";

    api.Initialize();
    EXPECT_TRUE(api.IsReady());
    EXPECT_EQ(heard, "abc");

    api.Initialize();
    EXPECT_EQ(heard, "abc") << "a second initialise tells nobody again";
    EXPECT_EQ(api.InitializeCount(), 2);

    api.AddReadyListener([&] { heard += "d"; });
    EXPECT_EQ(heard, "abcd") << "a listener added once ready runs at once";
}

}  // namespace
}  // namespace gw
