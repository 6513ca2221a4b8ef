#pragma once
// The command line of `gunwake`.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct AppOptions {
    bool headless = false;
    int64_t frames = -1;  // stop after this many frames; -1 runs until the window closes
    std::optional<uint32_t> seed;
    int scene = 0;
    std::string dataDir;
    std::string screenshot;
    bool verbose = false;
    // `gunwake save show [FILE]` / `gunwake save write FILE`: "show" or "write", else empty.
    std::string saveAction;
    std::string saveFile;  // empty: the save file in the data folder
    // Plays one battle with the bot and prints its report as a JSON line.
    bool autoplay = false;
    // --autoplay-in-lobby: the game opens on the lobby as usual and the bot takes over the
    // battle the player starts there (a tap on BATTLE), then reports it as --autoplay does.
    bool autoplayInLobby = false;
    int runs = 1;  // --autoplay: runs played lobby to lobby, one line each
    // Writes the input records of the run to this file; plays a file's records back.
    std::string recordFile;
    std::string replayFile;
    std::string gun;  // "pistol", "shotgun" or "crossbow": carried into the battle; empty: saved
    // --ability NAME[:LEVEL], repeatable: the battle starts with these taken (and starts a
    // battle when given without --scene).
    std::vector<std::string> abilities;
    // --sound-test FILE.wav: renders every effect and track into FILE and exits.
    std::string soundTest;
    // The window's size in points: portrait, as on a phone, unless --window says otherwise.
    int windowWidth = 540;
    int windowHeight = 960;
    // --fast-forward N: every frame advances exactly one fixed frame of game time (never the
    // measured wall time) and N of them run per frame shown, only the last one drawn. The
    // same seed and input then play the same game at any N, so a bot battle in a window or
    // a page can be watched at many times its speed. 0: off (game time follows the clock).
    int fastForward = 0;
    // --crowd N: N idle regular mobs set around the character `crowdAt` frames into the
    // battle (pooled ones first, more copies of the battle's mobs when the pools run dry),
    // to see how the game holds up in a crowd.
    int crowd = 0;
    int64_t crowdAt = 300;
    // --frame-times: the shown frames' times in the battle are kept and summed up in one
    // JSON line at the end (from the crowd's arrival on, when there is one).
    bool frameTimes = false;
};

// "WxH" (for example "1280x720") into a window size; false for anything else or a side
// outside 64 .. 16384.
bool ParseWindowSize(const std::string& text, int* width, int* height);

// The Weapon value of a --gun name, or -1.
int GunIndex(const std::string& name);
// The --gun name of a Weapon value ("pistol", "shotgun", "crossbow"), or "unknown".
std::string GunName(int weapon);

// The program's version, as --version prints it.
std::string VersionText();

struct ParseOutcome {
    bool run = false;  // false: exit with `exitCode` (help printed, or a bad flag)
    int exitCode = 0;
};

// Reads flags into `options`. A bad or unknown flag prints what was wrong and the usage to
// `err` and asks for exit code 2; --help and --version print to `out` and ask for 0.
ParseOutcome ParseAppOptions(const std::vector<std::string>& args, AppOptions& options,
                             std::ostream& out, std::ostream& err);

// Readies the data folder (--data-dir, else GUNWAKE_DATA_DIR, else the user's own) for the
// save file and preferences: a missing folder is created and the log says so once. A path
// that names a file, or a folder that cannot be created, prints why to `err` and returns
// false (the caller exits with 2).
bool PrepareDataFolder(const AppOptions& options, std::ostream& err);

}  // namespace gw
