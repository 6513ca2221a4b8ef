/*
 * Checks that settings reach the disk under the right keys and read back as on or off. Each test
 * works in its own temporary folder, which stands for a fresh install, and Preferences::Reload
 * plays the part of a restart by dropping what is only in memory. The last test covers the notice
 * sent when sound or music changes.
 */
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "core/GameSettings.h"
#include "platform/runtime/Entity.h"
#include "platform/storage/Preferences.h"

namespace gw {
namespace {

TEST(GameSettingsTest, JoystickFollowerDefaultsOnAndPersistsAcrossARestart) {
    test::TempDataFolder folder;
    EXPECT_EQ(SettingsKey(SettingsData::Joystickfollower), "Joystickfollower");
    // The second argument is the answer used when nothing is stored, so on an empty folder 1 reads
    // as on and 0 as off.
    EXPECT_TRUE(GameSettings::GetData(SettingsData::Joystickfollower, 1)) << "fresh install";
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 0));

    GameSettings::SaveData(SettingsData::Joystickfollower, false);
    Preferences::Reload();  // a restart reads only what reached the disk
    EXPECT_FALSE(GameSettings::GetData(SettingsData::Joystickfollower, 1));
    // The fallback of -1 tells a stored 0 from a missing key.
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

TEST(GameSettingsTest, SoundAndMusicTogglesAreStoredUnderTheirOwnKeysAndReadBack) {
    test::TempDataFolder folder;
    EXPECT_EQ(SettingsKey(SettingsData::Sound), "Sound");
    EXPECT_EQ(SettingsKey(SettingsData::Music), "Music");
    EXPECT_TRUE(GameSettings::SoundOn()) << "a fresh install plays sound";
    EXPECT_TRUE(GameSettings::MusicOn()) << "a fresh install plays music";
    // Stored as off so that the loop can notice a sound or music setter that writes to this key.
    GameSettings::SaveData(SettingsData::Joystickfollower, false);

    struct Case {
        bool sound, music;
    };
    // All four pairs are tried, so a setter that wrote the other one's key would show up. The
    // order also turns each setting off and on again.
    for (const Case c :
         {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        GameSettings::SetSound(c.sound);
        GameSettings::SetMusic(c.music);
        Preferences::Reload();  // a restart reads only what reached the disk
        EXPECT_EQ(GameSettings::SoundOn(), c.sound);
        EXPECT_EQ(GameSettings::MusicOn(), c.music);
        EXPECT_EQ(Preferences::GetInt("Sound", -1), c.sound ? 1 : 0);
        EXPECT_EQ(Preferences::GetInt("Music", -1), c.music ? 1 : 0);
        EXPECT_EQ(Preferences::GetInt("Joystickfollower", -1), 0)
            << "the sound settings touched the joystick's key";
    }
}

TEST(GameSettingsTest, ChangingASoundSettingIsHeardAtOnce) {
    test::TempDataFolder folder;
    Entity listener;
    int heard = 0;
    GameSettings::OnAudioChanged.Subscribe(listener, [&heard] { ++heard; });
    // A fresh folder reads both settings as on, so each call here is a real change. What a
    // repeated equal value does is not tested.
    GameSettings::SetSound(false);
    GameSettings::SetMusic(false);
    GameSettings::SaveData(SettingsData::Joystickfollower, true);
    EXPECT_EQ(heard, 2) << "only the sound and music settings raise the change";
}

}  // namespace
}  // namespace gw
