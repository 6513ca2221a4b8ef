// The settings panel's sound and music toggles: stored under their own keys the moment they
// are tapped, read back when the panel opens, heard at once, and the joystick's key left alone.

#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "game/lobby/LobbyTestSupport.h"
#include "lobby/LobbyUI.h"
#include "lobby/SettingsUI.h"
#include "platform/runtime/Entity.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Toggle.h"

namespace gw {
namespace {

TEST(SoundSettingsTest, TheTogglesStoreTheirKeysAtOnceAndShowWhatIsStored) {
    test::LobbyFixture lobby;
    LobbyUI& ui = lobby.ui();
    ui.OnClickSettingsButton();
    SettingsUI& settings = lobby.settings();
    ASSERT_TRUE(settings.sound.Get() && settings.music.Get());
    EXPECT_TRUE(settings.sound->IsOn()) << "a new install plays sound";
    EXPECT_TRUE(settings.music->IsOn()) << "a new install plays music";

    const int joystick = Preferences::GetInt("Joystickfollower", -1);
    Entity listener;
    int changes = 0;
    GameSettings::OnAudioChanged.Subscribe(listener, [&changes] { ++changes; });
    lobby.Tap(settings.sound->gameObject());
    EXPECT_FALSE(settings.sound->IsOn());
    EXPECT_FALSE(GameSettings::SoundOn());
    EXPECT_TRUE(GameSettings::MusicOn()) << "one toggle changed both";
    lobby.Tap(settings.music->gameObject());
    EXPECT_FALSE(GameSettings::MusicOn());
    EXPECT_EQ(changes, 2) << "the sound did not hear the change at once";

    Preferences::Reload();  // a restart reads only what reached the disk
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Joystickfollower", -1), joystick)
        << "the joystick's key changed";
    ui.OnClickBackButton(2);
    ui.OnClickSettingsButton();
    EXPECT_FALSE(settings.sound->IsOn()) << "the panel shows the stored value";
    EXPECT_FALSE(settings.music->IsOn());
    EXPECT_TRUE(settings.canFollowPointer->IsOn());

    lobby.Tap(settings.sound->gameObject());
    EXPECT_TRUE(GameSettings::SoundOn());
    EXPECT_FALSE(GameSettings::MusicOn());
    lobby.Tap(settings.music->gameObject());  // as a new install, for the tests after this one
}

}  // namespace
}  // namespace gw
