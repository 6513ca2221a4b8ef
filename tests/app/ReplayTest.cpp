// Record and replay through the app's frame: a recorded bot run plays back to the same
// state, two seeded runs give the same line, and a replay file that is damaged, of another
// version or of other content is refused before a frame runs.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/ReplayFile.h"
#include "platform/content/Content.h"
#include "platform/render/null/NullRenderer.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// What one whole game leaves behind: its exit code and the full text of both streams.
struct Played {
    int code = 0;
    std::string out, err;
};

// Plays one game from start to finish. When Start refuses, no frame is ticked and Finish still
// supplies the exit code, which is how the refusal cases get their 2. The streams are copied after
// Finish so that anything it prints is included.
Played Play(const AppOptions& options) {
    NullRenderer renderer;
    std::ostringstream out, err;
    App app(options, renderer, nullptr, out, err);
    if (app.Start()) {
        while (app.Tick()) {
        }
    }
    Played played;
    played.code = app.Finish();
    played.out = out.str();
    played.err = err.str();
    Storage::SetDataFolder("");
    return played;
}

// Picks one value out of a JSON line as text, without its quotes: both "kills":12 and "kills":"12"
// give 12. It stops at the first comma, quote or brace, so it suits plain values, not nested
// objects. Two lines that both lack a field compare equal as "(none)", so check that the field is
// there first.
std::string Field(const std::string& line, const std::string& name) {
    std::smatch m;
    const std::regex field("\"" + name + "\":\"?([^,\"}]*)");
    return std::regex_search(line, m, field) ? m[1].str() : "(none)";
}

// The bot's line without what the machine and the process decide (wall time, memory, what
// the process holds).
std::string Repeatable(std::string line) {
    // The match runs to the first closing brace, so these two objects must stay flat; a nested
    // object would leave its tail in the line.
    line = std::regex_replace(line, std::regex(",\"(lobby|battle)\":\\{[^}]*\\}"), "");
    line = std::regex_replace(line, std::regex("\"wallSeconds\":[0-9.]+,"), "");
    return std::regex_replace(line, std::regex("\"peakResidentKiB\":[0-9]+,"), "");
}

// Gives each test an empty folder of its own. The process id in the name keeps test processes
// running at the same time from deleting each other's files.
class ReplayTest : public ::testing::Test {
  protected:
    ReplayTest() {
        dir = fs::temp_directory_path() / ("gunwake-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplayTest() override { fs::remove_all(dir); }

    AppOptions Bot(uint32_t seed, int64_t frames) const {
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.seed = seed;
        options.frames = frames;
        return options;
    }
    // Sets no seed, frame limit or autoplay: the seed and the inputs come from the file, and the
    // recording's length decides how long the game runs.
    AppOptions Replay(const fs::path& file) const {
        AppOptions options;
        options.headless = true;
        options.replayFile = file.string();
        return options;
    }

    fs::path dir;
};

TEST_F(ReplayTest, ARecordedBotRunReplaysToTheSameStateAndSeedsRepeat) {
    // 4200 frames, or 70 seconds at 60 frames a second.
    AppOptions recorded = Bot(5, 60 * 70);
    recorded.recordFile = (dir / "run.gwr").string();
    const Played bot = Play(recorded);
    ASSERT_EQ(bot.code, 0) << bot.err;
    ASSERT_NE(Field(bot.out, "hash"), "(none)") << bot.out;
    // Guards the test's worth: without a level gained, the replay would never cover the choice of
    // a card.
    ASSERT_GE(std::stoi(Field(bot.out, "characterLevel")), 2) << "the run took cards";

    // This run is not recorded, so an equal line also shows that recording does not disturb the
    // game.
    const Played again = Play(Bot(5, 60 * 70));
    EXPECT_EQ(Repeatable(again.out), Repeatable(bot.out)) << "the same seed, the same line";

    const Played replay = Play(Replay(dir / "run.gwr"));
    ASSERT_EQ(replay.code, 0) << replay.err;
    // The state hash is the strict check; kills and frames help to tell where two runs parted when
    // it fails.
    EXPECT_EQ(Field(replay.out, "hash"), Field(bot.out, "hash")) << replay.out << bot.out;
    EXPECT_EQ(Field(replay.out, "kills"), Field(bot.out, "kills"));
    EXPECT_EQ(Field(replay.out, "frames"), std::to_string(60 * 70));
}

// Has to give the same sum as the replay writer, start value and multiplier included, or every
// resealed file would fail on its checksum and never reach the check under test. The product wraps
// modulo 2 to the 64th.
uint64_t Fnv(const std::vector<char>& bytes, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        // The cast matters where char is signed: byte 0x80 would otherwise widen to
        // 0xFFFFFFFFFFFFFF80 and change the upper bits of the sum.
        hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
    }
    return hash;
}

TEST_F(ReplayTest, ADamagedOrForeignReplayIsRefusedWithExitTwo) {
    ReplayFile good;
    good.seed = 3;
    good.contentChecksum = ContentChecksum(ContentFolder());
    // Only the second of the four records holds an event, which fixes the byte offsets used in the
    // table below; changing these records moves them.
    good.records.resize(4);
    good.records[1].KeyDown(Key::Num1);
    std::string error;
    const fs::path file = dir / "good.gwr";
    ASSERT_TRUE(WriteReplayFile(file.string(), good, &error)) << error;
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ReplayFile read;
    // The untouched file must read back first, so that each later refusal can be put down to the
    // edit made to it.
    ASSERT_TRUE(ReadReplayFile(file.string(), &read, &error)) << error;
    EXPECT_EQ(read.records.size(), 4u);
    ASSERT_EQ(read.records[1].events.size(), 1u);
    EXPECT_EQ(read.records[1].events[0].key, Key::Num1);

    // Rewrites the checksum, so only the field's own check can refuse the file.
    const auto resealed = [](std::vector<char> b) {
        // The last 8 bytes hold the sum of all the bytes before them.
        const uint64_t sum = Fnv(b, b.size() - 8);
        std::memcpy(b.data() + b.size() - 8, &sum, 8);
        return b;
    };
    // Overwrites four bytes of a copy at the given offset and reseals it: patched(8, 2) turns the
    // version into 2 and leaves the rest as it was.
    const auto patched = [&](size_t at, uint32_t value) {
        std::vector<char> b = bytes;
        std::memcpy(b.data() + at, &value, 4);
        return resealed(b);
    };
    struct Case {
        const char* title;
        std::vector<char> bytes;
        std::string message;
    };
    std::vector<char> flipped = bytes;
    // Byte 40 lies past the 32-byte header, among the records. The file is not resealed, so the
    // checksum has to catch it.
    flipped[40] ^= 0x10;
    std::vector<char> cut(bytes.begin(), bytes.begin() + 60);
    std::vector<char> notReplay = bytes;
    // Not resealed either, yet the expected message is about the file's kind: the opening bytes
    // are checked before the checksum.
    notReplay[0] = 'X';
    ReplayFile foreign = good;
    // Written by the real writer, so its checksum is valid and only the content differs.
    foreign.contentChecksum ^= 1;
    ASSERT_TRUE(WriteReplayFile((dir / "foreign.gwr").string(), foreign, &error));
    std::vector<char> foreignBytes;
    {
        std::ifstream in(dir / "foreign.gwr", std::ios::binary);
        foreignBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Offsets: magic 8, version 4, seed 4, gun 4, content 8, count 4.
    const Case cases[] = {
        {"a flipped byte", flipped, "its checksum does not match"},
        {"cut short", cut, "its checksum does not match"},
        {"not a replay", notReplay, "is not a replay file"},
        {"another version", patched(8, 2), "is of version 2; this game plays version 1"},
        {"a count far past its bytes", patched(28, 4000000), "fewer records than it says"},
        {"a count past every limit", patched(28, 0xFFFFFFFFu), "out of range"},
        {"a gun that is none", patched(16, 7), "out of range"},
        // The first record's screen at 48, its stick at 57; the second record's key at 102.
        {"a screen no window has", patched(48, 0xBF800000u /* -1.0f */), "out of range"},
        {"a stick that is not a number", patched(57, 0x7FC00000u /* NaN */), "out of range"},
        {"a position past every screen", patched(108, 0x7F800000u /* inf */), "out of range"},
        {"other content", foreignBytes, "was recorded with other content"},
        {"empty", {}, "is not a replay file"},
    };
    for (const Case& c : cases) {
        const fs::path bad = dir / "bad.gwr";
        // The temporary stream closes at the end of this statement, so all the bytes are in the
        // file before Play opens it.
        std::ofstream(bad, std::ios::binary | std::ios::trunc)
            .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        const Played played = Play(Replay(bad));
        EXPECT_EQ(played.code, 2) << c.title;
        EXPECT_NE(played.err.find(c.message), std::string::npos) << c.title << ": " << played.err;
        EXPECT_EQ(played.out, "") << c.title << ": no frame ran";
    }
    // A file that does not exist is refused with the same exit code as a damaged one, but with its
    // own message.
    const Played missing = Play(Replay(dir / "nowhere.gwr"));
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the replay file"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace gw
