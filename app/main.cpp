#include "app/runner/CommandLine.h"
#include "app/runner/HeadlessRun.h"

#include <iostream>

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "sandline: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.headless) {
        return HeadlessRun(options, std::cout, std::cerr);
    }
    std::cerr << "sandline: the window is not built yet; run headless, e.g.\n"
                 "  sandline --headless --script assets/scenarios/demo.scn\n"
                 "(see docs/scenarios.md)\n";
    return 2;
}
