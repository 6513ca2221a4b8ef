/*
 * Carries sound requests from the game's thread to the device's and mixes them into one mono
 * signal. Play and PlayMusic check a request and put it in a ring queue; Render drains that queue
 * into voices and the music position, sums both into per-bus buffers, scales each bus by its gain
 * and copies the result to each channel. The queue indices and bus settings are atomics, but the
 * list of sounds has no lock, so it must stay unchanged once Render runs.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gw {
namespace {

// Samples and Rules hand out references, so an unknown id needs objects that outlive the call.
const std::vector<float> kSilence;
const SoundRules kNoRules;

}  // namespace

// The applied gains start equal to the targets, so the first chunk has no glide unless a setting
// changes before it.
Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
    for (int b = 0; b < kAudioBusCount; ++b) {
        busGain_[static_cast<size_t>(b)].store(1.0f);
        busMuted_[static_cast<size_t>(b)].store(false);
        appliedGain_[static_cast<size_t>(b)] = 1.0f;
    }
}

// The id is the index into three parallel vectors, which must grow together. The start time far in
// the past lets the first Play through the cooldown. Adding a sound may move the others, which
// invalidates references got from Samples and Rules.
SoundId Mixer::AddSound(std::vector<float> samples, const SoundRules& rules) {
    sounds_.push_back({std::move(samples), rules});
    lastStart_.push_back(-1e30);
    startsThisFrame_.push_back(0);
    return static_cast<SoundId>(sounds_.size() - 1);
}

const std::vector<float>& Mixer::Samples(SoundId id) const {
    return id >= 0 && id < SoundCount() ? sounds_[static_cast<size_t>(id)].samples : kSilence;
}

const SoundRules& Mixer::Rules(SoundId id) const {
    return id >= 0 && id < SoundCount() ? sounds_[static_cast<size_t>(id)].rules : kNoRules;
}

// A negative step leaves the clock where it is but still opens a new frame by zeroing the start
// counts.
void Mixer::Advance(double seconds) {
    now_ += std::max(0.0, seconds);
    std::fill(startsThisFrame_.begin(), startsThisFrame_.end(), 0);
}

bool Mixer::Play(SoundId id) {
    if (id < 0 || id >= SoundCount()) {
        return false;
    }
    const auto i = static_cast<size_t>(id);
    const SoundRules& rules = sounds_[i].rules;
    // This counts starts queued in the frame, not voices sounding. With maxVoices 3 and a cooldown
    // of 0, three calls pass and the fourth is refused until the next Advance. A limit below 1
    // counts as 1.
    if (startsThisFrame_[i] >= std::max(1, rules.maxVoices)) {
        return false;
    }
    // Within one frame now_ equals the last start, so a cooldown also allows only one
    // start however many hits land in the frame.
    if (rules.cooldown > 0.0f && now_ - lastStart_[i] < rules.cooldown) {
        return false;
    }
    // The start time and count change only after a successful push, so a full queue doesn't use up
    // the cooldown.
    if (!Push({Request::Start, id})) {
        return false;
    }
    lastStart_[i] = now_;
    ++startsThisFrame_[i];
    return true;
}

void Mixer::PlayMusic(SoundId id) {
    if (id != kNoSound && (id < 0 || id >= SoundCount())) {
        // An unknown id stops the music, just as kNoSound does.
        id = kNoSound;
    }
    if (Push({Request::Music, id})) {
        music_ = id;
    }
}

void Mixer::SetBusGain(AudioBus bus, float gain) {
    busGain_[static_cast<size_t>(bus)].store(std::clamp(gain, 0.0f, 1.0f),
                                             std::memory_order_relaxed);
}

void Mixer::SetBusMuted(AudioBus bus, bool muted) {
    busMuted_[static_cast<size_t>(bus)].store(muted, std::memory_order_relaxed);
}

bool Mixer::BusMuted(AudioBus bus) const {
    return busMuted_[static_cast<size_t>(bus)].load(std::memory_order_relaxed);
}

float Mixer::BusTarget(AudioBus bus) const {
    const auto b = static_cast<size_t>(bus);
    return busMuted_[b].load(std::memory_order_relaxed)
               ? 0.0f
               : busGain_[b].load(std::memory_order_relaxed);
}

bool Mixer::Push(Command command) {
    const uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    // The indices run on past the queue's size and wrap at 2^32, yet their unsigned difference is
    // still the number waiting: head 300 and tail 44 mean 256, a full queue. The size must divide
    // 2^32, or the slots would jump at the wrap.
    if (head - tail >= static_cast<uint32_t>(kQueueSize)) {
        return false;
    }
    queue_[head % kQueueSize] = command;
    // The release pairs with the acquire in Drain, so the device sees the new head only once the
    // command is in its slot.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::Drain() {
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    const uint32_t head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) {
        const Command& command = queue_[tail % kQueueSize];
        if (command.request == Request::Start) {
            Start(command.sound);
        } else if (command.sound != musicPlaying_) {
            // Reached only for a different tune, so asking again for the one playing doesn't
            // restart it.
            musicPlaying_ = command.sound;
            musicPosition_ = 0;
        }
    }
    // Hands the slots back only after they are read; doing it earlier would let Push overwrite a
    // command still in use.
    tail_.store(tail, std::memory_order_release);
}

void Mixer::Start(SoundId id) {
    const SoundRules& rules = sounds_[static_cast<size_t>(id)].rules;
    Voice* free = nullptr;
    Voice* oldest = nullptr;
    Voice* oldestSame = nullptr;
    int same = 0;
    for (Voice& v : voices_) {
        if (v.sound == kNoSound) {
            free = free ? free : &v;
            continue;
        }
        if (!oldest || v.started < oldest->started) {
            oldest = &v;
        }
        if (v.sound == id) {
            ++same;
            if (!oldestSame || v.started < oldestSame->started) {
                oldestSame = &v;
            }
        }
    }
    Voice* chosen = free;
    // The sound's own limit goes before a free voice: with maxVoices 3 and three sounding, a
    // fourth start replaces the oldest of them even if other voices are idle.
    if (same >= std::max(1, rules.maxVoices)) {
        chosen = oldestSame;
    } else if (!chosen) {
        chosen = oldest;
    }
    // With no free voice this pointer is null, so taking the oldest of any sound counts as a steal
    // too.
    if (chosen != free) {
        stolen_.fetch_add(1, std::memory_order_relaxed);
    }
    chosen->sound = id;
    chosen->position = 0;
    chosen->started = ++starts_;
}

void Mixer::Render(float* out, int frames, int channels) {
    Drain();
    const int ch = std::max(1, channels);
    int done = 0;
    while (done < frames) {
        // The bus buffers hold kChunk frames, so a request for 600 is mixed as 256, 256 and 88.
        const int n = std::min(kChunk, frames - done);
        for (auto& bus : buses_) {
            std::fill_n(bus.begin(), n, 0.0f);
        }
        for (Voice& v : voices_) {
            if (v.sound == kNoSound) {
                continue;
            }
            const Sound& s = sounds_[static_cast<size_t>(v.sound)];
            float* bus = buses_[static_cast<size_t>(s.rules.bus)].data();
            const auto length = static_cast<uint32_t>(s.samples.size());
            // A sounding voice's position is below its length, since it is released on reaching
            // the end, so this unsigned subtraction can't wrap.
            const uint32_t count =
                std::min<uint32_t>(static_cast<uint32_t>(n), length - v.position);
            const float* src = s.samples.data() + v.position;
            const float gain = s.rules.gain;
            for (uint32_t i = 0; i < count; ++i) {
                bus[i] += gain * src[i];
            }
            v.position += count;
            if (v.position >= length) {
                v.sound = kNoSound;
            }
        }
        if (musicPlaying_ != kNoSound) {
            const Sound& s = sounds_[static_cast<size_t>(musicPlaying_)];
            float* bus = buses_[static_cast<size_t>(s.rules.bus)].data();
            const auto length = static_cast<uint32_t>(s.samples.size());
            for (int i = 0; i < n && length > 0; ++i) {
                bus[i] += s.rules.gain * s.samples[musicPosition_];
                if (++musicPosition_ >= length) {
                    musicPosition_ = 0;  // the loop is rendered to join its start seamlessly
                }
            }
        }
        // Bus gains glide over the chunk, so a toggle never clicks.
        std::array<float, kAudioBusCount> from = appliedGain_;
        std::array<float, kAudioBusCount> step{};
        for (int b = 0; b < kAudioBusCount; ++b) {
            const auto bi = static_cast<size_t>(b);
            const float target = BusTarget(static_cast<AudioBus>(b));
            // Muting from gain 1 over 256 frames gives a step of -1/256. The i + 1 below puts the
            // last frame on the target, which is where the next chunk starts.
            step[bi] = (target - from[bi]) / static_cast<float>(n);
            appliedGain_[bi] = target;
        }
        float* dst = out + static_cast<size_t>(done) * static_cast<size_t>(ch);
        for (int i = 0; i < n; ++i) {
            float mixed = 0.0f;
            for (size_t b = 0; b < kAudioBusCount; ++b) {
                mixed += buses_[b][static_cast<size_t>(i)] *
                         (from[b] + step[b] * static_cast<float>(i + 1));
            }
            // Voices and buses add up without a limit, so the sum is cut to range only here.
            mixed = std::clamp(mixed, -1.0f, 1.0f);
            for (int c = 0; c < ch; ++c) {
                *dst++ = mixed;
            }
        }
        done += n;
    }
    int active = 0;
    for (const Voice& v : voices_) {
        active += v.sound != kNoSound ? 1 : 0;
    }
    active_.store(active, std::memory_order_relaxed);
    rendered_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace gw
