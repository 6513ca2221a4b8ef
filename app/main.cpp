/*
 * Parses the command line and hands over to the save command, the sound test or the game, whose
 * result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/SaveCommand.h"
#include "app/SoundTest.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gw::AppOptions options;
    const gw::ParseOutcome outcome = gw::ParseAppOptions(args, options, std::cout, std::cerr);
    if (!outcome.run) {
        return outcome.exitCode;
    }
    // Tested first, so a save action wins when a sound test is set too.
    if (!options.saveAction.empty()) {
        return gw::RunSaveCommand(options, std::cin, std::cout, std::cerr);
    }
    if (!options.soundTest.empty()) {
        return gw::RunSoundTest(options, std::cout, std::cerr);
    }
    return gw::RunGame(options, std::cerr);
}
