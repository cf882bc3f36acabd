#pragma once
// HeadlessRun: `sandline --headless`: prepares the device from the options, then runs the script.

#include "app/runner/CommandLine.h"

#include <iosfwd>

int HeadlessRun(const CommandLine& options, std::ostream& out, std::ostream& err);
