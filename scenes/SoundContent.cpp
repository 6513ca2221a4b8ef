/*
 * Turns the sound JSON into a SoundContent: it walks the cues by index, then the two tracks, the
 * bus levels and the two feels, each with the reader for its shape. A reader that meets a bad
 * value reports it on its node and still returns something usable, so reading goes on. The verdict
 * is taken once, at the end, from the file, and the caller's object is written only when that is
 * good. Note names go through ParseNoteName, which needs no file and can be called alone.
 */
#include "scenes/SoundContent.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "platform/content/Content.h"

namespace gw {
namespace {

// Lies outside 0 .. 127, so it can't be mistaken for a pitch. The header promises -2 to callers,
// so the two must change together.
constexpr int kBadNote = -2;

// The match is exact, so "Square" with a capital is refused. After a failure Square is returned
// just to hand the caller a valid enum value.
WaveShape ReadWave(const ContentNode& node) {
    const std::string name = node.String("wave");
    if (name == "square") {
        return WaveShape::Square;
    }
    if (name == "saw") {
        return WaveShape::Saw;
    }
    if (name == "sine") {
        return WaveShape::Sine;
    }
    if (name == "noise") {
        return WaveShape::Noise;
    }
    node.Fail("wave",
              "expected \"square\", \"saw\", \"sine\" or \"noise\", found \"" + name + "\"");
    return WaveShape::Square;
}

// The voice of an effect or a music part; frequency is required for effects only (a
// part's notes give theirs).
SynthParams ReadSynth(const ContentNode& node, bool needsFrequency) {
    SynthParams p;
    p.wave = ReadWave(node);
    p.attack = node.FloatOr("attack", 0.0f, 0.0f, 5.0f);
    p.sustain = node.Float("sustain", 0.0f, 10.0f);
    p.decay = node.Float("decay", 0.0f, 10.0f);
    // A part that gives no frequency gets 440.
    p.frequency = needsFrequency ? node.Float("frequency", 20.0f, 12000.0f)
                                 : node.FloatOr("frequency", 440.0f, 20.0f, 12000.0f);
    p.slide = node.FloatOr("slide", 0.0f, -64.0f, 64.0f);
    p.minFrequency = node.FloatOr("minFrequency", 30.0f, 10.0f, 12000.0f);
    p.maxFrequency = node.FloatOr("maxFrequency", 8000.0f, 20.0f, 20000.0f);
    p.vibratoDepth = node.FloatOr("vibratoDepth", 0.0f, 0.0f, 12.0f);
    p.vibratoSpeed = node.FloatOr("vibratoSpeed", 0.0f, 0.0f, 100.0f);
    p.duty = node.FloatOr("duty", 0.5f, 0.05f, 0.95f);
    p.dutySweep = node.FloatOr("dutySweep", 0.0f, -10.0f, 10.0f);
    p.lowPass = node.FloatOr("lowPass", 0.0f, 0.0f, 20000.0f);
    p.volume = node.Float("volume", 0.0f, 1.0f);
    p.seed = static_cast<uint32_t>(node.IntOr("seed", 1, 1, INT32_MAX));
    // Each of the three may be 0 by its own range, so a sound of no length is caught here by the
    // sum.
    if (p.attack + p.sustain + p.decay <= 0.0f) {
        node.Fail("decay", "expected attack + sustain + decay above 0 seconds");
    }
    // The defaults take part too: a minFrequency of 9000 with no maxFrequency fails against 8000.
    // Equal limits pass.
    if (p.minFrequency > p.maxFrequency) {
        node.Fail("minFrequency", "expected at most maxFrequency");
    }
    return p;
}

// Steps are split on whitespace: "C4 . | E4" gives 60, kRest, 64.
std::vector<int> ReadNotes(const ContentNode& part) {
    std::vector<int> notes;
    std::istringstream words(part.String("notes"));
    for (std::string word; words >> word;) {
        if (word == "|") {
            continue;  // a bar line, for the reader's eye
        }
        const int note = ParseNoteName(word);
        // Stops at the first bad word, before the length checks judge a partial list. The step
        // number counts from 1 and leaves out bar lines, so in "C4 | H4" it is step 2.
        if (note == kBadNote) {
            part.Fail("notes", "step " + std::to_string(notes.size() + 1) + " '" + word +
                                   "': expected a note like C4, F#3, Bb2 or '.' for a rest");
            return notes;
        }
        notes.push_back(note);
    }
    // A text of nothing but bar lines ends up here as well.
    if (notes.empty()) {
        part.Fail("notes", "expected at least one step");
    } else if (notes.size() > 1024) {
        part.Fail("notes", "expected at most 1024 steps");
    }
    return notes;
}

MusicTrack ReadTrack(const ContentNode& node) {
    MusicTrack t;
    t.tempo = node.Float("tempo", 30.0f, 300.0f);
    t.stepsPerBeat = node.Int("stepsPerBeat", 1, 8);
    t.volume = node.Float("volume", 0.0f, 1.0f);
    for (const ContentNode& part : node.Array("parts")) {
        MusicPart p;
        p.voice = ReadSynth(part.Object("voice"), false);
        p.gain = part.Float("gain", 0.0f, 4.0f);
        p.notes = ReadNotes(part);
        t.parts.push_back(std::move(p));
    }
    if (t.parts.empty()) {
        node.Fail("parts", "expected at least one part");
    }
    return t;
}

FeelContent ReadFeel(const ContentNode& node) {
    FeelContent f;
    f.shake = node.Float("shake", 0.0f, 5.0f);
    f.shakeSeconds = node.Float("shakeSeconds", 0.0f, 3.0f);
    f.rumble = node.Float("rumble", 0.0f, 1.0f);
    f.rumbleMilliseconds = node.Int("rumbleMilliseconds", 0, 3000);
    return f;
}

}  // namespace

// The letter may be in either case, but a flat is a small 'b': "bb2" is B flat, while "BB2" is
// refused.
int ParseNoteName(const std::string& name) {
    if (name == ".") {
        return kRest;
    }
    // Guarantees that name[1] exists for the accidental test below.
    if (name.size() < 2) {
        return kBadNote;
    }
    // Semitones above C, indexed from A. A and B are the high ones because an octave starts at C.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return kBadNote;
    }
    // An accidental may push this to -1 or 12, and the sum below carries it into the next octave:
    // Cb4 is 60 - 1 = 59, the same as B3.
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length is tested first, so "C#" is refused before name[2] is looked at as a digit.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) {
        return kBadNote;  // one octave digit, 0 .. 9
    }
    const int octave = name[i] - '0';
    // C4 is (4 + 1) * 12 + 0 = 60 and F#3 is 48 + 6 = 54. G9 gives 127, the last valid note; G#9
    // gives 128 and is refused.
    const int note = (octave + 1) * 12 + semitone;
    return note >= 0 && note <= 127 ? note : kBadNote;
}

bool LoadSoundContent(const std::string& path, SoundContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    SoundContent s;
    const ContentNode effects = root.Object("effects");
    for (size_t i = 0; i < kSfxCount; ++i) {
        // Looks the cue up by name, so the order in the file doesn't matter; the Sfx values must
        // run from 0 without gaps.
        const ContentNode e = effects.Object(SfxName(static_cast<Sfx>(i)));
        SoundEffectContent& effect = s.effects[i];
        effect.synth = ReadSynth(e, true);
        effect.rules.gain = e.FloatOr("gain", 1.0f, 0.0f, 4.0f);
        effect.rules.cooldown = e.Float("cooldown", 0.0f, 10.0f);
        effect.rules.maxVoices = e.Int("maxVoices", 1, Mixer::kMaxVoices);
        // Set in code, not read from the file.
        effect.rules.bus = AudioBus::Effects;
    }
    const ContentNode music = root.Object("music");
    s.lobbyMusic = ReadTrack(music.Object("lobby"));
    s.battleMusic = ReadTrack(music.Object("battle"));
    const ContentNode buses = root.Object("buses");
    s.effectsGain = buses.Float("effects", 0.0f, 1.0f);
    s.musicGain = buses.Float("music", 0.0f, 1.0f);
    const ContentNode feel = root.Object("feel");
    s.hurtFeel = ReadFeel(feel.Object("playerHurt"));
    s.bossFeel = ReadFeel(feel.Object("bossWarning"));
    // Must stay after the last read, or a failure in a later section would go unreported.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    // A failed load leaves the caller's content as it was.
    out = std::move(s);
    return true;
}

}  // namespace gw
