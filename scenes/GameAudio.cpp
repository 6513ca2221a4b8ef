/*
 * Turns the cues raised by the rules and by game events into mixer voices, camera shake and
 * rumble. Start renders the effects and both tracks into the mixer, opens the device, and then
 * applies the settings and subscribes to the events; from there Play handles one cue at a time and
 * Frame moves the mixer's clock and picks the track. The device is held by pointer so that a
 * failed open can swap in the silent member, and Play and Frame both test it before they use the
 * mixer.
 */
#include "scenes/GameAudio.h"

#include "core/GameSettings.h"
#include "core/GlobalEventManager.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "scenes/Scenes.h"

namespace gw {

GameAudio::GameAudio(const SoundContent& content, AudioDevice& device, Haptics& haptics)
    : content_(content), device_(&device), haptics_(haptics) {
    // Until Start has rendered the effects, each cue maps to kNoSound.
    ids_.fill(kNoSound);
}

GameAudio::~GameAudio() {
    // Another sink may have been installed since; only this object's own registration is cleared.
    if (Sounds::Sink() == this) {
        Sounds::SetSink(nullptr);
    }
    device_->Close();  // the device stops pulling before the mixer goes
}

void GameAudio::Start() {
    // A second run would add every sound again and subscribe each handler twice.
    if (started_) {
        return;
    }
    started_ = true;
    if (!device_->IsNull()) {
        const int rate = mixer_.SampleRate();
        for (size_t i = 0; i < kSfxCount; ++i) {
            const SoundEffectContent& effect = content_.effects[i];
            ids_[i] = mixer_.AddSound(Synthesize(effect.synth, rate), effect.rules);
        }
        SoundRules music;
        music.bus = AudioBus::Music;
        music.cooldown = 0.0f;
        music.maxVoices = 1;
        lobbyTrack_ = mixer_.AddSound(RenderMusic(content_.lobbyMusic, rate), music);
        battleTrack_ = mixer_.AddSound(RenderMusic(content_.battleMusic, rate), music);
        mixer_.SetBusGain(AudioBus::Effects, content_.effectsGain);
        mixer_.SetBusGain(AudioBus::Music, content_.musicGain);
        std::string error;
        if (!device_->Open(mixer_, &error)) {
            Log::Warning("audio: " + error + "; the game runs silent");
            // The swap makes Silent() true, so later cues and frames skip the mixer.
            device_ = &silent_;
        } else {
            Log::Info("audio: playing through " + device_->Name());
        }
    }
    // Read once here because the subscription below reports only later changes.
    ApplySettings();
    GameSettings::OnAudioChanged.Subscribe(*this, [this] { ApplySettings(); });
    GlobalEventManager::OnPlayerLevelUp.Subscribe(*this, [this] { Play(Sfx::LevelUp); });
    GlobalEventManager::OnPlayerTakeDamage.Subscribe(*this, [this] { Play(Sfx::PlayerHurt); });
    GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { Play(Sfx::Death); });
    GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { Play(Sfx::LevelComplete); });
}

void GameAudio::ApplySettings() {
    soundOn_ = GameSettings::SoundOn();
    musicOn_ = GameSettings::MusicOn();
    mixer_.SetBusMuted(AudioBus::Effects, !soundOn_);
    mixer_.SetBusMuted(AudioBus::Music, !musicOn_);
}

void GameAudio::Feel(const FeelContent& feel) {
    // The shake ignores the sound setting; only the rumble below follows it.
    if (Camera* camera = Camera::Main()) {
        camera->Shake(feel.shake, feel.shakeSeconds);
    }
    if (soundOn_ && haptics_.Available()) {
        haptics_.Rumble(feel.rumble, feel.rumbleMilliseconds);
    }
}

void GameAudio::Play(Sfx sfx) {
    const auto i = static_cast<size_t>(sfx);
    // Guards the array indexing below; a negative value would become a huge size_t and is rejected
    // too.
    if (i >= kSfxCount) {
        return;
    }
    // Counted before the setting and device checks, so muted and silent runs still count their
    // cues.
    ++raised_[i];
    if (sfx == Sfx::PlayerHurt) {
        Feel(content_.hurtFeel);
    } else if (sfx == Sfx::BossWarning) {
        Feel(content_.bossFeel);
    }
    if (soundOn_ && !device_->IsNull()) {
        mixer_.Play(ids_[i]);
    }
}

void GameAudio::Frame(double realSeconds, int scene) {
    if (device_->IsNull()) {
        return;
    }
    mixer_.Advance(realSeconds);
    // scene_ starts at -1, so the first frame of a real scene starts its track, and later frames
    // leave it running. A scene that is neither lobby nor battle gets kNoSound.
    if (scene != scene_) {
        scene_ = scene;
        mixer_.PlayMusic(scene == kLobbyScene    ? lobbyTrack_
                         : scene == kBattleScene ? battleTrack_
                                                 : kNoSound);
    }
}

}  // namespace gw
