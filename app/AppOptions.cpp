/*
 * Turns the command line into an AppOptions and readies the folder that the save file lives in.
 * ParseAppOptions binds CLI11 options straight to the caller's struct, so defaults survive
 * wherever a flag is absent. Values that need stricter reading than CLI11 gives go through small
 * parsers here, which act first as validators and then, once the text is accepted, as converters.
 * The outcome tells the caller whether to go on or leave with an exit code. PrepareDataFolder
 * works from the parsed options, so it has to come after a successful parse.
 */
#include "app/AppOptions.h"

#include <charconv>

#include <filesystem>
#include <ostream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {

// Matches exact lower-case names only; an empty name, which means the saved gun, gives -1 as well.
// The numbers have to agree with GunName below, and the names with the list that --gun accepts.
int GunIndex(const std::string& name) {
    if (name == "pistol") {
        return 0;
    }
    if (name == "shotgun") {
        return 1;
    }
    if (name == "crossbow") {
        return 2;
    }
    return -1;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not all digits. The outputs may already be written when the result is false: "540x10" leaves
// 540 and 10 behind. Use them only after true.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const auto side = [](std::string_view digits, int* out) {
        // The empty test must come first, since front() needs a character. Five digits are enough
        // for 16384 and keep the largest possible reading, 99999, well inside an int.
        if (digits.empty() || digits.size() > 5 || digits.front() == '+' || digits.front() == '-') {
            return false;
        }
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), *out);
        return ec == std::errc() && end == digits.data() + digits.size() && *out >= 64 &&
               *out <= 16384;
    };
    const std::string_view all(text);
    // With nothing after the 'x', as in "540x", substr starts exactly at the end and yields an
    // empty view, which side() turns down.
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

// The inverse of GunIndex for 0 to 2; a gun added to one needs adding to the other.
std::string GunName(int weapon) {
    switch (weapon) {
        case 0:
            return "pistol";
        case 1:
            return "shotgun";
        case 2:
            return "crossbow";
        default:
            return "unknown";
    }
}

std::string VersionText() {
    return std::string("gunwake ") + GUNWAKE_VERSION;
}

namespace {

// The upper bound is the largest int64_t, so this text must change if the type parsed in
// CheckFrames does.
constexpr const char* kFramesExpected = "a whole number from 1 to 9223372036854775807";

// CLI11 would take a count past int64's range as some other number and run on; the text
// is read here so that it either is the count asked for or an error.
std::string CheckFrames(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Each test catches a different input: "9223372036854775808" overflows and sets ec, "12abc"
    // stops before the end, and "0" is below 1. CLI11 takes a non-empty return as the error
    // message and an empty one as acceptance.
    if (text.empty() || ec != std::errc{} || ptr != end || value < 1) {
        return std::string("expected ") + kFramesExpected + ", found '" + text + "'";
    }
    return {};
}

}  // namespace

ParseOutcome ParseAppOptions(const std::vector<std::string>& args, AppOptions& options,
                             std::ostream& out, std::ostream& err) {
    CLI::App cli{"Gunwake: steer the character, the arms aim and shoot by themselves.", "gunwake"};
    cli.add_flag("--headless", options.headless, "Run with no window and no GPU");
    cli.set_version_flag("--version", VersionText());
    // Held as text until parsing is over, then converted into options.frames at the end.
    std::string frames;
    cli.add_option("--frames", frames, "Stop after N frames")->check(CheckFrames)->type_name("N");
    // The target is an optional, so a run without --seed stays distinct from one with --seed 0.
    cli.add_option("--seed", options.seed, "Seed every random generator with N");
    cli.add_option("--scene", options.scene, "Start in scene N (0 lobby, 1 battle)")
        ->check(CLI::Range(0, 1));
    cli.add_option("--data-dir", options.dataDir, "Keep the save file and preferences in DIR");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE");
    cli.add_flag("-v,--verbose", options.verbose, "Log informational lines too");
    cli.add_option("--sound-test", options.soundTest,
                   "Render every sound effect and music track into the WAV file FILE and exit")
        ->type_name("FILE");
    cli.add_flag("--autoplay", options.autoplay,
                 "Play from the lobby with the bot, one JSON line per run");
    cli.add_flag("--autoplay-in-lobby", options.autoplayInLobby,
                 "Open on the lobby; the bot plays the battle started there, as --autoplay");
    cli.add_option("--runs", options.runs, "With --autoplay: play N runs, lobby to lobby")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--record", options.recordFile, "Write the run's input records to FILE");
    cli.add_option("--replay", options.replayFile, "Play the input records of FILE back")
        ->excludes("--autoplay");
    cli.add_option("--gun", options.gun, "Carry this gun into the battle")
        ->check(CLI::IsMember({"pistol", "shotgun", "crossbow"}));
    // A vector option would otherwise take several values after one flag. One value per flag with
    // TakeAll makes "--ability A --ability B" collect both, and leaves the words after a value to
    // be parsed on their own.
    cli.add_option("--ability", options.abilities,
                   "Start the battle with ability NAME taken (at LEVEL 1 to 4); repeatable")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--fast-forward", options.fastForward,
                   "Run N fixed frames per frame shown (game time never follows the clock, so "
                   "the same seed plays the same game)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");
    cli.add_option("--crowd", options.crowd,
                   "Set N idle mobs around the character in the battle (see --crowd-at)")
        ->check(CLI::Range(1, 5000))
        ->type_name("N");
    // Both bounds are spelled as int64_t because Range takes one type for the pair, and because
    // shifting a plain int by 40 would be undefined. The upper limit is 1099511627776.
    cli.add_option("--crowd-at", options.crowdAt,
                   "With --crowd: at frame N of the battle (default 300)")
        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40))
        ->needs("--crowd")
        ->type_name("N");
    cli.add_flag("--frame-times", options.frameTimes,
                 "Print the battle's frame times (median, 95th percentile) as a JSON line at "
                 "the end");
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& size) {
               // The result can be ignored: CLI11 runs the check below before this callback, so
               // only text that already parsed arrives here.
               ParseWindowSize(size, &options.windowWidth, &options.windowHeight);
           },
           "Open the window at WxH points (default 540x960, portrait)")
        ->type_name("WxH")
        ->check(
            [](const std::string& size) {
                // Parses into locals so that a rejected size never touches the options.
                int w = 0, h = 0;
                return ParseWindowSize(size, &w, &h)
                           ? std::string()
                           : "expected WIDTHxHEIGHT with sides from 64 to 16384, such as 540x960 "
                             "or 1280x720, not '" +
                                 size + "'";
            },
            "");

    // Tools for players and support; the global flags (--data-dir) may come before or after.
    cli.fallthrough();
    CLI::App* save = cli.add_subcommand("save", "Show or write the save file");
    // Exactly one of show and write must follow, so a bare "save" is a parse error. Both store
    // into the same saveFile, which is required only for write.
    save->require_subcommand(1);
    CLI::App* show = save->add_subcommand("show", "Print the save record as JSON");
    show->add_option("FILE", options.saveFile, "Save file (default: dat.sm in the data folder)");
    CLI::App* write = save->add_subcommand(
        "write", "Write FILE from JSON on standard input; every field is checked first");
    write->add_option("FILE", options.saveFile, "Save file to write")->required();

    // CLI11 wants argv order with the program name first, last argument first in its vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must stay ahead of the general one; otherwise --help would print as an error
        // and exit with 2.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {false, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return {false, 0};
    } catch (const CLI::ParseError& e) {
        err << "gunwake: " << e.what() << "\n\n" << cli.help();
        return {false, 2};
    }
    // Empty means --frames was not given, and the default of -1 stays. Any other text has passed
    // CheckFrames, so this conversion cannot fail.
    if (!frames.empty()) {
        std::from_chars(frames.data(), frames.data() + frames.size(), options.frames);
    }
    // Without the save subcommand neither is parsed, and saveAction stays empty.
    if (show->parsed()) {
        options.saveAction = "show";
    } else if (write->parsed()) {
        options.saveAction = "write";
    }
    return {true, 0};
}

bool PrepareDataFolder(const AppOptions& options, std::ostream& err) {
    if (!options.dataDir.empty()) {
        // Set before the path is asked for below, so that the checks look at the folder named on
        // the command line.
        Storage::SetDataFolder(options.dataDir);
    }
    const std::string folder = Storage::DataFolderPath();
    const char* named = options.dataDir.empty() ? "the data folder" : "--data-dir";
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing. If the status cannot be read at
    // all, both tests below are false and create_directories gets to report the reason.
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) {
        return true;
    }
    if (std::filesystem::exists(status)) {
        err << "gunwake: " << named << " '" << folder
            << "' is a file, not a folder; the save file and preferences need a folder\n";
        return false;
    }
    // Missing parent folders are made too. The call can return false with ec clear when it created
    // nothing, which is why the message adds a reason only if there is one.
    if (!std::filesystem::create_directories(folder, ec) || ec) {
        err << "gunwake: " << named << " '" << folder << "' cannot be created"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return false;
    }
    Log::Warning("data folder '" + folder + "' did not exist; created it");
    return true;
}

}  // namespace gw
