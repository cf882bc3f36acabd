#pragma once
// LinkOpenerSetting: the program the window opens web links with. The desktop config
// (assets/config/desktop.json, "linkOpener": the program and its leading arguments) gives the
// default; --link-opener PROGRAM replaces it for one start, and an empty PROGRAM only records
// links. The Device passes each link as one more argument, never through a shell.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class LinkOpenerSetting {
public:
    /// The command for this start; false with `error` set when the config is missing or malformed.
    static bool Resolve(const std::filesystem::path& assetsDirectory,
                        const std::optional<std::string>& option, std::vector<std::string>& command,
                        std::string& error);
};
