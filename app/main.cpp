#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gw::AppOptions options;
    const gw::ParseOutcome outcome = gw::ParseAppOptions(args, options, std::cout, std::cerr);
    if (!outcome.run) {
        return outcome.exitCode;
    }
    return gw::RunGame(options, std::cerr);
}
