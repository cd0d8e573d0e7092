#pragma once
// The real Launcher: programs started with posix_spawn and an argument vector, never through a
// shell. The opener is xdg-open unless a setting names another; the browser is the first
// command of $BROWSER, else the opener.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "reader/core/platform_interfaces.h"

namespace reader {

struct LaunchCommands {
  std::vector<std::string> opener{"xdg-open"};
  std::vector<std::string> browser;  // empty: the opener
};

// The opener and the browser from their settings' texts (empty: not set). Each is split at blanks
// into a program and its arguments (no shell parsing); of the browser setting only the first of
// its colon-separated commands is taken, and a "%s" argument stands for the URL.
LaunchCommands ParseLaunchCommands(std::string_view opener, std::string_view browser);

// A program that could not be started or that failed at once: its name, what it was to open and why.
struct LaunchFailure {
  std::string program;
  std::string target;
  std::string reason;
};
using LaunchFailureReport = std::function<void(const LaunchFailure& failure)>;

class SpawnLauncher final : public Launcher {
 public:
  // With `report`, each program is watched for `watch` after its start (see SpawnWatched), and a
  // failure is reported and returned as false.
  explicit SpawnLauncher(LaunchCommands commands, std::chrono::milliseconds watch = {}, LaunchFailureReport report = {})
      : commands_(std::move(commands)), watch_(watch), report_(std::move(report)) {}

  bool Open(std::string_view target) override;
  bool Browse(std::string_view url) override;
  bool Run(const std::vector<std::string>& argv) override;

 private:
  bool Start(const std::vector<std::string>& argv, std::string_view target) const;

  LaunchCommands commands_;
  std::chrono::milliseconds watch_;
  LaunchFailureReport report_;
};

// Starts argv[0] (searched on PATH) and does not wait for it; children are reaped by the system
// (the program is started through a short-lived intermediate process). True when it started.
bool SpawnDetached(const std::vector<std::string>& argv);

// SpawnDetached, and then the program is watched for `watch`: one that cannot be started (no
// such program), or that ends within the watch with a failure status or by a signal (an opener
// that finds no program for the file ends so at once), is reported with `target` and false is
// returned. A program still running after the watch counts as started.
bool SpawnWatched(const std::vector<std::string>& argv, std::string_view target, std::chrono::milliseconds watch,
                  const LaunchFailureReport& report);

}  // namespace reader
