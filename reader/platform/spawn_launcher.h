#pragma once
// The real Launcher: programs started with posix_spawn and an argument vector, never through a
// shell. The opener is xdg-open unless a setting names another; the browser is the first
// command of $BROWSER, else the opener.

#include <string>
#include <vector>

#include "reader/core/platform_interfaces.h"

namespace reader {

struct LaunchCommands {
  std::vector<std::string> opener{"xdg-open"};
  std::vector<std::string> browser;  // empty: the opener
};

// The opener from $TAGSPRITE_OPENER and the browser from $BROWSER. Each is split at blanks into
// a program and its arguments (no shell parsing); in $BROWSER only the first of its
// colon-separated commands is taken, and a "%s" argument stands for the URL.
LaunchCommands LaunchCommandsFromEnvironment();

class SpawnLauncher final : public Launcher {
 public:
  explicit SpawnLauncher(LaunchCommands commands) : commands_(std::move(commands)) {}

  bool Open(std::string_view target) override;
  bool Browse(std::string_view url) override;
  bool Run(const std::vector<std::string>& argv) override;

 private:
  LaunchCommands commands_;
};

// Starts argv[0] (searched on PATH) and does not wait for it; children are reaped by the system
// (the program is started through a short-lived intermediate process). True when it started.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace reader
