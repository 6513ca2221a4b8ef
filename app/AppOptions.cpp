#include "app/AppOptions.h"

#include <ostream>

#include <CLI/CLI.hpp>

namespace gw {

ParseOutcome ParseAppOptions(const std::vector<std::string>& args, AppOptions& options,
                             std::ostream& out, std::ostream& err) {
    CLI::App cli{"Gunwake: steer the character, the arms aim and shoot by themselves.", "gunwake"};
    cli.add_flag("--headless", options.headless, "Run with no window and no GPU");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed every random generator with N");
    cli.add_option("--scene", options.scene, "Start in scene N (0 lobby, 1 battle)")
        ->check(CLI::Range(0, 1));
    cli.add_option("--data-dir", options.dataDir, "Keep the save file and preferences in DIR");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE");
    cli.add_flag("-v,--verbose", options.verbose, "Log informational lines too");

    // CLI11 wants argv order with the program name first, last argument first in its vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {false, 0};
    } catch (const CLI::ParseError& e) {
        err << "gunwake: " << e.what() << "\n\n" << cli.help();
        return {false, 2};
    }
    return {true, 0};
}

}  // namespace gw
