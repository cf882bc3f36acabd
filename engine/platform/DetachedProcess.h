#pragma once
// DetachedProcess: starts a helper program (a link opener such as xdg-open) and lets it run on
// its own. The program is started directly with posix_spawnp, never through a shell, so an
// argument can hold any characters without being interpreted. The caller does not wait: a
// small watcher thread collects the exit status so no zombie process is left behind.

#include <span>
#include <string>
#include <string_view>

/// Starts command[0] (looked up on PATH) with the rest of `command` and then `lastArgument` as
/// one more argument. Returns false with `error` set when the program could not be started.
bool SpawnDetached(std::span<const std::string> command, std::string_view lastArgument, std::string& error);
