// The command line: each line of the input is one argument. Parsing never crashes or
// throws, and a command line it accepts holds only values the game can run with.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "scenes/BattleAbilities.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

// The fuzzing engine calls this once per input. The bytes have no terminating zero, so the loop
// goes by size alone, and a zero byte can become part of an argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        // An empty line gives an empty argument: "a\n\nb" becomes "a", "" and "b".
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    // The last line needs no newline to count. If the input ends in one, arg is empty here and no
    // extra argument is added.
    if (!arg.empty()) {
        args.push_back(arg);
    }
    AppOptions options;
    std::ostringstream out, err;
    const ParseOutcome outcome = ParseAppOptions(args, options, out, err);
    // Not running is no failure in itself: code 0 may leave err empty, while code 2 must come with
    // a message.
    if (!outcome.run) {
        FUZZ_CHECK(outcome.exitCode == 0 || outcome.exitCode == 2,
                   "an exit code other than 0 or 2");
        FUZZ_CHECK(outcome.exitCode == 0 || !err.str().empty(),
                   "a refused flag without a word why");
        return 0;
    }
    // -1 is the one value below 1 that may pass; 0 and other negatives must have been refused.
    FUZZ_CHECK(options.frames == -1 || options.frames >= 1, "a frame count below 1 was accepted");
    FUZZ_CHECK(options.scene == 0 || options.scene == 1, "a scene other than 0 or 1 was accepted");
    FUZZ_CHECK(options.gun.empty() || GunIndex(options.gun) >= 0, "an unknown gun was accepted");
    FUZZ_CHECK(options.windowWidth >= 64 && options.windowWidth <= 16384 &&
                   options.windowHeight >= 64 && options.windowHeight <= 16384,
               "a window size out of range was accepted");
    FUZZ_CHECK(
        options.saveAction.empty() || options.saveAction == "show" || options.saveAction == "write",
        "an unknown save command was accepted");
    // What the game does next with --ability.
    for (const std::string& text : options.abilities) {
        // The texts in options.abilities may still be wrong at this point, so both results are
        // fine, as long as a refusal explains itself and an accepted level lies between 1 and 4.
        StartingAbility ability;
        std::string error;
        if (ParseStartingAbility(text, ability, error)) {
            FUZZ_CHECK(ability.level >= 1 && ability.level <= 4, "an ability level out of range");
        } else {
            FUZZ_CHECK(!error.empty(), "a refused ability without a word why");
        }
    }
    return 0;
}
