#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "core/GameSettings.h"
#include "platform/storage/Preferences.h"

namespace gw {
namespace {

TEST(GameSettingsTest, JoystickFollowerDefaultsOnAndPersistsAcrossARestart) {
    test::TempDataFolder folder;
    EXPECT_EQ(SettingsKey(SettingsData::Joystickfollower), "Joystickfollower");
    EXPECT_TRUE(GameSettings::GetData(SettingsData::Joystickfollower, 1)) << "fresh install";
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 0));

    GameSettings::SaveData(SettingsData::Joystickfollower, false);
    Preferences::Reload();  // a restart reads only what reached the disk
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 1));
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", -1), 0);

    GameSettings::SaveData(SettingsData::Joystickfollower, true);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", -1), 1);

    // Any stored value above 0 reads as on.
    GameSettings::SaveData(SettingsData::Joystickfollower, 7);
    Preferences::Reload();
    EXPECT_TRUE(GameSettings::GetData(SettingsData::Joystickfollower, 0));
    GameSettings::SaveData(SettingsData::Joystickfollower, -3);
    Preferences::Reload();
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 1));
}

}  // namespace
}  // namespace gw
